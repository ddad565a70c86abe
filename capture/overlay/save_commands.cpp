/*
 * Turns a save command into what to capture and in which formats, then builds the request for one
 * format. SaveCommandFor looks the command up in a table and yields a list of kinds;
 * FillSaveRequest takes a single kind, copies the encoder options that apply to it and adds the
 * size. Neither keeps state between calls.
 */
#include "capture/overlay/save_commands.h"

#include "capture/settings/my_setting.h"

namespace vistrel {

namespace {

// The kinds are tested as bits of the setting, and their order here is the order of the resulting
// list.
constexpr int kAllKinds[] = {kSaveBmp, kSaveJpeg, kSaveGif, kSavePng, kSaveClipboard};

struct CommandRow {
    int accelerator;
    int menu;
    bool wholeScreen;
    int kind;  // 0: every kind set in "Kind"
};

constexpr CommandRow kCommands[] = {
    {2000, 40004, false, 0},
    {2001, 40013, true, 0},
    {2002, 40060, false, kSaveBmp},
    {2003, 40064, true, kSaveBmp},
    {2004, 40061, false, kSaveJpeg},
    {2005, 40065, true, kSaveJpeg},
    {2006, 40062, false, kSaveGif},
    {2007, 40066, true, kSaveGif},
    {2008, 40063, false, kSavePng},
    {2009, 40067, true, kSavePng},
    {2010, 40010, false, kSaveClipboard},
    {2011, 40014, true, kSaveClipboard},
};

}  // namespace

std::optional<SaveCommand> SaveCommandFor(int command, int kindSetting) {
    for (const CommandRow& row : kCommands) {
        // Either id selects the row: 2005 and 40065 both give the whole screen as JPEG.
        if (command != row.accelerator && command != row.menu) continue;
        SaveCommand save{row.wholeScreen, {}};
        if (row.kind) {
            save.kinds.push_back(row.kind);
        } else {
            // A setting with none of these bits gives a command with an empty list, not nullopt.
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
    // -1 takes the size from the settings; any other value is used as a percentage, so 50 gives
    // kSizePercent with scale 50 and leaves width and height at their defaults.
    if (menuScale == -1) {
        r.sizeMode = size.sizeMode;
        r.scale = size.scale;
        r.width = size.width;
        r.height = size.height;
    } else {
        r.sizeMode = kSizePercent;
        r.scale = menuScale;
    }
    return r;
}

}  // namespace vistrel
