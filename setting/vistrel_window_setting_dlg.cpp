/*
 * Runs the settings dialog: it loads the settings file into values_, shows that in the controls
 * and writes it back on OK or Apply. Handlers mostly take the controls into values_, change
 * values_ or a list editor, and put the result back with PutValues. Because a put raises change
 * notices, the flag reacting_ keeps React from starting one reaction inside another. The rows of
 * the three lists live in ListEditor objects; values_ holds only their selected row and entry
 * fields. No edit reaches ini_ until Apply has taken and checked the values, and nothing is saved
 * while settingsRead_ is false.
 */
#include "setting/vistrel_window_setting_dlg.h"

#include <commctrl.h>
#include <shlobj.h>

#include <set>
#include <string>
#include <vector>

#include "dialog/application.h"
#include "dialog/folder_chooser.h"
#include "dialog/integer_text.h"
#include "dialog/ui_message_text.h"
#include "dialog/window_control_access.h"
#include "capture/output/date_names_resource.h"
#include "setting/apply_validation.h"
#include "setting/dialog_pages.h"
#include "setting/edited_settings.h"
#include "setting/key_assignment_check.h"
#include "setting/name_examples.h"
#include "setting/resources/resource_ids.h"
#include "setting/restored_values.h"
#include "setting/setting_exchange.h"
#include "setting/settings_from_values.h"
#include "setting/startup_shortcut.h"
#include "setting/values_from_settings.h"
#include "settings/key_codes.h"
#include "settings/profile_file.h"
#include "settings/settings_dialog_notice.h"
#include "settings/settings_saved_notice.h"
#include "settings/settings_schema.h"
#include "win32/ui_language.h"

namespace vistrel {

namespace {

// This table and kSwatchIds run in parallel and are indexed by Swatch: entry i here is the edit
// that shows the number of swatch i. A new order must be made in both tables and in Swatch.
constexpr int kColorEditIds[] = {IDC_LINE_COLOR1,    IDC_LINE_COLOR2,    IDC_GIF_TRNS_COLOR,
                                 IDC_GIF_BACK_COLOR, IDC_PNG_TRNS_COLOR, IDC_PNG_BACK_COLOR};
constexpr int kSwatchIds[] = {IDC_LINE_COLOR1_SWATCH, IDC_LINE_COLOR2_SWATCH, IDC_GIF_TRNS_SWATCH,
                              IDC_GIF_BACK_SWATCH,    IDC_PNG_TRNS_SWATCH,    IDC_PNG_BACK_SWATCH};
// Each transparent colour box is followed by its background colour box; EnableBackFlags relies on
// the pairs 0 and 1, 2 and 3.
constexpr int kColorFlagIds[] = {IDC_GIF_TRNS_FLAG, IDC_GIF_BACK_FLAG, IDC_PNG_TRNS_FLAG, IDC_PNG_BACK_FLAG};
constexpr int kColorListIds[] = {IDC_BMP_COLORS, IDC_JPG_COLORS, IDC_PNG_COLORS};
// The order gives the item numbers: ColorDepthOfItem reads item 0 as 32, 1 as 24, 2 as 16 and 3 as
// 8.
constexpr UINT kColorDepthTextIds[] = {IDS_COLOR_DEPTH_32, IDS_COLOR_DEPTH_24, IDS_COLOR_DEPTH_16, IDS_COLOR_DEPTH_8};
// The captions stand in page order, because the number of the selected tab is passed to ShowPage
// as the page.
constexpr UINT kTabCaptionIds[kPageCount] = {IDS_TAB_SAVE, IDS_TAB_SIZE,      IDS_TAB_KEYS,
                                             IDS_TAB_BMP,  IDS_TAB_JPEG,      IDS_TAB_GIF,
                                             IDS_TAB_PNG,  IDS_TAB_BEHAVIOUR, IDS_TAB_DISPLAY};

constexpr COLORREF kCommandHelpColor = RGB(0, 0, 255);

// LR_SHARED leaves the icon in the system's hands, so the handle must not be destroyed by the
// dialog.
HICON LoadAppIcon(int sizeMetric) {
    const int size = GetSystemMetrics(sizeMetric);
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, size, size, LR_SHARED));
}

LocalTime Now() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return MakeLocalTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

