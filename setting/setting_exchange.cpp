#include "setting/setting_exchange.h"

#include "setting/resources/resource_ids.h"

namespace setting {

dialog::ExchangeTable make_setting_exchange(SettingValues& v) {
    using dialog::Binding;
    dialog::ExchangeTable table;
    table.add(Binding::text(IDC_SAVE_FOLDER, &v.save_folder))
        .add(Binding::check(IDC_KIND_BMP, &v.kind_bmp))
        .add(Binding::check(IDC_KIND_JPG, &v.kind_jpg))
        .add(Binding::check(IDC_KIND_GIF, &v.kind_gif))
        .add(Binding::check(IDC_KIND_PNG, &v.kind_png))
        .add(Binding::check(IDC_KIND_CLIPBOARD, &v.kind_clipboard))
        .add(Binding::check(IDC_START_WITH_SYSTEM, &v.start_with_system))
        .add(Binding::slider(IDC_LINE_BOLD, &v.line_bold_slider))
        .add(Binding::integer(IDC_LINE_BOLD_NUMBER, &v.line_bold))
        .add(Binding::check(IDC_OFF_ON_SAVE, &v.off_on_save))
        .add(Binding::check(IDC_OFF_ON_DCLICK, &v.off_on_dclick))
        .add(Binding::slider(IDC_KEY_STEP, &v.key_step_slider))
        .add(Binding::integer(IDC_KEY_STEP_NUMBER, &v.key_step))
        .add(Binding::slider(IDC_JPG_QUALITY, &v.jpg_quality_slider).range(1, 100))
        .add(Binding::check(IDC_JPG_PROGRESSIVE, &v.jpg_progressive))
        .add(Binding::check(IDC_GIF_INTERLACE, &v.gif_interlace))
        .add(Binding::check(IDC_PNG_INTERLACE, &v.png_interlace))
        .add(Binding::integer(IDC_JPG_QUALITY_NUMBER, &v.jpg_quality).range(1, 100))
        .add(Binding::check(IDC_STILL_IMAGE, &v.still_image))
        .add(Binding::combo_selection(IDC_BMP_COLORS, &v.bmp_colors))
        .add(Binding::combo_selection(IDC_JPG_COLORS, &v.jpg_colors))
        .add(Binding::combo_selection(IDC_PNG_COLORS, &v.png_colors))
        .add(Binding::check(IDC_CURSOR, &v.cursor))
        .add(Binding::integer(IDC_WIDTH, &v.width).range(0, 9999))
        .add(Binding::integer(IDC_HEIGHT, &v.height).range(0, 9999))
        .add(Binding::integer(IDC_SCALE, &v.scale).range(1, 1000))
        .add(Binding::radio_group({IDC_SIZE_NORMAL, IDC_SIZE_FIXED, IDC_SIZE_SCALE}, &v.size_mode))
        .add(Binding::check(IDC_LONG_SIDE, &v.long_side))
        .add(Binding::integer(IDC_WAIT_TIME, &v.wait_time).range(0, 9999))
        .add(Binding::check(IDC_OUTPUT_LOG, &v.output_log))
        .add(Binding::integer(IDC_SCALE_ENTRY, &v.scale_entry).range(0, 1000))
        .add(Binding::list_selection(IDC_SCALE_LIST, &v.scale_row))
        .add(Binding::check(IDC_DCLICK_CAPTURE, &v.dclick_capture))
        .add(Binding::text(IDC_DIR_FORMAT, &v.dir_format).max_length(30))
        .add(Binding::text(IDC_FILE_FORMAT, &v.file_format).max_length(30))
        .add(Binding::text(IDC_DIR_EXAMPLE, &v.dir_example))
        .add(Binding::text(IDC_FILE_EXAMPLE, &v.file_example))
        .add(Binding::list_selection(IDC_FIX_SIZE_LIST, &v.fix_size_row))
        // Both numbers are taken before either is checked.
        .add_row({Binding::integer(IDC_FIX_SIZE_H, &v.fix_size_width).range(0, 10000),
                  Binding::integer(IDC_FIX_SIZE_V, &v.fix_size_height).range(0, 10000)})
        .add(Binding::text(IDC_FIX_SIZE_COMMENT, &v.fix_size_comment).max_length(20))
        .add(Binding::text(IDC_SCALE_COMMENT, &v.scale_comment).max_length(20))
        .add(Binding::list_selection(IDC_RATIO_LIST, &v.ratio_row))
        .add(Binding::integer(IDC_RATIO_H, &v.ratio_h).range(0, 9999))
        .add(Binding::integer(IDC_RATIO_V, &v.ratio_v).range(0, 9999))
        .add(Binding::text(IDC_RATIO_COMMENT, &v.ratio_comment).max_length(20));
    return table;
}

}  // namespace setting
