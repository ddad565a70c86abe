// The settings dialog: nine pages of controls behind one tab strip. The exchanged controls' values live in
// `values_` and move through the exchange table; hot keys, colours and the colour check boxes are set directly.
// When it opens, the dialog loads the settings file beside the program and shows every setting.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>

#include "dialog/controls.h"
#include "dialog/modal_dialog.h"
#include "setting/list_rows.h"
#include "setting/setting_ini.h"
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
    void FillFromSettings(const CSettingIni& ini);
    void FillList(const dialog::ListBox& box, FilledMenuList list, MenuListEntries& entries);
    void ShowPage(int page);
    void ChooseSaveFolder();
    void SetSwatchColor(Swatch swatch, COLORREF color);
    [[nodiscard]] std::optional<INT_PTR> ColorRequest(HDC dc, HWND control);
    [[nodiscard]] bool PaintIcon();

    std::unique_ptr<CSettingIni> ini_;
    SettingValues values_;
    // The three menu lists being edited, in step with the rows of their list boxes (row k is entry k - 1).
    MenuListEntries ratioEntries_;
    MenuListEntries fixSizeEntries_;
    MenuListEntries scaleEntries_;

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
