// Every value of the settings file, as the file holds it. Both programs read and
// write through this form; what each program makes of a value is its own affair.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "settings/comma_list.h"

namespace vistrel {

struct AccelKey {
    std::uint8_t key = 0;   // virtual-key code
    std::uint8_t virt = 0;  // ACCEL fVirt bits
};

// The accelerator slots in the order of the capture program's table. The two
// window-stepping slots are read from one section with different defaults.
enum AccelSlot : int {
    kAccelOpenDir,
    kAccelWinSelPrev,
    kAccelWinSelNext,
    kAccelSave,
    kAccelSaveAll,
    kAccelBmp,
    kAccelBmpAll,
    kAccelJpg,
    kAccelJpgAll,
    kAccelGif,
    kAccelGifAll,
    kAccelPng,
    kAccelPngAll,
    kAccelCopy,
    kAccelCopyAll,
    kAccelCount
};

struct EncoderOptions {
    int bmpColorCount = 0;
    int jpgColorCount = 0;
    int jpgQuality = 0;
    int jpgProgression = 0;
    int gifInterlacing = 0;
    int gifTrnsColorFlag = 0;
    int gifBackColorFlag = 0;
    int gifTrnsColor = 0;
    int gifBackColor = 0;
    int pngColorCount = 0;
    int pngInterlacing = 0;
    int pngTrnsColorFlag = 0;
    int pngBackColorFlag = 0;
    int pngTrnsColor = 0;
    int pngBackColor = 0;
};

// The bits of "File"/"Kind": the outputs of a save.
namespace kind_bit {
inline constexpr int kBmp = 0x1, kJpg = 0x10, kGif = 0x100, kPng = 0x1000, kClipboard = 0x10000;
}
// The bits of "ImgSetting"/"ImgSaveSizeMode". A given size wins over a given scale when both are set; the long
// side counts only with a given size.
namespace size_mode_bit {
inline constexpr int kFixedSize = 0x1, kScale = 0x2, kLongSide = 0x10;
}

// A switch of the settings file ("StillImageMode", "CursorCaptureMode", "Saved" ...) is on when it holds
// exactly 1; any other value is off.
[[nodiscard]] constexpr bool SwitchOn(int value) {
    return value == 1;
}

// The three groups of lists whose entries belong together by position.
enum class ListGroup { kNone, kRatio, kFixSize, kScale };

struct StoredSettings {
    std::uint8_t hotKey = 0;
    std::uint8_t hotKeyModifiers = 0;  // RegisterHotKey MOD_ bits
    std::array<AccelKey, kAccelCount> accel{};
    EncoderOptions encoder;
    std::wstring imageFolder;
    std::wstring dirFormat;
    std::wstring fileFormat;
    int kind = 0;
    int nowFileNo = 0;
    int beforeLeft = 0, beforeTop = 0, beforeWidth = 0, beforeHeight = 0;
    int sizeMode = 0;
    int imgWidth = 0, imgHeight = 0;
    int imgScale = 0;
    TextList ratioH, ratioV, ratioC;
    TextList fixSizeH, fixSizeV, fixSizeC;
    TextList scales, scaleC;
    int lineColor1 = 0, lineColor2 = 0;
    int lineBold = 0;
    int stillImageMode = 0;
    int cursorCaptureMode = 0;
    int savedOff = 0;       // SelModeOffFlag/Saved
    int dClickOff = 0;      // SelModeOffFlag/DClick
    int dClickCapture = 0;  // SelModeOffFlag/DClickCapture
    int waitTime = 0;
    int keyDown = 0;
    int outputLogFlag = 0;

    // Keys of the lists that the file held longer than the reader keeps. Such a
    // list must never be written back: it would lose its tail.
    std::set<std::wstring> cutLists;

    [[nodiscard]] bool GroupWhole(ListGroup group) const;
};

}  // namespace vistrel
