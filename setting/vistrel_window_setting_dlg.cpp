#include "setting/vistrel_window_setting_dlg.h"

#include <commctrl.h>

#include "dialog/application.h"
#include "dialog/folder_chooser.h"
#include "setting/dialog_pages.h"
#include "setting/resources/resource_ids.h"
#include "setting/setting_exchange.h"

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

HICON load_app_icon(int size_metric) {
    const int size = GetSystemMetrics(size_metric);
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, size, size, LR_SHARED));
}

}  // namespace

CVistrelWindowSettingDlg::CVistrelWindowSettingDlg()
    : ModalDialog(IDD_SETTING),
      icon_(load_app_icon(SM_CXICON)),
      small_icon_(load_app_icon(SM_CXSMICON)),
      swatch_colors_{RGB(255, 0, 0),     RGB(0, 0, 255),     RGB(255, 255, 255),
                     RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)} {
    exchange() = setting::make_setting_exchange(values_);

    on_notify(IDC_TAB, TCN_SELCHANGE, [this](const NMHDR&) -> LRESULT {
        show_page(tab_.selection());
        return 0;
    });
    on_command(IDC_CHOOSE_FOLDER, BN_CLICKED, [this] { choose_save_folder(); });
    for (const int id : {IDC_OFF_ON_DCLICK, IDC_DCLICK_CAPTURE}) {
        on_command(id, BN_CLICKED, [this] {
            update_data(true);
            update_data(false);
        });
    }
}

bool CVistrelWindowSettingDlg::on_init_dialog() {
    SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_));

    attach_controls();
    for (const std::wstring_view caption : setting::kTabCaptions) tab_.add_tab(caption);
    show_page(tab_.selection());
    fill_fixed_items();
    for (int i = 0; i < kSwatchCount; ++i) set_swatch_color(static_cast<Swatch>(i), swatch_colors_[i]);

    update_data(false);
    InvalidateRect(hwnd(), nullptr, TRUE);
    return true;
}

void CVistrelWindowSettingDlg::attach_controls() {
    const HWND dlg = hwnd();
    tab_.attach(dlg, IDC_TAB);
    for (std::size_t i = 0; i < hot_keys_.size(); ++i) hot_keys_[i].attach(dlg, kHotKeyIds[i]);
    for (std::size_t i = 0; i < kSwatchCount; ++i) {
        color_edits_[i].attach(dlg, kColorEditIds[i]);
        swatches_[i].attach(dlg, kSwatchIds[i]);
    }
    for (std::size_t i = 0; i < color_flags_.size(); ++i) color_flags_[i].attach(dlg, kColorFlagIds[i]);
    line_bold_.attach(dlg, IDC_LINE_BOLD);
    key_step_.attach(dlg, IDC_KEY_STEP);
    jpg_quality_.attach(dlg, IDC_JPG_QUALITY);
    scale_list_.attach(dlg, IDC_SCALE_LIST);
    fix_size_list_.attach(dlg, IDC_FIX_SIZE_LIST);
    ratio_list_.attach(dlg, IDC_RATIO_LIST);
    command_help_.attach(dlg, IDC_COMMAND_HELP);
    page_frame_.attach(dlg, IDC_PAGE_FRAME);
    key_group_.attach(dlg, IDC_KEY_GROUP);
}

// Items and ranges that do not depend on the settings.
void CVistrelWindowSettingDlg::fill_fixed_items() {
    for (const int id : kColorListIds) {
        dialog::ComboBox list;
        list.attach(hwnd(), id);
        for (const wchar_t* depth : kColorDepths) list.add(depth);
    }
    jpg_quality_.set_range(1, 100, false);
    line_bold_.set_range(1, 10, false);
    key_step_.set_range(1, 10, false);
    for (const dialog::Edit& edit : color_edits_) edit.set_read_only(true);
}

void CVistrelWindowSettingDlg::show_page(int page) {
    key_group_.set_text(L"");
    page_frame_.set_text(L"");
    dialog::Control control;
    for (int p = 0; p < setting::kPageCount; ++p) {
        for (const int id : setting::page_controls(p)) {
            if (control.attach(hwnd(), id)) control.show(false);
        }
    }
    for (const int id : setting::never_shown_controls()) {
        if (control.attach(hwnd(), id)) control.show(false);
    }
    page_frame_.show(true);
    if (control.attach(hwnd(), IDC_START_WITH_SYSTEM)) control.show(true);
    for (const int id : setting::page_controls(page)) {
        if (control.attach(hwnd(), id)) control.show(true);
    }
}

void CVistrelWindowSettingDlg::choose_save_folder() {
    update_data(true);
    if (auto folder = dialog::choose_folder(hwnd(), L"画像保存先フォルダ選択"))
        values_.save_folder = std::move(*folder);
    update_data(false);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void CVistrelWindowSettingDlg::set_swatch_color(Swatch swatch, COLORREF color) {
    swatch_colors_[swatch] = color;
    swatch_brushes_[swatch].reset(CreateSolidBrush(color));
    swatches_[swatch].invalidate();
}

std::optional<INT_PTR> CVistrelWindowSettingDlg::color_request(HDC dc, HWND control) {
    for (int i = 0; i < kSwatchCount; ++i) {
        if (control == swatches_[i].hwnd() && swatch_brushes_[i]) {
            SetBkColor(dc, swatch_colors_[i]);
            return reinterpret_cast<INT_PTR>(swatch_brushes_[i].get());
        }
    }
    if (control == command_help_.hwnd()) {
        const LRESULT brush =
            DefWindowProcW(hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
        SetTextColor(dc, kCommandHelpColor);
        return static_cast<INT_PTR>(brush);
    }
    return std::nullopt;
}

bool CVistrelWindowSettingDlg::paint_icon() {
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

std::optional<INT_PTR> CVistrelWindowSettingDlg::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CTLCOLORSTATIC: return color_request(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
        case WM_PAINT:
            if (paint_icon()) return TRUE;
            return std::nullopt;
        case WM_QUERYDRAGICON: return reinterpret_cast<INT_PTR>(icon_);
        default: return std::nullopt;
    }
}