void ShowMessage(HWND owner, const dialog::UiMessage& message) {
    const std::wstring text = dialog::UiMessageText(message);
    if (const dialog::Application* app = dialog::Application::current()) {
        app->ShowMessage(owner, text, MB_OK | MB_ICONEXCLAMATION);
    } else {
        // Without a current application object the message still appears, under the system's
        // default caption.
        MessageBoxW(owner, std::wstring(text).c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    }
}

void FocusControl(HWND dialog, int id) {
    const HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) return;
    // Sent to the dialog instead of calling SetFocus, so that the dialog manager also keeps the
    // default button's border right.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    // Controls that take a selection, such as edits, get their whole text selected, so that typing
    // replaces the refused entry.
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
}

int ApplyFieldControl(const ValidationFailure& failure) {
    switch (failure.field) {
        case ApplyField::kSaveFolder: return IDC_SAVE_FOLDER;
        case ApplyField::kDirFormat: return IDC_DIR_FORMAT;
        case ApplyField::kFileFormat: return IDC_FILE_FORMAT;
        case ApplyField::kKey: break;
    }
    // A key failure carries the index of its field, not a control id, so the control is looked up
    // here.
    return KeyFieldAt(failure.keyIndex).controls[0];
}

// Sets a flag for the time of a scope.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    // The earlier value comes back, not simply false: when PutValues runs inside React, the flag
    // stays set until React itself ends.
    ~FlagScope() { flag_ = before_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool before_;
};

}  // namespace

// Prepares everything that needs no window yet: the values, the exchange table and the handlers.
// The panels and the table keep pointers into values_, so values_ may be assigned anew but must
// stay where it is. The scale panel has a null second number, which the list code tests for.
CVistrelWindowSettingDlg::CVistrelWindowSettingDlg()
    : ModalDialog(IDD_SETTING),
      icon_(LoadAppIcon(SM_CXICON)),
      smallIcon_(LoadAppIcon(SM_CXSMICON)),
      ratio_{ListEditor(ListKind::kRatio),
             IDC_RATIO_LIST,
             &values_.ratioRow,
             &values_.ratioH,
             &values_.ratioV,
             &values_.ratioComment,
             {}},
      fixSize_{ListEditor(ListKind::kFixSize),
               IDC_FIX_SIZE_LIST,
               &values_.fixSizeRow,
               &values_.fixSizeWidth,
               &values_.fixSizeHeight,
               &values_.fixSizeComment,
               {}},
      scale_{ListEditor(ListKind::kScale),
             IDC_SCALE_LIST,
             &values_.scaleRow,
             &values_.scaleEntry,
             nullptr,
             &values_.scaleComment,
             {}} {
    // Until the settings file is read the controls show the defaults.
    values_ = ValuesFromSettings(DefaultSettings(L""));
    exchange() = MakeSettingExchange(values_);
    for (int i = 0; i < kSwatchCount; ++i)
        swatchColors_[i] = static_cast<COLORREF>(SwatchValue(static_cast<Swatch>(i)));

    BindCommand(IDC_APPLY, BN_CLICKED, [this] { Apply(); });
    BindCommand(IDC_RESTORE_DEFAULTS, BN_CLICKED, [this] { RestoreDefaults(); });
    BindCommand(IDC_COMMAND_HELP, STN_CLICKED, [this] { ShowCommandList(); });
    for (const int id : {IDC_DIR_FORMAT, IDC_FILE_FORMAT}) {
        // Going through React drops the notices that a put causes when it sets these same texts.
        BindCommand(id, EN_CHANGE, [this] { React([this] { UpdateExamples(); }); });
    }

    for (int i = 0; i < kSwatchCount; ++i) {
        BindCommand(kSwatchIds[i], STN_CLICKED, [this, i] { ChooseColor(static_cast<Swatch>(i)); });
    }
    // Each background colour box counts only while its transparent colour box is checked.
    for (const int id : {IDC_GIF_TRNS_FLAG, IDC_PNG_TRNS_FLAG})
        BindCommand(id, BN_CLICKED, [this] { EnableBackFlags(); });

    // The number beside a slider follows its thumb, also while it is dragged.
    struct SliderNumber {
        int slider;
        int number;
        // The member of the number, not the slider's own, which a take fills.
        int* value;
    };
    const SliderNumber sliders[] = {{IDC_LINE_BOLD, IDC_LINE_BOLD_NUMBER, &values_.lineBold},
                                    {IDC_KEY_STEP, IDC_KEY_STEP_NUMBER, &values_.keyStep},
                                    {IDC_JPG_QUALITY, IDC_JPG_QUALITY_NUMBER, &values_.jpgQuality}};
    for (const SliderNumber& s : sliders) {
        // A trackbar asks for custom drawing whenever it redraws, so this request also tells of a
        // moved thumb. The handler copies s, since the array is gone by the time it runs.
        BindNotify(s.slider, NM_CUSTOMDRAW, [this, s](const NMHDR&) -> LRESULT {
            *s.value = static_cast<int>(SendMessageW(Item(s.slider), TBM_GETPOS, 0, 0));
            SetDlgItemTextW(hwnd(), s.number, dialog::FormatInteger(*s.value).c_str());
            // Leaves the drawing itself to the control.
            return CDRF_DODEFAULT;
        });
    }

    // Numbers held within their spans: a value outside brings back the one last loaded or applied.
    for (const EditedSetting& row : EditedSettings()) {
        if (!row.held) continue;
        // The handler keeps a reference to the row, so the table of rows must outlive the dialog.
        BindCommand(row.controls[0], EN_CHANGE, [this, &row] {
            // Worked out at each change, since ini_ is made only in OnInitDialog and an Apply
            // changes what it holds.
            const SettingValues saved = ValuesFromSettings(ini_ ? *ini_ : DefaultSettings(L""));
            HoldNumber(row.controls[0], *row.span, saved.*row.value);
        });
    }

    BindListPanel(ratio_, IDC_RATIO_REGISTER, IDC_RATIO_DELETE, IDC_RATIO_UP, IDC_RATIO_DOWN, IDC_RATIO_H, IDC_RATIO_V,
                  IDC_RATIO_COMMENT);
    BindListPanel(fixSize_, IDC_FIX_SIZE_REGISTER, IDC_FIX_SIZE_DELETE, IDC_FIX_SIZE_UP, IDC_FIX_SIZE_DOWN,
                  IDC_FIX_SIZE_H, IDC_FIX_SIZE_V, IDC_FIX_SIZE_COMMENT);
    // The 0 stands for the missing second field: a scale is a single number.
    BindListPanel(scale_, IDC_SCALE_REGISTER, IDC_SCALE_DELETE, IDC_SCALE_UP, IDC_SCALE_DOWN, IDC_SCALE_ENTRY, 0,
                  IDC_SCALE_COMMENT);

    BindNotify(IDC_TAB, TCN_SELCHANGE, [this](const NMHDR&) -> LRESULT {
        ShowPage(tab_.Selection());
        return 0;
    });
    BindCommand(IDC_CHOOSE_FOLDER, BN_CLICKED, [this] { ChooseSaveFolder(); });
    for (const int id : {IDC_OFF_ON_DCLICK, IDC_DCLICK_CAPTURE}) {
        BindCommand(id, BN_CLICKED, [this] {
            UpdateData(true);
            PutValues();
        });
    }
}

