#include "capture/output/save_options.h"

namespace vistrel {

namespace {

// A COLORREF has no bits above 0x00FFFFFF.
imaging::ColorRef colorRef(std::int32_t field) {
    return static_cast<imaging::ColorRef>(field) & 0x00FFFFFFu;
}

template <class Options>
Options encoderOptions(const SaveRequest& request) {
    Options options;
    options.interlaced = flagOn(request.progressive);
    if (flagOn(request.transparentOn)) {
        options.transparent = colorRef(request.transparentColor);
        if (flagOn(request.backgroundOn)) options.background = colorRef(request.backgroundColor);
    }
    return options;
}

}  // namespace

imaging::GifOptions GifOptionsFor(const SaveRequest& request) {
    return encoderOptions<imaging::GifOptions>(request);
}

imaging::PngOptions PngOptionsFor(const SaveRequest& request) {
    return encoderOptions<imaging::PngOptions>(request);
}

}  // namespace vistrel
