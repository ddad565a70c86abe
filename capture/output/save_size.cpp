#include "capture/output/save_size.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "imaging/image.h"
#include "imaging/writers.h"

namespace vistrel {

namespace {

using imaging::Image;

// Sides of 64 bits: the requested size may lie far beyond what an int or an image holds.
struct WideSize {
    std::int64_t width;
    std::int64_t height;
};

// The largest side the output of this kind can have: its encoder's limit.
int LargestSide(std::int32_t kind) {
    switch (kind) {
        case kSaveBmp: return imaging::kBmpMaxSide;
        case kSaveJpeg: return imaging::kJpegMaxSide;
        case kSaveGif: return imaging::kGifMaxSide;
        case kSavePng: return imaging::kPngMaxSide;
        default: return Image::kMaxSide;
    }
}

bool Fits(WideSize s, int maxSide) {
    return s.width <= maxSide && s.height <= maxSide &&
           Image::Fits(static_cast<int>(s.width), static_cast<int>(s.height), 32);
}

// The side that follows `given` by the aspect ratio, rounded as imaging::resolveSize rounds it.
std::int64_t Follow(std::int64_t given, int givenSource, int otherSource) {
    return std::max<std::int64_t>(1, (2 * given * otherSource + givenSource) / (2 * std::int64_t{givenSource}));
}

// The largest size of the same aspect ratio as `wanted` that fits.
TargetSize LargestFitting(WideSize wanted, int maxSide) {
    const bool landscape = wanted.width >= wanted.height;
    const double longSide = static_cast<double>(landscape ? wanted.width : wanted.height);
    const double shortSide = static_cast<double>(landscape ? wanted.height : wanted.width);
    const auto sizeFor = [&](int longPixels) {
        const auto shortPixels = std::max<std::int64_t>(1, std::llround(shortSide * longPixels / longSide));
        return landscape ? WideSize{longPixels, shortPixels} : WideSize{shortPixels, longPixels};
    };
    // Fitting only gets harder as the long side grows: search for the last long side that fits.
    int low = 1, high = static_cast<int>(std::min<double>(longSide, maxSide));
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (Fits(sizeFor(middle), maxSide)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    const WideSize best = sizeFor(low);
    return {static_cast<int>(best.width), static_cast<int>(best.height)};
}

// What the request asks for: the size to pass on, and the same size with any -1 worked out.
struct Wanted {
    TargetSize target;
    WideSize resolved;
};

std::optional<Wanted> WantedSize(int width, int height, const SaveRequest& request, int maxSide) {
    if (request.sizeMode & kSizeFixed) {
        if (!(request.sizeMode & kSizeLongSide)) {
            if (request.width < 1 || request.height < 1) return std::nullopt;
            return Wanted{{request.width, request.height}, {request.width, request.height}};
        }
        if (width > height) {
            if (request.width < 1) return std::nullopt;
            return Wanted{{request.width, -1}, {request.width, Follow(request.width, width, height)}};
        }
        if (request.height < 1) return std::nullopt;
        return Wanted{{-1, request.height}, {Follow(request.height, height, width), request.height}};
    }
    if (request.sizeMode & kSizePercent) {
        if (request.scale < 1) return std::nullopt;
        const auto percent = [&](int side) {
            return std::max<std::int64_t>(1, std::int64_t{side} * request.scale / 100);
        };
        const WideSize resolved{percent(width), percent(height)};
        // Narrowed only once it fits; until then the target is not used.
        const TargetSize target = Fits(resolved, maxSide)
                                      ? TargetSize{static_cast<int>(resolved.width), static_cast<int>(resolved.height)}
                                      : TargetSize{};
        return Wanted{target, resolved};
    }
    return std::nullopt;
}

}  // namespace

std::optional<TargetSize> SaveSizeFor(int width, int height, const SaveRequest& request) {
    if (width < 1 || height < 1 || width > Image::kMaxSide || height > Image::kMaxSide) return std::nullopt;
    const int maxSide = LargestSide(request.kind);
    const auto wanted = WantedSize(width, height, request, maxSide);
    if (!wanted) {
        // The captured size, unless this output's encoder cannot take it.
        const WideSize captured{width, height};
        if (Fits(captured, maxSide)) return std::nullopt;
        return LargestFitting(captured, maxSide);
    }
    if (!Fits(wanted->resolved, maxSide)) return LargestFitting(wanted->resolved, maxSide);
    return wanted->target;
}

}  // namespace vistrel
