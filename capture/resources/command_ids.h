// The capture program's version, the identifiers of its resources and texts, of every command that reaches its
// overlay window, of its window messages, and the positions of its context menu's run-time submenus.
// Plain macros: Vistrel.rc and the build include this file as well as the C++ code.
#pragma once

#define VISTREL_VERSION_MAJOR 1
#define VISTREL_VERSION_MINOR 17
#define VISTREL_VERSION_PATCH 6

// Menus: submenu 0 of each is the menu that is shown.
#define IDR_CONTEXT_MENU 102  // selection-mode context menu
#define IDR_TRAY_MENU 103     // notification-area menu

// Cursor and icons.
#define IDC_SELECTION 116  // crosshair over the overlay; also the cursor while a fixed size is active
#define IDI_APP 117        // application icon, 16/32/48 px
#define IDI_TRAY_ON 118    // 16x16 tray icon while selection mode is on
#define IDI_TRAY_OFF 119   // 16x16 tray icon while selection mode is off

// Context menu commands.
#define IDM_END_SELECTION 40002   // "選択モード終了"
#define IDM_SAVE_SELECTION 40004  // every format of `Kind`, selection
#define IDM_SAVE_SCREEN 40013     // every format of `Kind`, whole screen
#define IDM_SAVE_SELECTION_BMP 40060
#define IDM_SAVE_SELECTION_JPEG 40061
#define IDM_SAVE_SELECTION_GIF 40062
#define IDM_SAVE_SELECTION_PNG 40063
#define IDM_SAVE_SELECTION_CLIPBOARD 40010
#define IDM_SAVE_SCREEN_BMP 40064
#define IDM_SAVE_SCREEN_JPEG 40065
#define IDM_SAVE_SCREEN_GIF 40066
#define IDM_SAVE_SCREEN_PNG 40067
#define IDM_SAVE_SCREEN_CLIPBOARD 40014
#define IDM_OPEN_IMAGE_FOLDER_CONTEXT 40069  // same action as IDM_OPEN_IMAGE_FOLDER

// Placeholders at positions 7, 9 and 11 of the context menu. The run-time submenus replace them
// before the menu is shown, so they never reach the user; a command with these ids does nothing.
#define IDM_PLACEHOLDER_FIXED_SIZE 40001
#define IDM_PLACEHOLDER_WINDOW 40107
#define IDM_PLACEHOLDER_SAVE_SCALE 40109

// Position 6 is a popup placeholder; its items carry the ids of the run-time fixed-ratio menu.
#define IDM_PLACEHOLDER_RATIO_NONE IDM_RATIO_NONE
#define IDM_PLACEHOLDER_RATIO_FIX (IDM_RATIO_NONE + 1)
#define IDM_PLACEHOLDER_RATIO_SAVE (IDM_RATIO_NONE + 2)

// Positions of the context menu's items that the run-time submenus replace.
#define CONTEXT_POS_RATIO 6
#define CONTEXT_POS_FIXED_SIZE 7
#define CONTEXT_POS_SAVE_SCALE 9
#define CONTEXT_POS_WINDOW 11

// Tray menu commands.
#define IDM_OPEN_IMAGE_FOLDER 40034
#define IDM_OPEN_SETTINGS 40037
#define IDM_OPEN_HELP 40071
#define IDM_EXIT 40008

// Accelerator commands: 2000 to 2011 save (even: selection, odd: whole screen; in the order of the
// accelerator sections), then the image folder and the window steps.
#define IDM_ACCEL_SAVE_FIRST 2000
#define IDM_ACCEL_SAVE_LAST 2011
#define IDM_ACCEL_OPEN_DIR 2012
#define IDM_ACCEL_PREV_WINDOW 2013
#define IDM_ACCEL_NEXT_WINDOW 2014

