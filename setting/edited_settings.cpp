/*
 * Describes in one constant table how settings-file entries, dialog controls and members of
 * SettingValues belong together. Small builder functions fill the rows for the common kinds of
 * control, and the lookups search the table by control ID or by position among the key fields.
 * SettingBinding turns a row into the dialog binding that connects a control with its member in a
 * given SettingValues. The order of the key rows matters, because it numbers the key fields.
 */
#include "setting/edited_settings.h"

#include <algorithm>
#include <stdexcept>

#include "setting/resources/resource_ids.h"

namespace vistrel {

namespace {

using V = SettingValues;
constexpr wchar_t kImg[] = L"ImgSetting";
constexpr wchar_t kDir[] = L"SaveDir";

// The member for integers stays null and `text` is set instead, so code that walks the rows must
// look at `shown` before it uses either pointer. A maxChars of 0 means that SettingBinding sets no
// length limit.
constexpr EditedSetting Text(const wchar_t* key, int control, std::wstring V::*text, int maxChars = 0) {
    return {kDir, key, Shown::kText, {control}, nullptr, text, nullptr, 0, std::nullopt, OnRestore::kDefault, maxChars};
}
constexpr EditedSetting Switch(const wchar_t* section, const wchar_t* key, int control, int V::*value) {
    return {section, key, Shown::kSwitch, {control}, value};
}
// The rows made here share the one entry File/Kind. Each has its own bit of that number and its
// own member, so a row stands for a part of the stored value and must not be taken for the whole.
constexpr EditedSetting KindBit(int bit, int control, int V::*value, OnRestore restore = OnRestore::kDefault) {
    return {L"File", L"Kind", Shown::kBit, {control}, value, nullptr, nullptr, bit, std::nullopt, restore};
}
// The values are given by position: the 0 is maxChars and the final true belongs to the member
// after it. A member inserted into EditedSetting before these would shift them.
constexpr EditedSetting HeldNumber(const wchar_t* section, const wchar_t* key, int control, int V::*value,
                                   NumberSpan span, OnRestore restore) {
    return {section, key, Shown::kNumber, {control}, value, nullptr, nullptr, 0, span, restore, 0, true};
}
// The order of the two controls has a meaning: SettingBinding ties the first to `value` and any
// other to `mirror`. A span, when given, limits both; without one neither gets a range from here.
constexpr EditedSetting Slider(const wchar_t* section, const wchar_t* key, int slider, int number, int V::*value,
                               int V::*mirror, std::optional<NumberSpan> span = std::nullopt) {
    return {section, key, Shown::kSlider, {slider, number}, value, nullptr, mirror, 0, span};
}
constexpr EditedSetting ColorFlag(const wchar_t* key, int control, int V::*value) {
    return {kImg, key, Shown::kCheckState, {control}, value};
}
// The edit field comes before the swatch. EditedSettingOf finds the row by either ID.
constexpr EditedSetting Color(const wchar_t* section, const wchar_t* key, int edit, int swatch, int V::*value) {
    return {section, key, Shown::kColor, {edit, swatch}, value};
}
// The key takes two file entries, `key` and `idx`, and the Windows key has a member of its own,
// since `value` alone goes to the hot-key control. Designated initialisers leave the members not
// named at their defaults.
constexpr EditedSetting ModeHotKey(int control, unsigned nameId, int V::*value, int V::*windowsKey) {
    return {.section = L"HotKey_Change",
            .key = L"key",
            .shown = Shown::kHotKey,
            .controls = {control},
            .value = value,
            .modifierKey = L"idx",
            .hidden = windowsKey,
            .nameId = nameId};
}
// Unlike the mode key, these rows keep the modifiers under `virt` and have no member for the
// Windows key.
constexpr EditedSetting AccelKey(const wchar_t* section, int control, unsigned nameId, int V::*value) {
    return {.section = section,
            .key = L"key",
            .shown = Shown::kAccelKey,
            .controls = {control},
            .value = value,
            .modifierKey = L"virt",
            .nameId = nameId};
}
constexpr EditedSetting ColorDepth(const wchar_t* key, int control, int V::*value) {
    return {kImg, key, Shown::kColorDepth, {control}, value};
}

// The key rows' order defines the field numbers: 0 is the mode key, 1 open folder, 2 save, 3 save
// all. Moving one renumbers the fields for KeyFieldValues and KeyFieldAt alike. Several rows may
// name the same file entry: ImgSaveSizeMode is split between the radio buttons and the long-side
// bit, and Kind among five check boxes.
const EditedSetting kRows[] = {
    ModeHotKey(IDC_KEY_MODE, IDS_KEY_FIELD_MODE, &V::modeHotKey, &V::modeWindowsKey),
    AccelKey(L"AccelKey_OpenDir", IDC_KEY_OPEN_DIR, IDS_KEY_FIELD_OPEN_DIR, &V::openDirKey),
    AccelKey(L"AccelKey_Save", IDC_KEY_SAVE, IDS_KEY_FIELD_SAVE, &V::saveKey),
    AccelKey(L"AccelKey_SaveAll", IDC_KEY_SAVE_ALL, IDS_KEY_FIELD_SAVE_ALL, &V::saveAllKey),
    AccelKey(L"AccelKey_Bmp", IDC_KEY_BMP, IDS_KEY_FIELD_BMP, &V::bmpKey),
    AccelKey(L"AccelKey_BmpAll", IDC_KEY_BMP_ALL, IDS_KEY_FIELD_BMP_ALL, &V::bmpAllKey),
    AccelKey(L"AccelKey_Jpg", IDC_KEY_JPG, IDS_KEY_FIELD_JPG, &V::jpgKey),
    AccelKey(L"AccelKey_JpgAll", IDC_KEY_JPG_ALL, IDS_KEY_FIELD_JPG_ALL, &V::jpgAllKey),
    AccelKey(L"AccelKey_Gif", IDC_KEY_GIF, IDS_KEY_FIELD_GIF, &V::gifKey),
    AccelKey(L"AccelKey_GifAll", IDC_KEY_GIF_ALL, IDS_KEY_FIELD_GIF_ALL, &V::gifAllKey),
    AccelKey(L"AccelKey_Png", IDC_KEY_PNG, IDS_KEY_FIELD_PNG, &V::pngKey),
    AccelKey(L"AccelKey_PngAll", IDC_KEY_PNG_ALL, IDS_KEY_FIELD_PNG_ALL, &V::pngAllKey),
    AccelKey(L"AccelKey_Copy", IDC_KEY_COPY, IDS_KEY_FIELD_COPY, &V::copyKey),
    AccelKey(L"AccelKey_CopyAll", IDC_KEY_COPY_ALL, IDS_KEY_FIELD_COPY_ALL, &V::copyAllKey),
    ColorDepth(L"BmpColorCount", IDC_BMP_COLORS, &V::bmpColors),
    ColorDepth(L"JpgColorCount", IDC_JPG_COLORS, &V::jpgColors),
    Slider(kImg, L"JpgQuality", IDC_JPG_QUALITY, IDC_JPG_QUALITY_NUMBER, &V::jpgQualitySlider, &V::jpgQuality,
           kJpgQualitySpan),
    Switch(kImg, L"JpgProgression", IDC_JPG_PROGRESSIVE, &V::jpgProgressive),
    Switch(kImg, L"GifInterlacing", IDC_GIF_INTERLACE, &V::gifInterlace),
    ColorFlag(L"GifTrnsColorFlag", IDC_GIF_TRNS_FLAG, &V::gifTrnsFlag),
    ColorFlag(L"GifBackColorFlag", IDC_GIF_BACK_FLAG, &V::gifBackFlag),
    Color(kImg, L"GifTrnsColor", IDC_GIF_TRNS_COLOR, IDC_GIF_TRNS_SWATCH, &V::gifTrnsColor),
    Color(kImg, L"GifBackColor", IDC_GIF_BACK_COLOR, IDC_GIF_BACK_SWATCH, &V::gifBackColor),
    ColorDepth(L"PngColorCount", IDC_PNG_COLORS, &V::pngColors),
    Switch(kImg, L"PngInterlacing", IDC_PNG_INTERLACE, &V::pngInterlace),
    ColorFlag(L"PngTrnsColorFlag", IDC_PNG_TRNS_FLAG, &V::pngTrnsFlag),
    ColorFlag(L"PngBackColorFlag", IDC_PNG_BACK_FLAG, &V::pngBackFlag),
    Color(kImg, L"PngTrnsColor", IDC_PNG_TRNS_COLOR, IDC_PNG_TRNS_SWATCH, &V::pngTrnsColor),
    Color(kImg, L"PngBackColor", IDC_PNG_BACK_COLOR, IDC_PNG_BACK_SWATCH, &V::pngBackColor),
    // The size group keeps what was last loaded or applied.
    {kImg,
     L"ImgSaveSizeMode",
     Shown::kSizeRadio,
     {IDC_SIZE_NORMAL, IDC_SIZE_FIXED, IDC_SIZE_SCALE},
     &V::sizeMode,
     nullptr,
     nullptr,
     0,
     std::nullopt,
     OnRestore::kLastSaved},
    {kImg,
     L"ImgSaveSizeMode",
     Shown::kBit,
     {IDC_LONG_SIDE},
     &V::longSide,
     nullptr,
     nullptr,
     size_mode_bit::kLongSide,
     std::nullopt,
     OnRestore::kLastSaved},
    HeldNumber(kImg, L"ImgScale", IDC_SCALE, &V::scale, kScaleSpan, OnRestore::kLastSaved),
    HeldNumber(kImg, L"ImgWidth", IDC_WIDTH, &V::width, kImageSideSpan, OnRestore::kLastSaved),
    HeldNumber(kImg, L"ImgHeight", IDC_HEIGHT, &V::height, kImageSideSpan, OnRestore::kLastSaved),
    Text(L"path", IDC_SAVE_FOLDER, &V::saveFolder),
    Text(L"DirFormat", IDC_DIR_FORMAT, &V::dirFormat, 30),
    Text(L"FileFormat", IDC_FILE_FORMAT, &V::fileFormat, 30),
    KindBit(kind_bit::kBmp, IDC_KIND_BMP, &V::kindBmp),
    KindBit(kind_bit::kJpg, IDC_KIND_JPG, &V::kindJpg),
    KindBit(kind_bit::kGif, IDC_KIND_GIF, &V::kindGif),
    KindBit(kind_bit::kPng, IDC_KIND_PNG, &V::kindPng),
    KindBit(kind_bit::kClipboard, IDC_KIND_CLIPBOARD, &V::kindClipboard, OnRestore::kAsShown),
    Color(L"Screen", L"LineColor1", IDC_LINE_COLOR1, IDC_LINE_COLOR1_SWATCH, &V::lineColor1),
    Color(L"Screen", L"LineColor2", IDC_LINE_COLOR2, IDC_LINE_COLOR2_SWATCH, &V::lineColor2),
    Slider(L"Screen", L"LineBold", IDC_LINE_BOLD, IDC_LINE_BOLD_NUMBER, &V::lineBoldSlider, &V::lineBold),
    {L"Screen", L"StillImageMode", Shown::kCheckState, {IDC_STILL_IMAGE}, &V::stillImage},
    Switch(L"Screen", L"CursorCaptureMode", IDC_CURSOR, &V::cursor),
    Switch(L"SelModeOffFlag", L"Saved", IDC_OFF_ON_SAVE, &V::offOnSave),
    Switch(L"SelModeOffFlag", L"DClick", IDC_OFF_ON_DCLICK, &V::offOnDclick),
    Switch(L"SelModeOffFlag", L"DClickCapture", IDC_DCLICK_CAPTURE, &V::dclickCapture),
    Slider(L"MoveDistance", L"KeyDown", IDC_KEY_STEP, IDC_KEY_STEP_NUMBER, &V::keyStepSlider, &V::keyStep),
    HeldNumber(L"RightMenu", L"WaitTime", IDC_WAIT_TIME, &V::waitTime, kWaitTimeSpan, OnRestore::kDefault),
    Switch(L"LogFile", L"OutputLogFlag", IDC_OUTPUT_LOG, &V::outputLog),
};

}  // namespace

std::span<const EditedSetting> EditedSettings() {
    return kRows;
}

// Looks through all controls of each row, so the number beside a slider leads to the slider's row.
// Labels and group frames have no row; asking for one is a programming error and throws.
const EditedSetting& EditedSettingOf(int control) {
    for (const EditedSetting& row : kRows) {
        if (std::find(row.controls.begin(), row.controls.end(), control) != row.controls.end()) return row;
    }
    throw std::logic_error("no edited setting for the control");
}

// Position i in the result belongs to KeyFieldAt(i), because both walk the same table with the
// same test. An index found by checking these values can therefore be turned back into its row.
// The Windows key of the mode key is a separate member and is not included.
std::vector<std::uint16_t> KeyFieldValues(const SettingValues& v) {
    std::vector<std::uint16_t> values;
    for (const EditedSetting& row : kRows) {
        if (IsKeyField(row)) values.push_back(static_cast<std::uint16_t>(v.*row.value));
    }
    return values;
}

const EditedSetting& KeyFieldAt(std::size_t field) {
    for (const EditedSetting& row : kRows) {
        // The countdown runs only for key rows, because && skips it for the others. For field 2
        // the mode key lowers it to 1, open folder to 0, and the save row then matches. A number
        // past the last key field runs out of rows and throws.
        if (IsKeyField(row) && field-- == 0) return row;
    }
    throw std::out_of_range("no such key field");
}

// The binding is given the address of a member of `v`, so `v` must stay alive and in place as long
// as the binding is used.
dialog::Binding SettingBinding(SettingValues& v, int control) {
    using dialog::Binding;
    const EditedSetting& row = EditedSettingOf(control);
    // Rows without a span, such as the line width, pass through unchanged.
    const auto ranged = [&](Binding b) { return row.span ? b.WithRange(row.span->min, row.span->max) : b; };
    switch (row.shown) {
        case Shown::kText: {
            Binding b = Binding::Text(control, &(v.*row.text));
            return row.maxChars > 0 ? b.WithMaxLength(row.maxChars) : b;
        }
        case Shown::kNumber: return ranged(Binding::Integer(control, &(v.*row.value)));
        case Shown::kColor: return Binding::Integer(control, &(v.*row.value));
        case Shown::kSlider:
            // Slider and number write to different members, so moving one does not by itself
            // change the other's value.
            return control == row.controls[0] ? ranged(Binding::Slider(control, &(v.*row.value)))
                                              : ranged(Binding::Integer(control, &(v.*row.mirror)));
        case Shown::kSizeRadio:
            // The group is built from the whole row, so any of its three buttons gives the same
            // binding. The order of the buttons in the row decides which one stands for which
            // value.
            return Binding::RadioGroup({row.controls[0], row.controls[1], row.controls[2]}, &(v.*row.value));
        case Shown::kColorDepth: return Binding::ComboSelection(control, &(v.*row.value));
        case Shown::kHotKey:
        case Shown::kAccelKey: return Binding::HotKey(control, &(v.*row.value));
        case Shown::kSwitch:
        case Shown::kCheckState:
        // The three check-box kinds leave the switch for the shared return below. A new Shown
        // value without a case would end up there as well and be bound as a check box through
        // `value`, which is null in text rows.
        case Shown::kBit: break;
    }
    return Binding::Check(control, &(v.*row.value));
}

}  // namespace vistrel
