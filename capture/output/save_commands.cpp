/*
 * Turns a command identifier into requests for the saver in two steps. SaveCommandFor looks the
 * identifier up in a constant table, which gives the area and the output kinds. FillSaveRequest,
 * called once for each kind, then copies in the encoder options of that format and the output
 * size. Neither keeps state: the results depend on the arguments alone.
 */
#include "capture/output/save_commands.h"

#include "capture/resources/command_ids.h"
#include "capture/settings/my_setting.h"

namespace vistrel {

namespace {

// This order, not that of the bits in the setting, becomes the output order for rows of kind 0.
constexpr int kAllKinds[] = {kSaveBmp, kSaveJpeg, kSaveGif, kSavePng, kSaveClipboard};

struct CommandRow {
    int accelerator;
    int menu;
    bool wholeScreen;
    int kind;  // 0: every kind set in "Kind"
};

// Either identifier of a row selects it and the first match wins, so an identifier should stand in
// one row only.
constexpr CommandRow kCommands[] = {
    {IDM_ACCEL_SAVE_FIRST + 0, IDM_SAVE_SELECTION, false, 0},
    {IDM_ACCEL_SAVE_FIRST + 1, IDM_SAVE_SCREEN, true, 0},
    {IDM_ACCEL_SAVE_FIRST + 2, IDM_SAVE_SELECTION_BMP, false, kSaveBmp},
    {IDM_ACCEL_SAVE_FIRST + 3, IDM_SAVE_SCREEN_BMP, true, kSaveBmp},
    {IDM_ACCEL_SAVE_FIRST + 4, IDM_SAVE_SELECTION_JPEG, false, kSaveJpeg},
    {IDM_ACCEL_SAVE_FIRST + 5, IDM_SAVE_SCREEN_JPEG, true, kSaveJpeg},
    {IDM_ACCEL_SAVE_FIRST + 6, IDM_SAVE_SELECTION_GIF, false, kSaveGif},
    {IDM_ACCEL_SAVE_FIRST + 7, IDM_SAVE_SCREEN_GIF, true, kSaveGif},
    {IDM_ACCEL_SAVE_FIRST + 8, IDM_SAVE_SELECTION_PNG, false, kSavePng},
    {IDM_ACCEL_SAVE_FIRST + 9, IDM_SAVE_SCREEN_PNG, true, kSavePng},
    {IDM_ACCEL_SAVE_FIRST + 10, IDM_SAVE_SELECTION_CLIPBOARD, false, kSaveClipboard},
    {IDM_ACCEL_SAVE_FIRST + 11, IDM_SAVE_SCREEN_CLIPBOARD, true, kSaveClipboard},
};

}  // namespace

std::optional<SaveCommand> SaveCommandFor(int command, int kindSetting) {
    for (const CommandRow& row : kCommands) {
        if (command != row.accelerator && command != row.menu) continue;
        SaveCommand save{row.wholeScreen, {}};
        if (row.kind) {
            save.kinds.push_back(row.kind);
        } else {
            // With kSaveBmp | kSavePng set, the list holds those two; with none of these bits set
            // it stays empty, yet the command still counts as found.
            for (int kind : kAllKinds)
                if (kindSetting & kind) save.kinds.push_back(kind);
        }
        return save;
    }
    return std::nullopt;
}

SaveRequest FillSaveRequest(int kind, const EncoderOptions& e, const SaveSizeSettings& size, int menuScale) {
    SaveRequest r;
    r.kind = kind;
    switch (kind) {
        case kSaveBmp: r.colorDepth = e.bmpColorCount; break;
        case kSaveJpeg:
            r.colorDepth = e.jpgColorCount;
            r.jpegQuality = e.jpgQuality;
            r.progressive = e.jpgProgression;
            break;
        case kSaveGif:
            r.progressive = e.gifInterlacing;
            r.transparentOn = e.gifTrnsColorFlag;
            r.transparentColor = e.gifTrnsColor;
            r.backgroundOn = e.gifBackColorFlag;
            r.backgroundColor = e.gifBackColor;
            break;
        case kSavePng:
            r.colorDepth = e.pngColorCount;
            r.progressive = e.pngInterlacing;
            r.transparentOn = e.pngTrnsColorFlag;
            r.transparentColor = e.pngTrnsColor;
            r.backgroundOn = e.pngBackColorFlag;
            r.backgroundColor = e.pngBackColor;
            break;
        default: break;
    }
    if (menuScale == -1) {
        r.sizeMode = size.sizeMode;
        r.scale = size.scale;
        r.width = size.width;
        r.height = size.height;
    } else {
        // Replaces the mode from the settings, since a kSizeFixed bit kept from there would
        // override the scale. A menuScale of 50 gives scale 50, with width and height left at 0.
        r.sizeMode = kSizePercent;
        r.scale = menuScale;
    }
    return r;
}

}  // namespace vistrel
