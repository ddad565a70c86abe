// What each save command saves, and the requests it hands to the saver.
#pragma once

#include <optional>
#include <vector>

#include "capture/output/save_request.h"

namespace vistrel {

struct EncoderOptions;

struct SaveCommand {
    bool wholeScreen = false;  // else the selection
    std::vector<int> kinds;    // in output order
};

// The accelerator commands 2000 to 2011 and the context-menu save commands;
// nothing for any other identifier. kindSetting is the "Kind" bit set.
[[nodiscard]] std::optional<SaveCommand> SaveCommandFor(int command, int kindSetting);

struct SaveSizeSettings {
    int sizeMode = 0;
    int scale = 100;
    int width = 320;
    int height = 240;
};

// A request of `kind` with the encoder options of its format and the saving
// size: from the settings, or the save-scale menu's percent when one is
// chosen (menuScale != -1).
[[nodiscard]] SaveRequest FillSaveRequest(int kind, const EncoderOptions& encoder, const SaveSizeSettings& size,
                                          int menuScale);

}  // namespace vistrel
