// The settings dialog: nine pages of controls behind one tab strip. Every control's value lives in `values_`
// and moves through the exchange table.
#pragma once

#include <windows.h>

#include <array>
#include <optional>

#include "dialog/controls.h"
#include "dialog/modal_dialog.h"
#include "setting/setting_values.h"
#include "win32/scoped.h"

class CVistrelWindowSettingDlg final : public dialog::ModalDialog {
public:
    CVistrelWindowSettingDlg();

    // The colour swatches, in the order of their colours in `swatch_colors_`.
    enum Swatch { kLineColor1, kLineColor2, kGifTrnsColor, kGifBackColor, kPngTrnsColor, kPngBackColor, kSwatchCount };

protected:
    bool on_init_dialog() override;
    std::optional<INT_PTR> on_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void attach_controls();
    void fill_fixed_items();
    void show_page(int page);
    void choose_save_folder();
    void set_swatch_color(Swatch swatch, COLORREF color);
    [[nodiscard]] std::optional<INT_PTR> color_request(HDC dc, HWND control);
    [[nodiscard]] bool paint_icon();

    setting::SettingValues values_;

    HICON icon_ = nullptr;        // shared resource icon: the system frees it
    HICON small_icon_ = nullptr;  // likewise

    std::array<COLORREF, kSwatchCount> swatch_colors_{};
    std::array<win32::Brush, kSwatchCount> swatch_brushes_;

    dialog::TabStrip tab_;
    std::array<dialog::HotKeyControl, 14> hot_keys_;
    std::array<dialog::Edit, kSwatchCount> color_edits_;
    std::array<dialog::Static, kSwatchCount> swatches_;
    std::array<dialog::Button, 4> color_flags_;
    dialog::Slider line_bold_;
    dialog::Slider key_step_;
    dialog::Slider jpg_quality_;
    dialog::ListBox scale_list_;
    dialog::ListBox fix_size_list_;
    dialog::ListBox ratio_list_;
    dialog::Static command_help_;
    dialog::Control page_frame_;
    dialog::Control key_group_;
};