// Ties the buttons and fields of one list to its panel. The handlers keep the panel's address, so
// the panel must be a member of the dialog and not a local object.
void CVistrelWindowSettingDlg::BindListPanel(ListPanel& panel, int registerId, int deleteId, int upId, int downId,
                                             int firstId, int secondId, int commentId) {
    ListPanel* p = &panel;
    // EditList has already passed the clicked row to the editor, so the editor's own selected row
    // is the one to select.
    BindCommand(panel.listId, LBN_SELCHANGE,
                [this, p] { EditList(*p, [](ListEditor& e) { e.Select(e.selectedRow()); }); });
    BindCommand(registerId, BN_CLICKED, [this, p] {
        EditList(*p, [this](ListEditor& e) {
            // The message comes up before the list box is rebuilt, since ShowList runs only after
            // this edit returns.
            if (const auto message = RegisterMessage(e.Register())) ShowMessage(hwnd(), *message);
        });
    });
    BindCommand(deleteId, BN_CLICKED, [this, p] { EditList(*p, [](ListEditor& e) { e.Delete(); }); });
    BindCommand(upId, BN_CLICKED, [this, p] { EditList(*p, [](ListEditor& e) { e.MoveUp(); }); });
    BindCommand(downId, BN_CLICKED, [this, p] { EditList(*p, [](ListEditor& e) { e.MoveDown(); }); });
    // This return also skips the comment's handler below. Such a list relies on the checks in the
    // exchange table, which run at the next take.
    if (!LimitsOf(panel.editor.kind()).clearsTyped) return;
    BindCommand(firstId, EN_CHANGE, [this, p] { ClampTyped(*p, p->first); });
    if (secondId != 0) BindCommand(secondId, EN_CHANGE, [this, p] { ClampTyped(*p, p->second); });
    // A take and a put keep the comment within its length.
    BindCommand(commentId, EN_CHANGE, [this] {
        React([this] {
            UpdateData(true);
            PutValues();
        });
    });
}

