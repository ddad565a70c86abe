// The settings dialog: nine pages of controls behind one tab strip. The exchanged controls' values live in
// `values_` and move through the exchange table, the colours with their swatches.
// When it opens, the dialog loads the settings file beside the program and shows every setting; Apply and OK
// write them back, restore defaults puts the defaults into the controls, Cancel writes nothing.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "dialog/color_chooser.h"
#include "dialog/controls.h"
#include "dialog/modal_dialog.h"
#include "dialog/ui_message.h"
#include "setting/list_editor.h"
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
    void OnOK() override;
    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    // One list editor, its list box and the exchanged values of its selected row and entry fields.
    struct ListPanel {
        ListEditor editor;
        int listId;
        int* row;
        int* first;
        int* second;  // null for the scale editor
        std::wstring* comment;
        dialog::ListBox box;
    };

    void BindListPanel(ListPanel& panel, int registerId, int deleteId, int upId, int downId, int firstId, int secondId,
                       int commentId);
    void AttachControls();
    void FillFixedItems();
    void FillFromSettings(const CSettingIni& ini);
    void ShowPage(int page);
    void ChooseSaveFolder();
    void SetSwatchColor(Swatch swatch, COLORREF color);
    // The colour's value and edit, and its swatch.
    void SetColor(Swatch swatch, int color);
    [[nodiscard]] int& SwatchValue(Swatch swatch);
    void EnableBackFlags();
    void ChooseColor(Swatch swatch);

    // Apply: takes, checks, stores and saves every value, then places or removes the Startup shortcut. False
    // when a take or a check failed; nothing is written then.
    bool Apply();
    void ReadSettingsAgain();
    [[nodiscard]] dialog::UiMessage UnreadableMessage() const;
    // The message of a failed take or check, on the page of its field, which then gets the focus.
    void ShowFailure(int controlId, const dialog::UiMessage& message);
    void CopyIntoSettings();
    void RestoreDefaults();
    void UpdateExamples();
    void ShowCommandList();
    void EditList(ListPanel& panel, const std::function<void(ListEditor&)>& edit);
    void ShowList(ListPanel& panel);
    void HoldNumber(int control, NumberSpan span, int saved);
    void ClampTyped(ListPanel& panel, int* value);
    void PutValues();
    // Runs `reaction` to a text change unless the dialog itself is changing the texts.
    void React(const std::function<void()>& reaction);
    [[nodiscard]] std::optional<INT_PTR> ColorRequest(HDC dc, HWND control);
    [[nodiscard]] bool PaintIcon();

    HICON icon_ = nullptr;       // shared resource icon: the system frees it
    HICON smallIcon_ = nullptr;  // likewise

    // Posted by OnInitDialog when the settings file could not be read.
    static constexpr UINT kTellUnreadable = WM_APP + 1;
    std::unique_ptr<CSettingIni> ini_;
    bool settingsRead_ = false;  // the file could be read (or was not there) when last asked
    SettingValues values_;
    // The three menu lists being edited, in step with the rows of their list boxes.
    ListPanel ratio_;
    ListPanel fixSize_;
    ListPanel scale_;
    bool reacting_ = false;
    dialog::ColorChooser colorChooser_;

    std::array<COLORREF, kSwatchCount> swatchColors_{};
    std::array<win32::Brush, kSwatchCount> swatchBrushes_;

    dialog::TabStrip tab_;
    std::array<dialog::Edit, kSwatchCount> colorEdits_;
    std::array<dialog::Static, kSwatchCount> swatches_;
    std::array<dialog::Button, 4> colorFlags_;
    dialog::Slider lineBold_;
    dialog::Slider keyStep_;
    dialog::Slider jpgQuality_;
    dialog::Static commandHelp_;
    dialog::Control pageFrame_;
    dialog::Control keyGroup_;
};

}  // namespace vistrel
