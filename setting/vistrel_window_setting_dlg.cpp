#include "setting/vistrel_window_setting_dlg.h"

#include <commctrl.h>
#include <shlobj.h>

#include <string>

#include "dialog/application.h"
#include "dialog/folder_chooser.h"
#include "dialog/integer_text.h"
#include "setting/dialog_pages.h"
#include "setting/resources/resource_ids.h"
#include "setting/setting_exchange.h"
#include "setting/values_from_settings.h"
#include "settings/key_codes.h"
#include "settings/profile_file.h"
#include "settings/settings_schema.h"

namespace vistrel {

namespace {

constexpr int kHotKeyIds[] = {IDC_KEY_MODE,    IDC_KEY_OPEN_DIR, IDC_KEY_SAVE,    IDC_KEY_SAVE_ALL, IDC_KEY_BMP,
                              IDC_KEY_BMP_ALL, IDC_KEY_JPG,      IDC_KEY_JPG_ALL, IDC_KEY_GIF,      IDC_KEY_GIF_ALL,
                              IDC_KEY_PNG,     IDC_KEY_PNG_ALL,  IDC_KEY_COPY,    IDC_KEY_COPY_ALL};
constexpr int kColorEditIds[] = {IDC_LINE_COLOR1,    IDC_LINE_COLOR2,    IDC_GIF_TRNS_COLOR,
                                 IDC_GIF_BACK_COLOR, IDC_PNG_TRNS_COLOR, IDC_PNG_BACK_COLOR};
constexpr int kSwatchIds[] = {IDC_LINE_COLOR1_SWATCH, IDC_LINE_COLOR2_SWATCH, IDC_GIF_TRNS_SWATCH,
                              IDC_GIF_BACK_SWATCH,    IDC_PNG_TRNS_SWATCH,    IDC_PNG_BACK_SWATCH};
constexpr int kColorFlagIds[] = {IDC_GIF_TRNS_FLAG, IDC_GIF_BACK_FLAG, IDC_PNG_TRNS_FLAG, IDC_PNG_BACK_FLAG};
constexpr int kColorListIds[] = {IDC_BMP_COLORS, IDC_JPG_COLORS, IDC_PNG_COLORS};
constexpr const wchar_t* kColorDepths[] = {L"32ビット", L"24ビット", L"16ビット", L"8ビット"};

constexpr COLORREF kCommandHelpColor = RGB(0, 0, 255);

HICON LoadAppIcon(int sizeMetric) {
    const int size = GetSystemMetrics(sizeMetric);
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, size, size, LR_SHARED));
}

// Check states as the button messages take them; any other stored value shows unchecked.
int CheckState(int value) {
    return value >= 0 && value <= 2 ? value : 0;
}

// Whether the user's Startup folder holds the shortcut "Vistrel.lnk". Without a Startup folder, or when the path
// would not fit the system's path limit, there is no shortcut.
bool StartupShortcutExists() {
    wchar_t folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_STARTUP, FALSE) || folder[0] == L'\0') return false;
    std::wstring path = folder;
    if (path.back() != L'\\') path += L'\\';
    path += L"Vistrel.lnk";
    if (path.size() >= MAX_PATH) return false;
    WIN32_FIND_DATAW found{};
    const win32::FindHandle search(FindFirstFileW(path.c_str(), &found));
    return static_cast<bool>(search);
}

}  // namespace

CVistrelWindowSettingDlg::CVistrelWindowSettingDlg()
    : ModalDialog(IDD_SETTING),
      icon_(LoadAppIcon(SM_CXICON)),
      smallIcon_(LoadAppIcon(SM_CXSMICON)),
      swatchColors_{RGB(255, 0, 0),     RGB(0, 0, 255),     RGB(255, 255, 255),
                    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)} {
    exchange() = MakeSettingExchange(values_);

    BindNotify(IDC_TAB, TCN_SELCHANGE, [this](const NMHDR&) -> LRESULT {
        ShowPage(tab_.Selection());
        return 0;
    });
    BindCommand(IDC_CHOOSE_FOLDER, BN_CLICKED, [this] { ChooseSaveFolder(); });
    for (const int id : {IDC_OFF_ON_DCLICK, IDC_DCLICK_CAPTURE}) {
        BindCommand(id, BN_CLICKED, [this] {
            UpdateData(true);
            UpdateData(false);
        });
    }
}