// The order matters: controls are attached before they are filled, and the colour lists and slider
// ranges are set before the first put, because a selection needs its item and a position its
// range. The flag is held throughout, so filling the fields starts no reaction.
bool CVistrelWindowSettingDlg::OnInitDialog() {
    const FlagScope quiet(reacting_);
    SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));

    AttachControls();
    FillFixedItems();
    for (int i = 0; i < kSwatchCount; ++i) SetSwatchColor(static_cast<Swatch>(i), swatchColors_[i]);
    for (const UINT caption : kTabCaptionIds) tab_.AddTab(win32::UiText(caption));
    ShowPage(tab_.Selection());

    // A failure here leaves the controls filled so far; the dialog opens all the same, with its pages.
    try {
        const std::wstring folder = ModuleFolder();
        // Set before the file is read, so that ini_ without settingsRead_ means an unreadable
        // file. While ini_ is null, Apply and RestoreDefaults return at once.
        ini_ = std::make_unique<CSettingIni>(std::make_unique<ProfileFile>(CSettingIni::SettingsFilePath(folder)),
                                             folder, DefaultImageFolder(DocumentsFolder()));
        settingsRead_ = ini_->Load();
        // Runs after a failed load as well, and then shows the defaults that ini_ was built with.
        FillFromSettings(*ini_);
        values_.startWithSystem = StartupShortcutExists() ? 1 : 0;
    } catch (...) {
    }

    // The put comes before the next calls because they read the controls: EnableBackFlags the
    // check marks, UpdateExamples the two formats.
    PutValues();
    EnableBackFlags();
    InvalidateRect(hwnd(), nullptr, TRUE);
    UpdateExamples();
    // The capture program lets the hotkey go while the dialog is open, so that the key field gets it.
    AnnounceSettingsDialog();
    // Told once the dialog shows, so that the user sees what the message speaks of.
    if (ini_ && !settingsRead_) PostMessageW(hwnd(), kTellUnreadable, 0, 0);
    return true;
}

// Needs ini_: Apply tests it before asking for a new reading, and the message is posted only when
// it is set. A path of 260 characters or more gets the text about its length.
dialog::UiMessage CVistrelWindowSettingDlg::UnreadableMessage() const {
    const std::wstring path = CSettingIni::SettingsFilePath(ini_->exeFolder());
    return {static_cast<UINT>(path.size() >= MAX_PATH ? IDS_PATH_TOO_LONG : IDS_FILE_UNREADABLE), {path}};
}

// A file that could not be read when the dialog opened is never written over with what the dialog shows: asked
// again, it is read, and once it can be, the dialog shows what it holds for the user to change again.
void CVistrelWindowSettingDlg::ReadSettingsAgain() {
    // A failed load keeps ini_ as it was, and returning here leaves what the user typed on the
    // screen.
    if (!ini_->Load()) {
        ShowMessage(hwnd(), UnreadableMessage());
        return;
    }
    settingsRead_ = true;
    FillFromSettings(*ini_);
    PutValues();
    EnableBackFlags();
    InvalidateRect(hwnd(), nullptr, TRUE);
    UpdateExamples();
    ShowMessage(hwnd(), {IDS_FILE_READ_AGAIN, {}});
}

void CVistrelWindowSettingDlg::AttachControls() {
    const HWND dlg = hwnd();
    tab_.Attach(dlg, IDC_TAB);
    for (std::size_t i = 0; i < kSwatchCount; ++i) {
        colorEdits_[i].Attach(dlg, kColorEditIds[i]);
        swatches_[i].Attach(dlg, kSwatchIds[i]);
        // Without this style a static control sends no STN_CLICKED, and a click on a swatch would
        // do nothing.
        swatches_[i].AddStyle(SS_NOTIFY);
    }
    for (std::size_t i = 0; i < colorFlags_.size(); ++i) colorFlags_[i].Attach(dlg, kColorFlagIds[i]);
    lineBold_.Attach(dlg, IDC_LINE_BOLD);
    keyStep_.Attach(dlg, IDC_KEY_STEP);
    jpgQuality_.Attach(dlg, IDC_JPG_QUALITY);
    for (ListPanel* panel : {&ratio_, &fixSize_, &scale_}) panel->box.Attach(dlg, panel->listId);
    commandHelp_.Attach(dlg, IDC_COMMAND_HELP);
    pageFrame_.Attach(dlg, IDC_PAGE_FRAME);
    keyGroup_.Attach(dlg, IDC_KEY_GROUP);
}

