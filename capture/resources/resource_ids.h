// Identifiers of the capture program's resources and of the commands of its two menus.
// Plain macros: Vistrel.rc includes this file as well as the C++ code.
#pragma once

// Menus: submenu 0 of each is the menu that is shown.
#define IDR_CONTEXT_MENU 102  // selection-mode context menu
#define IDR_TRAY_MENU 103     // notification-area menu

// Cursor and icons.
#define IDC_SELECTION 116  // crosshair over the overlay; also the cursor while a fixed size is active
#define IDI_APP 117        // application icon, 16/32/48 px
#define IDI_TRAY_ON 118    // 16x16 tray icon while selection mode is on
#define IDI_TRAY_OFF 119   // 16x16 tray icon while selection mode is off

// Context menu commands.
#define IDM_END_SELECTION 40002           // "選択モード終了"
#define IDM_SAVE_SELECTION 40004          // every format of `Kind`, selection
#define IDM_SAVE_SCREEN 40013             // every format of `Kind`, whole screen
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
#define IDM_PLACEHOLDER_RATIO_NONE 10000
#define IDM_PLACEHOLDER_RATIO_FIX 10001
#define IDM_PLACEHOLDER_RATIO_SAVE 10002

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
