/*
 * Translates the integer fields of a request into GIF and PNG encoder options through one shared
 * template, so both formats follow the same rules.
 */
#include "capture/output/save_options.h"

namespace vistrel {

namespace {

// A COLORREF has no bits above 0x00FFFFFF.
imaging::ColorRef ColorRef(std::int32_t field) {
    return static_cast<imaging::ColorRef>(field) & 0x00FFFFFFu;
}

// Options must have the members interlaced, transparent and background; a colour whose flag is not
// exactly 1 keeps its default there.
template <class Options>
Options FormatOptions(const SaveRequest& request) {
    Options options;
    options.interlaced = FlagOn(request.progressive);
    if (FlagOn(request.transparentOn)) {
        options.transparent = ColorRef(request.transparentColor);
        if (FlagOn(request.backgroundOn)) options.background = ColorRef(request.backgroundColor);
    }
    return options;
}

}  // namespace

imaging::GifOptions GifOptionsFor(const SaveRequest& request) {
    return FormatOptions<imaging::GifOptions>(request);
}

imaging::PngOptions PngOptionsFor(const SaveRequest& request) {
    return FormatOptions<imaging::PngOptions>(request);
}

}  // namespace vistrel