// Items and ranges that do not depend on the settings.
void CVistrelWindowSettingDlg::FillFixedItems() {
    for (const int id : kColorListIds) {
        dialog::ComboBox list;
        list.Attach(hwnd(), id);
        for (const UINT depth : kColorDepthTextIds) list.Add(win32::UiText(depth));
    }
    jpgQuality_.SetRange(kJpgQualitySpan.min, kJpgQualitySpan.max, false);
    // A trackbar holds its position within its range, so the ranges must be there before a put
    // sets the positions.
    lineBold_.SetRange(1, 10, false);
    keyStep_.SetRange(1, 10, false);
    // A colour is changed through its swatch; the edit only shows the number.
    for (const dialog::Edit& edit : colorEdits_) edit.SetReadOnly(true);
}

// Replaces values_ as a whole, so entries typed but not registered are lost. Only the list boxes
// are filled directly; the caller must follow with PutValues for the other controls.
void CVistrelWindowSettingDlg::FillFromSettings(const CSettingIni& ini) {
    values_ = ValuesFromSettings(ini);

    ratio_.editor.SetFields({0, 0, values_.ratioComment});
    ratio_.editor.Fill(ini.ratioH, ini.ratioV, ini.ratioC);
    fixSize_.editor.SetFields({0, 0, values_.fixSizeComment});
    fixSize_.editor.Fill(ini.fixSizeH, ini.fixSizeV, ini.fixSizeC);
    scale_.editor.SetFields({0, 0, values_.scaleComment});
    // A scale has one number, so the second column is empty.
    scale_.editor.Fill(ini.scales, {}, ini.scaleC);
    for (ListPanel* panel : {&ratio_, &fixSize_, &scale_}) ShowList(*panel);
}

// Rebuilds the box from the editor, then copies the editor's row and entry fields into values_.
// Without that copy the put that follows would show the fields as they were before the edit.
void CVistrelWindowSettingDlg::ShowList(ListPanel& panel) {
    const ListEditor& editor = panel.editor;
    panel.box.Clear();
    // Row 0 stands for a new entry.
    panel.box.Add(win32::UiText(IDS_NEW_ENTRY_ROW));
    // Starts at 1 because the editor's row 0 is the new-entry row, whose text has just been added.
    for (std::size_t row = 1; row < editor.rows().size(); ++row) panel.box.Add(editor.rows()[row]);
    panel.box.Select(editor.selectedRow());
    *panel.row = editor.selectedRow();
    *panel.first = editor.fields().first;
    if (panel.second) *panel.second = editor.fields().second;
    *panel.comment = editor.fields().comment;
}

// The one path for every list button and selection: take the controls, give the editor the row and
// entry fields, run the edit, show the list, put the values. The flag is held throughout, so the
// changing texts do not start ClampTyped halfway.
void CVistrelWindowSettingDlg::EditList(ListPanel& panel, const std::function<void(ListEditor&)>& edit) {
    const FlagScope quiet(reacting_);
    // After a failed take the row and fields in values_ may be old, so no edit runs on them; the
    // put brings the controls back in line with values_.
    if (!UpdateData(true)) {
        PutValues();
        return;
    }
    panel.editor.SetSelectedRow(*panel.row);
    panel.editor.SetFields({*panel.first, panel.second ? *panel.second : 0, *panel.comment});
    edit(panel.editor);
    ShowList(panel);
    PutValues();
}

void CVistrelWindowSettingDlg::ClampTyped(ListPanel& panel, int* value) {
    React([&] {
        // The pointer leads into values_, which the take has just filled, so the put shows what
        // the editor made of the number. After a failed take the member is left alone.
        if (UpdateData(true)) *value = panel.editor.Typed(*value);
        PutValues();
    });
}

// The typed number is checked before the take, whose range check would otherwise refuse it with a message.
void CVistrelWindowSettingDlg::HoldNumber(int control, NumberSpan span, int saved) {
    React([&] {
        dialog::WindowControlAccess controls(hwnd());
        const std::optional<int> typed = dialog::ParseInteger(controls.Text(control));
        // Clamp serves as the test: with a span of 0 to 9999, a typed 10000 would become 9999, so
        // it is outside and the field returns to the saved number, not to 9999. Text that is no
        // number is left to the take.
        if (typed && span.Clamp(*typed) != *typed) controls.SetText(control, dialog::FormatInteger(saved));
        UpdateData(true);
        PutValues();
    });
}