// Commands of the run-time submenus: a few fixed items, then one command per list entry.
#define IDM_WINDOW_FIRST 7000  // window menu: one per listed window
#define IDM_WINDOW_LAST 7519
#define IDM_SCALE_SETTINGS 8000  // save-scale menu: the saving size of the settings
#define IDM_SCALE_FIRST 8010
#define IDM_SCALE_LAST 8999
#define IDM_FIXED_SIZE_NONE 9000  // fixed-size menu: none, fix the current size, store the current size
#define IDM_FIXED_SIZE_FIRST 9010
#define IDM_FIXED_SIZE_LAST 9999
#define IDM_RATIO_NONE 10000  // fixed-ratio menu: none, fix the current ratio, store the current ratio
#define IDM_RATIO_FIRST 10010
#define IDM_RATIO_LAST 10999

// Identifiers and messages of the overlay window.
#define ID_MODE_HOTKEY 1000  // WM_HOTKEY identifier of the mode hotkey
// The tray icon's mouse events. 500 lies below WM_USER, in the range the system keeps for itself; it defines no
// message with this number, and only the shell sends it, to the overlay window that registered the icon with it.
// It stays 500 because the program has always registered its icon with it, and tests post it as the shell does.
#define WM_TRAY_CALLBACK 500
#define WM_SETTINGS_PROGRAM_ENDED 0x8001  // WM_APP + 1: the settings program has ended
#define WM_SETTINGS_SAVED 0x8002          // WM_APP + 2: a settings program has saved the settings file
#define WM_SETTINGS_DIALOG_ENDED 0x8003   // WM_APP + 3: a settings dialog that announced itself has ended

// Texts of the string tables, one Japanese and one English entry each.
#define IDS_CONTEXT_RATIO 200  // captions of the context menu's run-time submenus
#define IDS_CONTEXT_FIXED_SIZE 201
#define IDS_CONTEXT_SAVE_SCALE 202
#define IDS_CONTEXT_WINDOW 203
#define IDS_NONE 204  // first item of the fixed-ratio and fixed-size menus
#define IDS_RATIO_FIX 205
#define IDS_RATIO_SAVE 206
#define IDS_SIZE_FIX 207
#define IDS_SIZE_SAVE 208
#define IDS_SETTINGS_SIZE 209  // first item of the save-scale menu
#define IDS_ERROR_CAPTION 210
#define IDS_CONFIRM_CAPTION 211
#define IDS_LIST_FULL 212
#define IDS_RATIO_QUESTION 213  // %1 width, %2 height
#define IDS_SIZE_QUESTION 214   // %1 width, %2 height
#define IDS_ACCEL_FAILED 215
#define IDS_NO_MODULE 216
#define IDS_TRAY_TIP 217  // %1 version
#define IDS_HOTKEY_BALLOON_TITLE 218
#define IDS_HOTKEY_BALLOON_TEXT 219  // %1 the combination
#define IDS_HOTKEY_TIP_NOTE 220      // %1 the combination
#define IDS_SAVE_FAILED_TITLE 221
#define IDS_SERIAL_FAILED_TITLE 222
#define IDS_SAVE_DISK_FULL 223
#define IDS_SAVE_FOLDER_NOT_MADE 224  // %1 the folder
#define IDS_SAVE_ACCESS_DENIED 225    // %1 the folder
#define IDS_SAVE_PATH_TOO_LONG 226
#define IDS_SAVE_NO_IMAGE_FOLDER 227
#define IDS_SAVE_NO_FREE_NAME 228  // %1 the folder
#define IDS_SAVE_WRITE_FAILED 229
#define IDS_SAVE_CLIPBOARD_BUSY 230
#define IDS_SAVE_CLIPBOARD_FAILED 231
#define IDS_SAVE_GRAB_FAILED 232
#define IDS_SAVE_SERIAL_NOT_STORED 233  // %1 the settings file
#define IDS_SETTINGS_BALLOON_TITLE 240
#define IDS_SETTINGS_UNREADABLE 241     // %1 the settings file
#define IDS_SETTINGS_PATH_TOO_LONG 242  // %1 the settings file
#define IDS_SETTINGS_NOT_WRITTEN 243