bool CVistrelWindowSettingDlg::OnInitDialog() {
    SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));

    AttachControls();
    FillFixedItems();
    for (int i = 0; i < kSwatchCount; ++i) SetSwatchColor(static_cast<Swatch>(i), swatchColors_[i]);
    for (const std::wstring_view caption : kTabCaptions) tab_.AddTab(caption);
    ShowPage(tab_.Selection());

    // A failure here leaves the controls filled so far; the dialog opens all the same, with its pages.
    try {
        const std::wstring folder = ModuleFolder();
        ini_ = std::make_unique<CSettingIni>(std::make_unique<ProfileFile>(folder + L"Vistrel.ini"), folder,
                                             DefaultImageFolder(DocumentsFolder()));
        ini_->Load();
        FillFromSettings(*ini_);
        values_.startWithSystem = StartupShortcutExists() ? 1 : 0;
    } catch (...) {
    }

    UpdateData(false);
    InvalidateRect(hwnd(), nullptr, TRUE);
    return true;
}

void CVistrelWindowSettingDlg::AttachControls() {
    const HWND dlg = hwnd();
    tab_.Attach(dlg, IDC_TAB);
    for (std::size_t i = 0; i < hotKeys_.size(); ++i) hotKeys_[i].Attach(dlg, kHotKeyIds[i]);
    for (std::size_t i = 0; i < kSwatchCount; ++i) {
        colorEdits_[i].Attach(dlg, kColorEditIds[i]);
        swatches_[i].Attach(dlg, kSwatchIds[i]);
    }
    for (std::size_t i = 0; i < colorFlags_.size(); ++i) colorFlags_[i].Attach(dlg, kColorFlagIds[i]);
    lineBold_.Attach(dlg, IDC_LINE_BOLD);
    keyStep_.Attach(dlg, IDC_KEY_STEP);
    jpgQuality_.Attach(dlg, IDC_JPG_QUALITY);
    scaleList_.Attach(dlg, IDC_SCALE_LIST);
    fixSizeList_.Attach(dlg, IDC_FIX_SIZE_LIST);
    ratioList_.Attach(dlg, IDC_RATIO_LIST);
    commandHelp_.Attach(dlg, IDC_COMMAND_HELP);
    pageFrame_.Attach(dlg, IDC_PAGE_FRAME);
    keyGroup_.Attach(dlg, IDC_KEY_GROUP);
}

// Items and ranges that do not depend on the settings.
void CVistrelWindowSettingDlg::FillFixedItems() {
    for (const int id : kColorListIds) {
        dialog::ComboBox list;
        list.Attach(hwnd(), id);
        for (const wchar_t* depth : kColorDepths) list.Add(depth);
    }
    jpgQuality_.SetRange(1, 100, false);
    lineBold_.SetRange(1, 10, false);
    keyStep_.SetRange(1, 10, false);
    for (const dialog::Edit& edit : colorEdits_) edit.SetReadOnly(true);
}