// A put changes the texts of the edits, which would start their reactions: none runs during a put.
void CVistrelWindowSettingDlg::PutValues() {
    const FlagScope quiet(reacting_);
    UpdateData(false);
    // The swatches are not in the exchange table, so each put repaints them from values_.
    for (int i = 0; i < kSwatchCount; ++i) {
        const auto swatch = static_cast<Swatch>(i);
        SetSwatchColor(swatch, static_cast<COLORREF>(SwatchValue(swatch)));
    }
}

// Finds the member through the row of the colour's edit, so swatch and edit share one value. The
// result is a reference because SetColor writes through it.
int& CVistrelWindowSettingDlg::SwatchValue(Swatch swatch) {
    return values_.*EditedSettingOf(kColorEditIds[swatch]).value;
}

// Each background colour box counts only while its transparent colour box is checked.
void CVistrelWindowSettingDlg::EnableBackFlags() {
    // Enabling follows the check mark in the control, not values_, so after a put it is right only
    // once this has run again.
    colorFlags_[1].Enable(colorFlags_[0].Check() == BST_CHECKED);
    colorFlags_[3].Enable(colorFlags_[2].Check() == BST_CHECKED);
}

// Runs a reaction unless the flag is already set. A reaction changes texts itself, which raises
// EN_CHANGE again; dropping those notices keeps it from calling itself without end.
void CVistrelWindowSettingDlg::React(const std::function<void()>& reaction) {
    if (reacting_) return;
    const FlagScope quiet(reacting_);
    reaction();
}

void CVistrelWindowSettingDlg::UpdateExamples() {
    // Set here too, because OnInitDialog, ReadSettingsAgain and RestoreDefaults call this without
    // going through React.
    const FlagScope quiet(reacting_);
    if (UpdateData(true)) {
        // One time serves both examples, so they cannot fall on two sides of a second or of
        // midnight.
        const LocalTime now = Now();
        const DateNames names = ParseDateNames(win32::UiText(IDS_DATE_NAMES));
        const std::wstring prefix = win32::UiText(IDS_EXAMPLE_PREFIX);
        values_.dirExample = prefix + FolderNameExample(values_.dirFormat, now, names);
        values_.fileExample = prefix + FileNameExample(values_.fileFormat, now, names);
    }
    PutValues();
}

void CVistrelWindowSettingDlg::ShowCommandList() {
    // No owner: the list stays open while the user goes on editing.
    MessageBoxW(nullptr, win32::UiText(IDS_COMMAND_LIST).c_str(), win32::UiText(IDS_COMMAND_LIST_TITLE).c_str(), MB_OK);
}

// Gives true only when the file took the settings; OnOK closes the dialog on that. The take and
// all checks come before ini_ is changed, and the notice to the capture program and the shortcut
// come after the save, so a refused entry changes none of them.
bool CVistrelWindowSettingDlg::Apply() {
    if (!ini_) return false;
    const FlagScope quiet(reacting_);
    if (!settingsRead_) {
        ReadSettingsAgain();
        // Stops even after a successful reading: the fields have just been filled from the file,
        // and the user has to see them before they are stored.
        return false;
    }
    dialog::WindowControlAccess controls(hwnd());
    // Calls Take itself, so that ShowFailure can turn to the page of the refused field before the
    // message.
    if (const auto failure = exchange().Take(controls)) {
        ShowFailure(failure->controlId, failure->message);
        // Fields that the take did not reach return to the values they had before.
        PutValues();
        return false;
    }
    const std::vector<std::uint16_t> keyFields = KeyFieldValues(values_);
    std::vector<std::uint8_t> keys;
    // ValidateApply gets bare key codes, while CheckKeyAssignments below gets the whole values
    // with their modifier flags.
    for (const std::uint16_t value : keyFields) keys.push_back(HotKeyValueKey(value));
    auto failure = ValidateApply({values_.saveFolder, values_.dirFormat, values_.fileFormat, keys});
    if (!failure) {
        // Read from ini_ before CopyIntoSettings overwrites it; afterwards the old mode hotkey
        // would be gone and the new one would be compared with itself.
        const auto savedMode = static_cast<std::uint16_t>(ValuesFromSettings(*ini_).modeHotKey);
        failure = CheckKeyAssignments(keyFields, savedMode);
    }
    if (failure) {
        ShowFailure(ApplyFieldControl(*failure), failure->message);
        PutValues();
        return false;
    }

    CopyIntoSettings();
    std::set<ListGroup> edited;
    if (ratio_.editor.edited()) edited.insert(ListGroup::kRatio);
    if (fixSize_.editor.edited()) edited.insert(ListGroup::kFixSize);
    if (scale_.editor.edited()) edited.insert(ListGroup::kScale);
    // A file that refused a value keeps every list marked edited, so that the next Apply writes them all again.
    if (!ini_->Save(edited)) {
        ShowMessage(hwnd(), SaveFailedMessage(CSettingIni::SettingsFilePath(ini_->exeFolder())));
        PutValues();
        return false;
    }
    // Done only after a successful save: a list no longer marked edited is left out of the next
    // one.
    for (ListPanel* panel : {&ratio_, &fixSize_, &scale_}) panel->editor.MarkSaved();
    // A capture program that runs takes the settings over at once, whoever started this program.
    PostSettingsSaved();
    // The outcome does not affect the result of Apply, because the settings are in the file by
    // now.
    ApplyStartupShortcut(values_.startWithSystem == BST_CHECKED, ini_->exeFolder());

    PutValues();
    InvalidateRect(hwnd(), nullptr, TRUE);
    return true;
}

