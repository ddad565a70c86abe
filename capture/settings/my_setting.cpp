#include "capture/settings/my_setting.h"

#include <windows.h>
#include <shlobj.h>

#include "capture/settings/setting_rules.h"

namespace vistrel {

namespace {

constexpr std::size_t kTextChars = 260;

struct AccelSection {
    const wchar_t* name;
    std::uint8_t key;
    std::uint8_t virt;
};

// In the order of MySetting::accel.
constexpr AccelSection kAccelSections[kAccelCount] = {
    {L"AccelKey_OpenDir", 'D', 9}, {L"AccelKey_WinSel", VK_TAB, 5}, {L"AccelKey_WinSel", VK_TAB, 1},
    {L"AccelKey_Save", 'S', 9},    {L"AccelKey_SaveAll", 'S', 13},  {L"AccelKey_Bmp", 'B', 9},
    {L"AccelKey_BmpAll", 'B', 13}, {L"AccelKey_Jpg", 'J', 9},       {L"AccelKey_JpgAll", 'J', 13},
    {L"AccelKey_Gif", 'G', 9},     {L"AccelKey_GifAll", 'G', 13},   {L"AccelKey_Png", 'P', 9},
    {L"AccelKey_PngAll", 'P', 13}, {L"AccelKey_Copy", 'C', 9},      {L"AccelKey_CopyAll", 'C', 13},
};

constexpr wchar_t kImg[] = L"ImgSetting";

std::wstring DocumentsFolder() {
    wchar_t buffer[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, buffer, CSIDL_PERSONAL, FALSE)) return {};
    return buffer;
}

}  // namespace

MySetting::MySetting(std::wstring exeFolder)
    : exeFolder_(std::move(exeFolder)), ini_(exeFolder_ + L"Vistrel.ini") {}

std::wstring MySetting::ModuleFolder() {
    // A path longer than the buffer comes back cut: grow the buffer until it fits.
    std::wstring folder(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, folder.data(), static_cast<DWORD>(folder.size()));
        if (n < folder.size()) {
            folder.resize(n);
            break;
        }
        if (folder.size() >= 32768) {
            folder.clear();
            break;
        }
        folder.resize(folder.size() * 2);
    }
    const auto slash = folder.find_last_of(L"\\/");
    folder.resize(slash == std::wstring::npos ? 0 : slash + 1);
    return folder;
}

bool MySetting::Init() {
    try {
        hotKey = 0;
        hotKeyModifiers = 0;
        accel = {};
        encoder = {};
        imageFolder.clear();
        dirFormat.clear();
        fileFormat.clear();
        kind = nowFileNo = 0;
        beforeLeft = beforeTop = beforeWidth = beforeHeight = 0;
        sizeMode = 0;
        imgScale = 100;
        imgWidth = 320;
        imgHeight = 240;
        for (TextList* list : {&ratioH, &ratioV, &ratioC, &fixSizeH, &fixSizeV, &fixSizeC, &scales, &scaleC})
            list->clear();
        lineColor1 = 255;
        lineColor2 = 16711680;
        lineBold = stillImageMode = cursorCaptureMode = 0;
        savedOff = dClickOff = dClickCapture = 0;
        waitTime = 350;
        keyDown = outputLogFlag = 0;
        return true;
    } catch (...) {
        return false;
    }
}

bool MySetting::Load() {
    if (!Init()) return false;
    try {
        ReadAll();
        return true;
    } catch (...) {
        return false;
    }
}

