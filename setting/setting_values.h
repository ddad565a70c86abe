// The values the settings dialog exchanges with its controls, one per exchanged control or radio group.
// Until the dialog fills them from the settings file they hold the settings' defaults (the colour lists by
// item index: 0 is "32ビット"; check states 0 or 1).
#pragma once

#include <string>

namespace setting {

struct SettingValues {
    std::wstring save_folder;
    int kind_bmp = 0;
    int kind_jpg = 1;
    int kind_gif = 0;
    int kind_png = 0;
    int kind_clipboard = 0;
    int start_with_system = 0;
    int line_bold_slider = 3;
    int line_bold = 3;
    int off_on_save = 0;
    int off_on_dclick = 0;
    int key_step_slider = 1;
    int key_step = 1;
    int jpg_quality_slider = 100;
    int jpg_progressive = 0;
    int gif_interlace = 0;
    int png_interlace = 0;
    int jpg_quality = 100;
    int still_image = 0;
    int bmp_colors = 0;
    int jpg_colors = 0;
    int png_colors = 0;
    int cursor = 0;
    int width = 320;
    int height = 240;
    int scale = 100;
    int size_mode = 0;  // 0 as captured, 1 given size, 2 given scale
    int long_side = 0;
    int wait_time = 350;
    int output_log = 0;
    int scale_entry = 0;
    int scale_row = 0;
    int dclick_capture = 0;
    std::wstring dir_format = L"%Y-%m-%d";
    std::wstring file_format = L"%n4";
    std::wstring dir_example;
    std::wstring file_example;
    int fix_size_row = 0;
    int fix_size_width = 0;
    int fix_size_height = 0;
    std::wstring fix_size_comment;
    std::wstring scale_comment;
    int ratio_row = 0;
    int ratio_h = 0;
    int ratio_v = 0;
    std::wstring ratio_comment;
};

}  // namespace setting