// A field on a page that is not shown is brought into view before its message, so the focus lands where the
// user can see it.
void CVistrelWindowSettingDlg::ShowFailure(int controlId, const dialog::UiMessage& message) {
    const int page = PageOf(controlId);
    // A negative page means that the control is on none of them, so the shown page stays.
    if (page >= 0 && page != tab_.Selection()) {
        tab_.Select(page);
        // Selecting a tab from code sends no TCN_SELCHANGE, so the page has to be changed here as
        // well.
        ShowPage(page);
    }
    ShowMessage(hwnd(), message);
    // The focus is set last, because closing the message box gives it back to the control that had
    // it before.
    FocusControl(hwnd(), controlId);
}

void CVistrelWindowSettingDlg::CopyIntoSettings() {
    CSettingIni& ini = *ini_;
    CopyValuesIntoSettings(values_, ini);

    // The same test decides in Apply which lists are saved. A list that was not edited keeps the
    // texts in ini_ exactly as they were read.
    if (ratio_.editor.edited()) {
        ini.ratioH = ratio_.editor.FirstTexts();
        ini.ratioV = ratio_.editor.SecondTexts();
        ini.ratioC = ratio_.editor.Comments();
    }
    if (fixSize_.editor.edited()) {
        ini.fixSizeH = fixSize_.editor.FirstTexts();
        ini.fixSizeV = fixSize_.editor.SecondTexts();
        ini.fixSizeC = fixSize_.editor.Comments();
    }
    if (scale_.editor.edited()) {
        ini.scales = scale_.editor.FirstTexts();
        ini.scaleC = scale_.editor.Comments();
    }
}

void CVistrelWindowSettingDlg::OnOK() {
    if (Apply()) End(IDOK);
}

// Changes only what the dialog shows and holds; the file keeps its settings until Apply.
void CVistrelWindowSettingDlg::RestoreDefaults() {
    if (!ini_) return;
    const FlagScope quiet(reacting_);
    // Taken first because RestoredValues is given the current values. The result is not tested, so
    // a refused number does not stop the defaults from coming back.
    UpdateData(true);

    // The mode hotkey comes back whole: a stored Windows key, which its field cannot show, goes too.
    values_ = RestoredValues(values_, *ini_, DocumentsFolder());
    for (ListPanel* panel : {&ratio_, &fixSize_, &scale_}) {
        // The comment is the one that RestoredValues has just set, while the numbers start again
        // from 0.
        panel->editor.SetFields({0, 0, *panel->comment});
        panel->editor.RestoreDefaults();
        ShowList(*panel);
    }
    // The colours and their boxes come back with the values; the enabled state of the background boxes stays as
    // it is.

    values_.startWithSystem = StartupShortcutExists() ? 1 : 0;

    PutValues();
    InvalidateRect(hwnd(), nullptr, TRUE);
    UpdateExamples();
}