void MySetting::ReadAll() {
    hotKeyModifiers = static_cast<std::uint8_t>(ini_.ReadInt(L"HotKey_Change", L"idx", 6));
    hotKey = ini_.ReadKey(L"HotKey_Change", L"key", 'E');

    for (int i = 0; i < kAccelCount; ++i)
        accel[i] = ReadAccelKey(kAccelSections[i].name, kAccelSections[i].key, kAccelSections[i].virt);

    EncoderOptions& e = encoder;
    e.bmpColorCount = ini_.ReadInt(kImg, L"BmpColorCount", 32);
    e.jpgColorCount = ini_.ReadInt(kImg, L"JpgColorCount", 32);
    e.jpgQuality = ini_.ReadInt(kImg, L"JpgQuality", 100);
    e.jpgProgression = ini_.ReadInt(kImg, L"JpgProgression", 0);
    e.gifInterlacing = ini_.ReadInt(kImg, L"GifInterlacing", 0);
    e.gifTrnsColorFlag = ini_.ReadInt(kImg, L"GifTrnsColorFlag", 0);
    e.gifBackColorFlag = ini_.ReadInt(kImg, L"GifBackColorFlag", 0);
    e.gifTrnsColor = ini_.ReadInt(kImg, L"GifTrnsColor", 16777215);
    e.gifBackColor = ini_.ReadInt(kImg, L"GifBackColor", 16777215);
    e.pngColorCount = ini_.ReadInt(kImg, L"PngColorCount", 32);
    e.pngInterlacing = ini_.ReadInt(kImg, L"PngInterlacing", 0);
    e.pngTrnsColorFlag = ini_.ReadInt(kImg, L"PngTrnsColorFlag", 0);
    e.pngBackColorFlag = ini_.ReadInt(kImg, L"PngBackColorFlag", 0);
    e.pngTrnsColor = ini_.ReadInt(kImg, L"PngTrnsColor", 16777215);
    e.pngBackColor = ini_.ReadInt(kImg, L"PngBackColor", 16777215);

    beforeLeft = ini_.ReadInt(L"Before", L"PosX", 0);
    beforeTop = ini_.ReadInt(L"Before", L"PosY", 0);
    beforeWidth = ini_.ReadInt(L"Before", L"SizeH", 0);
    beforeHeight = ini_.ReadInt(L"Before", L"SizeV", 0);

    sizeMode = ini_.ReadInt(kImg, L"ImgSaveSizeMode", 0);
    imgScale = ini_.ReadInt(kImg, L"ImgScale", 100);
    imgWidth = ini_.ReadInt(kImg, L"ImgWidth", 320);
    imgHeight = ini_.ReadInt(kImg, L"ImgHeight", 240);

    cutLists_.clear();
    auto list = [&](const wchar_t* key, const wchar_t* fallback) {
        // One character more than is kept tells a list that was cut.
        std::wstring text = ini_.ReadText(kImg, key, fallback, kListLimit + 2);
        if (text.size() > kListLimit) {
            text.resize(kListLimit);
            cutLists_.insert(key);
        }
        return SplitComma(text);
    };
    ratioH = list(L"SelectRatioDatasH", L"1,3,4,89,127,100,148");
    ratioV = list(L"SelectRatioDatasV", L"1,4,3,127,89,148,100");
    ratioC = list(L"SelectRatioDatasC",
                  L"正方形,カメラ比率(縦),カメラ比率(横),写真比率(縦),写真比率(横),ハガキ比率(縦),ハガキ比率(横)");
    CompleteComments(ratioC, ratioH.size());
    fixSizeH = list(L"SaveFixSizeDatasH", L"640,480,320");
    fixSizeV = list(L"SaveFixSizeDatasV", L"480,320,240");
    fixSizeC = list(L"SaveFixSizeDatasC", L",,");
    CompleteComments(fixSizeC, fixSizeH.size());
    scales = list(L"SaveScaleDatas", L"20,40,60,80,100,120,140,160,180,200");
    scaleC = list(L"SaveScaleDatasC", L",,,,,,,,,");
    CompleteComments(scaleC, scales.size());

    kind = AdjustKind(ini_.ReadInt(L"File", L"Kind", 16));

    lineColor1 = AdjustLineColor(ini_.ReadInt(L"Screen", L"LineColor1", 255));
    lineColor2 = AdjustLineColor(ini_.ReadInt(L"Screen", L"LineColor2", 16711680));
    lineBold = ClampLineBold(ini_.ReadInt(L"Screen", L"LineBold", 3));
    stillImageMode = ini_.ReadInt(L"Screen", L"StillImageMode", 0);
    cursorCaptureMode = ini_.ReadInt(L"Screen", L"CursorCaptureMode", 0);

    savedOff = ini_.ReadInt(L"SelModeOffFlag", L"Saved", 0);
    dClickOff = ini_.ReadInt(L"SelModeOffFlag", L"DClick", 0);
    dClickCapture = ini_.ReadInt(L"SelModeOffFlag", L"DClickCapture", 0);

    keyDown = ini_.ReadInt(L"MoveDistance", L"KeyDown", 1);
    nowFileNo = ini_.ReadInt(L"SaveDir", L"NowFileNo", 0);
    waitTime = ini_.ReadInt(L"RightMenu", L"WaitTime", 350);

    imageFolder = ini_.ReadText(L"SaveDir", L"path", DefaultImageFolder(DocumentsFolder()), kTextChars);
    dirFormat = ini_.ReadText(L"SaveDir", L"DirFormat", L"%Y-%m-%d", kTextChars);
    fileFormat = ini_.ReadText(L"SaveDir", L"FileFormat", L"%n4", kTextChars);

    outputLogFlag = ini_.ReadInt(L"LogFile", L"OutputLogFlag", 0);
}

AccelKey MySetting::ReadAccelKey(const wchar_t* section, std::uint8_t defaultKey, std::uint8_t defaultVirt) const {
    return {ini_.ReadKey(section, L"key", defaultKey),
            static_cast<std::uint8_t>(ini_.ReadInt(section, L"virt", defaultVirt))};
}

bool MySetting::SaveFileNo() {
    ini_.WriteInt(L"SaveDir", L"NowFileNo", nowFileNo);
    return true;
}

bool MySetting::SaveBeforeArea() {
    try {
        ini_.WriteInt(L"Before", L"PosX", beforeLeft);
        ini_.WriteInt(L"Before", L"PosY", beforeTop);
        ini_.WriteInt(L"Before", L"SizeH", beforeWidth);
        ini_.WriteInt(L"Before", L"SizeV", beforeHeight);
        return true;
    } catch (...) {
        return false;
    }
}

bool MySetting::SaveSelectSetting() {
    try {
        if (!SaveBeforeArea()) return false;
        // A list that was cut on reading is left as the file holds it: written back, it would lose its tail.
        auto write = [&](const wchar_t* key, const TextList& list) {
            if (!cutLists_.count(key)) ini_.WriteText(kImg, key, JoinComma(list));
        };
        write(L"SelectRatioDatasH", ratioH);
        write(L"SelectRatioDatasV", ratioV);
        write(L"SelectRatioDatasC", ratioC);
        write(L"SaveFixSizeDatasH", fixSizeH);
        write(L"SaveFixSizeDatasV", fixSizeV);
        write(L"SaveFixSizeDatasC", fixSizeC);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace vistrel
