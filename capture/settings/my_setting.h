// Every setting of the capture program, read from Vistrel.ini beside the executable.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "capture/settings/comma_list.h"
#include "capture/settings/profile_file.h"

namespace vistrel {

struct AccelKey {
    std::uint8_t key = 0;   // virtual-key code
    std::uint8_t virt = 0;  // ACCEL fVirt bits
};

// Order of the accelerator slots in MySetting::accel.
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

class MySetting {
public:
    // exeFolder: the executable's folder, ending with a backslash.
    explicit MySetting(std::wstring exeFolder);
    // The folder of the running executable.
    [[nodiscard]] static std::wstring ModuleFolder();

    bool Load();
    bool Init();
    bool SaveFileNo();
    // The selection of section "Before" and the ratio and fixed-size lists.
    bool SaveSelectSetting();
    // The selection of section "Before" alone.
    bool SaveBeforeArea();
    [[nodiscard]] AccelKey ReadAccelKey(const wchar_t* section, std::uint8_t defaultKey,
                                        std::uint8_t defaultVirt) const;

    [[nodiscard]] const std::wstring& iniPath() const { return ini_.path(); }
    [[nodiscard]] const std::wstring& exeFolder() const { return exeFolder_; }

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
    int imgWidth = 320, imgHeight = 240;
    int imgScale = 100;
    TextList ratioH, ratioV, ratioC;
    TextList fixSizeH, fixSizeV, fixSizeC;
    TextList scales, scaleC;
    int lineColor1 = 255, lineColor2 = 16711680;
    int lineBold = 0;
    int stillImageMode = 0;
    int cursorCaptureMode = 0;
    int savedOff = 0;        // SelModeOffFlag/Saved
    int dClickOff = 0;       // SelModeOffFlag/DClick
    int dClickCapture = 0;   // SelModeOffFlag/DClickCapture
    int waitTime = 350;
    int keyDown = 0;
    int outputLogFlag = 0;

private:
    void ReadAll();

    std::wstring exeFolder_;
    ProfileFile ini_;
    std::set<std::wstring> cutLists_;  // keys of the lists that were longer than kListLimit in the file
};

}  // namespace vistrel