// Hides the controls of all pages, then shows those of one. So nobody has to remember which page
// was shown before, and a control listed on two pages ends up visible on both.
void CVistrelWindowSettingDlg::ShowPage(int page) {
    keyGroup_.SetText(L"");
    pageFrame_.SetText(L"");
    dialog::Control control;
    for (int p = 0; p < kPageCount; ++p) {
        for (const int id : PageControls(p)) {
            // An id that Attach cannot find in the dialog is skipped.
            if (control.Attach(hwnd(), id)) control.Show(false);
        }
    }
    for (const int id : NeverShownControls()) {
        if (control.Attach(hwnd(), id)) control.Show(false);
    }
    pageFrame_.Show(true);
    // The startup box is shown whichever page is chosen, and this has to come after the hiding.
    if (control.Attach(hwnd(), IDC_START_WITH_SYSTEM)) control.Show(true);
    for (const int id : PageControls(page)) {
        if (control.Attach(hwnd(), id)) control.Show(true);
    }
}

void CVistrelWindowSettingDlg::ChooseSaveFolder() {
    // Keeps what was typed in the other fields, which the put below would otherwise overwrite with
    // older values.
    UpdateData(true);
    if (auto folder = dialog::ChooseFolder(hwnd(), win32::UiText(IDS_CHOOSE_FOLDER_TITLE)))
        values_.saveFolder = std::move(*folder);
    PutValues();
    InvalidateRect(hwnd(), nullptr, TRUE);
}

// Updates values_, the edit and the swatch of one colour directly, without a take or a put, so
// text being typed elsewhere is not disturbed.
void CVistrelWindowSettingDlg::SetColor(Swatch swatch, int color) {
    SwatchValue(swatch) = color;
    colorEdits_[swatch].SetText(dialog::FormatInteger(color));
    SetSwatchColor(swatch, static_cast<COLORREF>(color));
}

void CVistrelWindowSettingDlg::ChooseColor(Swatch swatch) {
    COLORREF color = swatchColors_[swatch];
    // Leaves everything unchanged when no colour was chosen.
    if (!colorChooser_.Choose(hwnd(), color)) return;
    SetColor(swatch, static_cast<int>(color));
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void CVistrelWindowSettingDlg::SetSwatchColor(Swatch swatch, COLORREF color) {
    swatchColors_[swatch] = color;
    // The brush is kept in a member because Windows goes on using the handle after ColorRequest
    // has returned it.
    swatchBrushes_[swatch].reset(CreateSolidBrush(color));
    swatches_[swatch].Invalidate();
}

std::optional<INT_PTR> CVistrelWindowSettingDlg::ColorRequest(HDC dc, HWND control) {
    for (int i = 0; i < kSwatchCount; ++i) {
        // A swatch whose brush could not be created falls through and is drawn like an ordinary
        // static control.
        if (control == swatches_[i].hwnd() && swatchBrushes_[i]) {
            SetBkColor(dc, swatchColors_[i]);
            return reinterpret_cast<INT_PTR>(swatchBrushes_[i].get());
        }
    }
    if (control == commandHelp_.hwnd()) {
        // Default handling comes first because it sets the text colour of the device context
        // itself; called later, it would undo the colour set here.
        const LRESULT brush =
            DefWindowProcW(hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
        SetTextColor(dc, kCommandHelpColor);
        return static_cast<INT_PTR>(brush);
    }
    return std::nullopt;
}

bool CVistrelWindowSettingDlg::PaintIcon() {
    // Tested before the paint context is opened: beginning to paint clears the update region, and
    // an open dialog would then find nothing left to draw.
    if (!IsIconic(hwnd())) return false;
    const win32::PaintDc dc(hwnd());
    SendMessageW(hwnd(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.get()), 0);
    RECT client{};
    GetClientRect(hwnd(), &client);
    // Centres the icon, with an odd pixel rounded up: a width of 37 and an icon of 32 give (37 -
    // 32 + 1) / 2 = 3.
    const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc.get(), x, y, icon_);
    return true;
}

// An empty result means that the message was not dealt with here, which is also the answer to
// WM_PAINT while the dialog is not minimised.
std::optional<INT_PTR> CVistrelWindowSettingDlg::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CTLCOLORSTATIC: return ColorRequest(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
        case WM_PAINT:
            if (PaintIcon()) return TRUE;
            return std::nullopt;
        case WM_QUERYDRAGICON: return reinterpret_cast<INT_PTR>(icon_);
        // Posted at the end of OnInitDialog, and only with ini_ set, which UnreadableMessage
        // needs.
        case kTellUnreadable: ShowMessage(hwnd(), UnreadableMessage()); return TRUE;
        default: return std::nullopt;
    }
}

}  // namespace vistrel
