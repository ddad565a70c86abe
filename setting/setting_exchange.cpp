#include "setting/setting_exchange.h"

#include "setting/list_editor.h"
#include "setting/resources/resource_ids.h"

namespace vistrel {

namespace {
dialog::Binding Number(int id, int* value, NumberSpan span) {
    return dialog::Binding::Integer(id, value).WithRange(span.min, span.max);
}
constexpr int kRatioMax = LimitsOf(ListKind::kRatio).takeMax;
constexpr int kFixSizeMax = LimitsOf(ListKind::kFixSize).takeMax;
}  // namespace

dialog::ExchangeTable MakeSettingExchange(SettingValues& v) {
    using dialog::Binding;
    dialog::ExchangeTable table;
    table.Add(Binding::Text(IDC_SAVE_FOLDER, &v.saveFolder))
        .Add(Binding::Check(IDC_KIND_BMP, &v.kindBmp))
        .Add(Binding::Check(IDC_KIND_JPG, &v.kindJpg))
        .Add(Binding::Check(IDC_KIND_GIF, &v.kindGif))
        .Add(Binding::Check(IDC_KIND_PNG, &v.kindPng))
        .Add(Binding::Check(IDC_KIND_CLIPBOARD, &v.kindClipboard))
        .Add(Binding::Check(IDC_START_WITH_SYSTEM, &v.startWithSystem))
        .Add(Binding::Slider(IDC_LINE_BOLD, &v.lineBoldSlider))
        .Add(Binding::Integer(IDC_LINE_BOLD_NUMBER, &v.lineBold))
        .Add(Binding::Check(IDC_OFF_ON_SAVE, &v.offOnSave))
        .Add(Binding::Check(IDC_OFF_ON_DCLICK, &v.offOnDclick))
        .Add(Binding::Slider(IDC_KEY_STEP, &v.keyStepSlider))
        .Add(Binding::Integer(IDC_KEY_STEP_NUMBER, &v.keyStep))
        .Add(Binding::Slider(IDC_JPG_QUALITY, &v.jpgQualitySlider).WithRange(kJpgQualitySpan.min, kJpgQualitySpan.max))
        .Add(Binding::Check(IDC_JPG_PROGRESSIVE, &v.jpgProgressive))
        .Add(Binding::Check(IDC_GIF_INTERLACE, &v.gifInterlace))
        .Add(Binding::Check(IDC_PNG_INTERLACE, &v.pngInterlace))
        .Add(Number(IDC_JPG_QUALITY_NUMBER, &v.jpgQuality, kJpgQualitySpan))
        .Add(Binding::Check(IDC_STILL_IMAGE, &v.stillImage))
        .Add(Binding::ComboSelection(IDC_BMP_COLORS, &v.bmpColors))
        .Add(Binding::ComboSelection(IDC_JPG_COLORS, &v.jpgColors))
        .Add(Binding::ComboSelection(IDC_PNG_COLORS, &v.pngColors))
        .Add(Binding::Check(IDC_CURSOR, &v.cursor))
        .Add(Number(IDC_WIDTH, &v.width, kImageSideSpan))
        .Add(Number(IDC_HEIGHT, &v.height, kImageSideSpan))
        .Add(Number(IDC_SCALE, &v.scale, kScaleSpan))
        .Add(Binding::RadioGroup({IDC_SIZE_NORMAL, IDC_SIZE_FIXED, IDC_SIZE_SCALE}, &v.sizeMode))
        .Add(Binding::Check(IDC_LONG_SIDE, &v.longSide))
        .Add(Number(IDC_WAIT_TIME, &v.waitTime, kWaitTimeSpan))
        .Add(Binding::Check(IDC_OUTPUT_LOG, &v.outputLog))
        .Add(Binding::Integer(IDC_SCALE_ENTRY, &v.scaleEntry).WithRange(0, LimitsOf(ListKind::kScale).takeMax))
        .Add(Binding::ListSelection(IDC_SCALE_LIST, &v.scaleRow))
        .Add(Binding::Check(IDC_DCLICK_CAPTURE, &v.dclickCapture))
        .Add(Binding::Text(IDC_DIR_FORMAT, &v.dirFormat).WithMaxLength(30))
        .Add(Binding::Text(IDC_FILE_FORMAT, &v.fileFormat).WithMaxLength(30))
        .Add(Binding::Text(IDC_DIR_EXAMPLE, &v.dirExample))
        .Add(Binding::Text(IDC_FILE_EXAMPLE, &v.fileExample))
        .Add(Binding::ListSelection(IDC_FIX_SIZE_LIST, &v.fixSizeRow))
        // Both numbers are taken before either is checked. The list ranges cover every entry that the capture
        // program can store, so a stored entry never blocks a take.
        .AddRow({Binding::Integer(IDC_FIX_SIZE_H, &v.fixSizeWidth).WithRange(0, kFixSizeMax),
                 Binding::Integer(IDC_FIX_SIZE_V, &v.fixSizeHeight).WithRange(0, kFixSizeMax)})
        .Add(Binding::Text(IDC_FIX_SIZE_COMMENT, &v.fixSizeComment).WithMaxLength(20))
        .Add(Binding::Text(IDC_SCALE_COMMENT, &v.scaleComment).WithMaxLength(20))
        .Add(Binding::ListSelection(IDC_RATIO_LIST, &v.ratioRow))
        .Add(Binding::Integer(IDC_RATIO_H, &v.ratioH).WithRange(0, kRatioMax))
        .Add(Binding::Integer(IDC_RATIO_V, &v.ratioV).WithRange(0, kRatioMax))
        .Add(Binding::Text(IDC_RATIO_COMMENT, &v.ratioComment).WithMaxLength(20));
    return table;
}

}  // namespace vistrel