void CVistrelWindowSettingDlg::FillFromSettings(const CSettingIni& ini) {
    values_ = ValuesFromSettings(ini);

    hotKeys_[0].SetHotKey(HotKeyValue(ini.hotKey, ini.hotKeyFlags));
    for (std::size_t i = 0; i < kEditedAccelSlots.size(); ++i) {
        const AccelSlot slot = kEditedAccelSlots[i];
        hotKeys_[i + 1].SetHotKey(HotKeyValue(ini.accel[slot].key, ini.accelFlags[slot]));
    }

    const std::array<int, kSwatchCount> colors = {ini.lineColor1,           ini.lineColor2,
                                                  ini.encoder.gifTrnsColor, ini.encoder.gifBackColor,
                                                  ini.encoder.pngTrnsColor, ini.encoder.pngBackColor};
    for (std::size_t i = 0; i < kSwatchCount; ++i) {
        colorEdits_[i].SetText(dialog::FormatInteger(colors[i]));
        SetSwatchColor(static_cast<Swatch>(i), static_cast<COLORREF>(colors[i]));
        swatches_[i].AddStyle(SS_NOTIFY);
    }

    const std::array<int, 4> colorFlags = {ini.encoder.gifTrnsColorFlag, ini.encoder.gifBackColorFlag,
                                           ini.encoder.pngTrnsColorFlag, ini.encoder.pngBackColorFlag};
    for (std::size_t i = 0; i < colorFlags_.size(); ++i) colorFlags_[i].SetCheck(CheckState(colorFlags[i]));
    // Each background colour box counts only while its transparent colour box is checked.
    colorFlags_[1].Enable(colorFlags_[0].Check() == BST_CHECKED);
    colorFlags_[3].Enable(colorFlags_[2].Check() == BST_CHECKED);

    FillList(ratioList_, FillPairList(ini.ratioH, ini.ratioV, ini.ratioC), ratioEntries_);
    FillList(fixSizeList_, FillPairList(ini.fixSizeH, ini.fixSizeV, ini.fixSizeC), fixSizeEntries_);
    FillList(scaleList_, FillScaleList(ini.scales, ini.scaleC), scaleEntries_);
}

void CVistrelWindowSettingDlg::FillList(const dialog::ListBox& box, FilledMenuList list, MenuListEntries& entries) {
    box.Clear();
    for (const std::wstring& row : list.rows) box.Add(row);
    box.Select(0);
    entries = std::move(list.entries);
}

void CVistrelWindowSettingDlg::ShowPage(int page) {
    keyGroup_.SetText(L"");
    pageFrame_.SetText(L"");
    dialog::Control control;
    for (int p = 0; p < kPageCount; ++p) {
        for (const int id : PageControls(p)) {
            if (control.Attach(hwnd(), id)) control.Show(false);
        }
    }
    for (const int id : NeverShownControls()) {
        if (control.Attach(hwnd(), id)) control.Show(false);
    }
    pageFrame_.Show(true);
    if (control.Attach(hwnd(), IDC_START_WITH_SYSTEM)) control.Show(true);
    for (const int id : PageControls(page)) {
        if (control.Attach(hwnd(), id)) control.Show(true);
    }
}

void CVistrelWindowSettingDlg::ChooseSaveFolder() {
    UpdateData(true);
    if (auto folder = dialog::ChooseFolder(hwnd(), L"画像保存先フォルダ選択")) values_.saveFolder = std::move(*folder);
    UpdateData(false);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void CVistrelWindowSettingDlg::SetSwatchColor(Swatch swatch, COLORREF color) {
    swatchColors_[swatch] = color;
    swatchBrushes_[swatch].reset(CreateSolidBrush(color));
    swatches_[swatch].Invalidate();
}

std::optional<INT_PTR> CVistrelWindowSettingDlg::ColorRequest(HDC dc, HWND control) {
    for (int i = 0; i < kSwatchCount; ++i) {
        if (control == swatches_[i].hwnd() && swatchBrushes_[i]) {
            SetBkColor(dc, swatchColors_[i]);
            return reinterpret_cast<INT_PTR>(swatchBrushes_[i].get());
        }
    }
    if (control == commandHelp_.hwnd()) {
        const LRESULT brush =
            DefWindowProcW(hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
        SetTextColor(dc, kCommandHelpColor);
        return static_cast<INT_PTR>(brush);
    }
    return std::nullopt;
}

bool CVistrelWindowSettingDlg::PaintIcon() {
    if (!IsIconic(hwnd())) return false;
    const win32::PaintDc dc(hwnd());
    SendMessageW(hwnd(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.get()), 0);
    RECT client{};
    GetClientRect(hwnd(), &client);
    const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc.get(), x, y, icon_);
    return true;
}

std::optional<INT_PTR> CVistrelWindowSettingDlg::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CTLCOLORSTATIC: return ColorRequest(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
        case WM_PAINT:
            if (PaintIcon()) return TRUE;
            return std::nullopt;
        case WM_QUERYDRAGICON: return reinterpret_cast<INT_PTR>(icon_);
        default: return std::nullopt;
    }
}

}  // namespace vistrel
