/*
 * Builds the ordered table that moves values between the dialog's controls and one SettingValues
 * object. Most entries are bound through SettingBinding, which finds the row for a control id; the
 * startup box, the two name examples and the entry fields of the three lists are bound here by
 * hand to their members. The order of the calls is the order of a take, and a take that fails
 * leaves the fields after it with their earlier values, so moving an entry changes what survives a
 * failure.
 */
#include "setting/setting_exchange.h"

#include "setting/edited_settings.h"
#include "setting/list_editor.h"
#include "setting/resources/resource_ids.h"

namespace vistrel {

namespace {
// The upper ends come from the list editor's own limits, so the exchange and the editor cannot
// drift apart. LimitsOf must stay usable at compile time for this.
constexpr int kRatioMax = LimitsOf(ListKind::kRatio).takeMax;
constexpr int kFixSizeMax = LimitsOf(ListKind::kFixSize).takeMax;
}  // namespace

// The bindings keep pointers into v, so the object must stay at one address. Assigning a whole new
// SettingValues to it is fine, and the dialog does so: only the contents change, and the pointers
// still reach them.
dialog::ExchangeTable MakeSettingExchange(SettingValues& v) {
    using dialog::Binding;
    // A setting's control, bound as its row describes it.
    const auto setting = [&v](int id) { return SettingBinding(v, id); };
    // A slider and the number beside it are two entries, each taken and put on its own. Nothing in
    // the table makes them equal; that is left to the code that fills the values and to the
    // dialog's slider handler.
    dialog::ExchangeTable table;
    // The key fields first: no take fails on them, so a take that stops on a later field still keeps the keys.
    table.Add(setting(IDC_KEY_MODE))
        .Add(setting(IDC_KEY_OPEN_DIR))
        .Add(setting(IDC_KEY_SAVE))
        .Add(setting(IDC_KEY_SAVE_ALL))
        .Add(setting(IDC_KEY_BMP))
        .Add(setting(IDC_KEY_BMP_ALL))
        .Add(setting(IDC_KEY_JPG))
        .Add(setting(IDC_KEY_JPG_ALL))
        .Add(setting(IDC_KEY_GIF))
        .Add(setting(IDC_KEY_GIF_ALL))
        .Add(setting(IDC_KEY_PNG))
        .Add(setting(IDC_KEY_PNG_ALL))
        .Add(setting(IDC_KEY_COPY))
        .Add(setting(IDC_KEY_COPY_ALL))
        .Add(setting(IDC_SAVE_FOLDER))
        .Add(setting(IDC_KIND_BMP))
        .Add(setting(IDC_KIND_JPG))
        .Add(setting(IDC_KIND_GIF))
        .Add(setting(IDC_KIND_PNG))
        .Add(setting(IDC_KIND_CLIPBOARD))
        .Add(Binding::Check(IDC_START_WITH_SYSTEM, &v.startWithSystem))
        .Add(setting(IDC_LINE_BOLD))
        .Add(setting(IDC_LINE_BOLD_NUMBER))
        .Add(setting(IDC_OFF_ON_SAVE))
        .Add(setting(IDC_OFF_ON_DCLICK))
        .Add(setting(IDC_KEY_STEP))
        .Add(setting(IDC_KEY_STEP_NUMBER))
        .Add(setting(IDC_JPG_QUALITY))
        .Add(setting(IDC_JPG_PROGRESSIVE))
        .Add(setting(IDC_GIF_INTERLACE))
        .Add(setting(IDC_PNG_INTERLACE))
        .Add(setting(IDC_JPG_QUALITY_NUMBER))
        .Add(setting(IDC_STILL_IMAGE))
        .Add(setting(IDC_BMP_COLORS))
        .Add(setting(IDC_JPG_COLORS))
        .Add(setting(IDC_PNG_COLORS))
        .Add(setting(IDC_CURSOR))
        .Add(setting(IDC_WIDTH))
        .Add(setting(IDC_HEIGHT))
        .Add(setting(IDC_SCALE))
        .Add(setting(IDC_SIZE_NORMAL))
        .Add(setting(IDC_LONG_SIDE))
        .Add(setting(IDC_WAIT_TIME))
        .Add(setting(IDC_OUTPUT_LOG))
        .Add(Binding::Integer(IDC_SCALE_ENTRY, &v.scaleEntry).WithRange(0, LimitsOf(ListKind::kScale).takeMax))
        .Add(Binding::ListSelection(IDC_SCALE_LIST, &v.scaleRow))
        .Add(setting(IDC_DCLICK_CAPTURE))
        .Add(setting(IDC_DIR_FORMAT))
        .Add(setting(IDC_FILE_FORMAT))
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
        .Add(Binding::Text(IDC_RATIO_COMMENT, &v.ratioComment).WithMaxLength(20))
        .Add(setting(IDC_GIF_TRNS_FLAG))
        .Add(setting(IDC_GIF_BACK_FLAG))
        .Add(setting(IDC_PNG_TRNS_FLAG))
        .Add(setting(IDC_PNG_BACK_FLAG))
        .Add(setting(IDC_LINE_COLOR1))
        .Add(setting(IDC_LINE_COLOR2))
        .Add(setting(IDC_GIF_TRNS_COLOR))
        .Add(setting(IDC_GIF_BACK_COLOR))
        .Add(setting(IDC_PNG_TRNS_COLOR))
        .Add(setting(IDC_PNG_BACK_COLOR));
    // No control has been touched yet: values move only when the dialog runs a take or a put.
    return table;
}

}  // namespace vistrel
