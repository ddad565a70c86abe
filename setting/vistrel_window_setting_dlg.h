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

namespace vistrel {

class CVistrelWindowSettingDlg final : public dialog::ModalDialog {
public:
    CVistrelWindowSettingDlg();

    // The colour swatches, in the order of their colours in `swatchColors_`.
    enum Swatch { kLineColor1, kLineColor2, kGifTrnsColor, kGifBackColor, kPngTrnsColor, kPngBackColor, kSwatchCount };

protected:
    bool OnInitDialog() override;
    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void AttachControls();
    void FillFixedItems();
    void ShowPage(int page);
    void ChooseSaveFolder();
    void SetSwatchColor(Swatch swatch, COLORREF color);
    [[nodiscard]] std::optional<INT_PTR> ColorRequest(HDC dc, HWND control);
    [[nodiscard]] bool PaintIcon();

    SettingValues values_;

    HICON icon_ = nullptr;       // shared resource icon: the system frees it
    HICON smallIcon_ = nullptr;  // likewise

    std::array<COLORREF, kSwatchCount> swatchColors_{};
    std::array<win32::Brush, kSwatchCount> swatchBrushes_;

    dialog::TabStrip tab_;
    std::array<dialog::HotKeyControl, 14> hotKeys_;
    std::array<dialog::Edit, kSwatchCount> colorEdits_;
    std::array<dialog::Static, kSwatchCount> swatches_;
    std::array<dialog::Button, 4> colorFlags_;
    dialog::Slider lineBold_;
    dialog::Slider keyStep_;
    dialog::Slider jpgQuality_;
    dialog::ListBox scaleList_;
    dialog::ListBox fixSizeList_;
    dialog::ListBox ratioList_;
    dialog::Static commandHelp_;
    dialog::Control pageFrame_;
    dialog::Control keyGroup_;
};

}  // namespace vistrel
