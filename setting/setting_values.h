// The values the settings dialog exchanges with its controls, one per exchanged control or radio group (the
// colour lists by item index: 0 is "32ビット"; check states 0 or 1). What a setting's value means, and its
// default, come from its row (setting/edited_settings.h) and the schema.
#pragma once

#include <string>

namespace vistrel {

// The numbers a number field accepts: its take, its held-number check and a stored value shown in it all use
// this one span, so a value the dialog shows never fails its own take.
struct NumberSpan {
    int min;
    int max;
    [[nodiscard]] constexpr int Clamp(int value) const { return value < min ? min : value > max ? max : value; }
};

inline constexpr NumberSpan kImageSideSpan{0, 9999};  // ImgWidth, ImgHeight
inline constexpr NumberSpan kScaleSpan{1, 999};       // ImgScale: the percentages of the scale list too
inline constexpr NumberSpan kWaitTimeSpan{0, 9999};   // WaitTime: 0 saves from the context menu at once
inline constexpr NumberSpan kJpgQualitySpan{1, 100};  // JpgQuality, slider and number

struct SettingValues {
    // The key fields as their hot-key controls hold them: HOTKEYF_* flags in the high byte, the virtual key in the
    // low byte; 0 for no key.
    int modeHotKey = 0;
    int modeWindowsKey = 0;  // MOD_WIN when the stored mode hotkey has the Windows key, which its field cannot show
    int openDirKey = 0;
    int saveKey = 0;
    int saveAllKey = 0;
    int bmpKey = 0;
    int bmpAllKey = 0;
    int jpgKey = 0;
    int jpgAllKey = 0;
    int gifKey = 0;
    int gifAllKey = 0;
    int pngKey = 0;
    int pngAllKey = 0;
    int copyKey = 0;
    int copyAllKey = 0;
    std::wstring saveFolder;
    int kindBmp = 0;
    int kindJpg = 0;
    int kindGif = 0;
    int kindPng = 0;
    int kindClipboard = 0;
    int startWithSystem = 0;
    int lineBoldSlider = 0;
    int lineBold = 0;
    int offOnSave = 0;
    int offOnDclick = 0;
    int keyStepSlider = 0;
    int keyStep = 0;
    int jpgQualitySlider = 0;
    int jpgProgressive = 0;
    int gifInterlace = 0;
    int pngInterlace = 0;
    int gifTrnsFlag = 0;
    int gifBackFlag = 0;
    int pngTrnsFlag = 0;
    int pngBackFlag = 0;
    int lineColor1 = 0;
    int lineColor2 = 0;
    int gifTrnsColor = 0;
    int gifBackColor = 0;
    int pngTrnsColor = 0;
    int pngBackColor = 0;
    int jpgQuality = 0;
    int stillImage = 0;
    int bmpColors = 0;
    int jpgColors = 0;
    int pngColors = 0;
    int cursor = 0;
    int width = 0;
    int height = 0;
    int scale = 0;
    int sizeMode = 0;  // 0 as captured, 1 given size, 2 given scale
    int longSide = 0;
    int waitTime = 0;
    int outputLog = 0;
    int scaleEntry = 0;
    int scaleRow = 0;
    int dclickCapture = 0;
    std::wstring dirFormat;
    std::wstring fileFormat;
    std::wstring dirExample;
    std::wstring fileExample;
    int fixSizeRow = 0;
    int fixSizeWidth = 0;
    int fixSizeHeight = 0;
    std::wstring fixSizeComment;
    std::wstring scaleComment;
    int ratioRow = 0;
    int ratioH = 0;
    int ratioV = 0;
    std::wstring ratioComment;

    friend bool operator==(const SettingValues&, const SettingValues&) = default;
};

}  // namespace vistrel
