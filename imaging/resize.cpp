#include "imaging/resize.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "imaging/depth.h"

namespace vistrel::imaging {

namespace {

// Weights are fixed-point fractions of kWeightOne. With 22 bits, a source pixel of a reduction by 65535:1 still
// weighs 64 units. A vertical sum (at most 255 * kWeightOne) fits 32 bits, is kept with 7 fraction bits in 16 bits
// per value, and the horizontal sums (up to 2^37) are 64-bit.
constexpr int kWeightBits = 22;
constexpr std::int32_t kWeightOne = std::int32_t{1} << kWeightBits;
constexpr int kColumnShift = kWeightBits - 7;
constexpr int kOutputShift = kWeightBits + 7;

// For each output position along one axis: the first source position and the fixed-point weights of the source
// positions from there on (non-negative, summing to kWeightOne). Integer arithmetic only, so every build gives the
// same pixels.
struct Taps {
    int perOutput = 0;
    std::vector<int> first;
    std::vector<int> count;
    std::vector<std::int32_t> weights;  // perOutput per output position

    const std::int32_t* WeightsOf(int j) const { return weights.data() + static_cast<std::size_t>(j) * perOutput; }
};

Taps AreaTaps(int src, int dst) {
    // Measured in units of 1 / dst source pixels, output j covers [j * src, (j + 1) * src) and source pixel i
    // covers [i * dst, (i + 1) * dst); each source pixel weighs by its overlap. The weights are the steps of the
    // rounded running total of the overlaps, so none is negative and they add up to exactly kWeightOne.
    Taps taps;
    taps.perOutput = (src + dst - 1) / dst + 1;
    taps.first.resize(dst);
    taps.count.resize(dst);
    taps.weights.assign(static_cast<std::size_t>(dst) * taps.perOutput, 0);
    for (int j = 0; j < dst; ++j) {
        const std::int64_t begin = std::int64_t{j} * src, end = begin + src;
        const int first = static_cast<int>(begin / dst);
        const int last = static_cast<int>((end - 1) / dst);
        std::int32_t* w = taps.weights.data() + static_cast<std::size_t>(j) * taps.perOutput;
        std::int64_t covered = 0, before = 0;
        for (int i = first; i <= last; ++i) {
            covered += std::min(end, std::int64_t{i + 1} * dst) - std::max(begin, std::int64_t{i} * dst);
            const std::int64_t total = (covered * kWeightOne + src / 2) / src;
            w[i - first] = static_cast<std::int32_t>(total - before);
            before = total;
        }
        taps.first[j] = first;
        taps.count[j] = last - first + 1;
    }
    return taps;
}

Taps LinearTaps(int src, int dst) {
    // The centre of output j lies at source position ((2j + 1) * src - dst) / (2 * dst).
    Taps taps;
    taps.perOutput = 2;
    taps.first.resize(dst);
    taps.count.resize(dst);
    taps.weights.assign(static_cast<std::size_t>(dst) * 2, 0);
    const std::int64_t denominator = 2 * std::int64_t{dst};
    for (int j = 0; j < dst; ++j) {
        const std::int64_t numerator = (2 * std::int64_t{j} + 1) * src - dst;
        std::int32_t* w = taps.weights.data() + static_cast<std::size_t>(j) * 2;
        int first = 0;
        std::int64_t remainder = 0;
        if (numerator > 0) {
            first = static_cast<int>(numerator / denominator);
            remainder = numerator % denominator;
        }
        if (first >= src - 1) {
            first = src - 1;
            remainder = 0;
        }
        const auto next = static_cast<std::int32_t>((remainder * kWeightOne + denominator / 2) / denominator);
        w[0] = kWeightOne - next;
        w[1] = next;
        taps.first[j] = first;
        taps.count[j] = next == 0 ? 1 : 2;
    }
    return taps;
}

Taps TapsFor(int src, int dst) {
    return dst <= src ? AreaTaps(src, dst) : LinearTaps(src, dst);
}

// Resamples an image of `channels` bytes per pixel (3 or 4): vertically into one row of 16-bit values, then
// horizontally from that row, one output row at a time.
void Resample(const Image& src, Image& dst, int channels) {
    const Taps horizontal = TapsFor(src.width(), dst.width());
    const Taps vertical = TapsFor(src.height(), dst.height());
    const std::size_t rowValues = static_cast<std::size_t>(src.width()) * channels;
    std::vector<std::int32_t> sums(rowValues);
    std::vector<std::uint16_t> column(rowValues);
    for (int y = 0; y < dst.height(); ++y) {
        const int first = vertical.first[y];
        const std::int32_t* vw = vertical.WeightsOf(y);
        std::fill(sums.begin(), sums.end(), 0);
        for (int t = 0; t < vertical.count[y]; ++t) {
            const std::uint8_t* in = src.row(first + t);
            const std::int32_t w = vw[t];
            for (std::size_t k = 0; k < rowValues; ++k) sums[k] += w * in[k];
        }
        for (std::size_t k = 0; k < rowValues; ++k)
            column[k] = static_cast<std::uint16_t>((sums[k] + (1 << (kColumnShift - 1))) >> kColumnShift);

        std::uint8_t* out = dst.row(y);
        for (int x = 0; x < dst.width(); ++x) {
            const std::uint16_t* in = column.data() + static_cast<std::size_t>(horizontal.first[x]) * channels;
            const std::int32_t* hw = horizontal.WeightsOf(x);
            for (int c = 0; c < channels; ++c) {
                std::int64_t sum = 0;
                for (int t = 0; t < horizontal.count[x]; ++t) sum += std::int64_t{hw[t]} * in[t * channels + c];
                *out++ = static_cast<std::uint8_t>(
                    std::min<std::int64_t>((sum + (std::int64_t{1} << (kOutputShift - 1))) >> kOutputShift, 255));
            }
        }
    }
}

}  // namespace

bool ResolveSize(int srcWidth, int srcHeight, int& width, int& height) noexcept {
    if (srcWidth < 1 || srcHeight < 1 || width < -1 || height < -1) return false;
    if (width == -1 && height == -1) {
        width = srcWidth;
        height = srcHeight;
        return true;
    }
    const auto follow = [](int given, int givenSrc, int otherSrc) {
        const std::int64_t n = (2 * std::int64_t{given} * otherSrc + givenSrc) / (2 * std::int64_t{givenSrc});
        return static_cast<int>(std::clamp<std::int64_t>(n, 1, Image::kMaxSide + std::int64_t{1}));
    };
    width = std::max(width, width == -1 ? -1 : 1);
    height = std::max(height, height == -1 ? -1 : 1);
    if (width == -1) width = follow(height, srcHeight, srcWidth);
    if (height == -1) height = follow(width, srcWidth, srcHeight);
    return true;
}

bool Resize(Image& image, int width, int height) {
    if (image.empty() || !ResolveSize(image.width(), image.height(), width, height)) return false;
    if (width == image.width() && height == image.height()) return true;
    const int depth = image.bitsPerPixel();
    if (!Image::Fits(width, height, depth)) return false;

    if (depth == 32 || depth == 24) {
        Image out(width, height, depth);
        Resample(image, out, depth / 8);
        image = std::move(out);
        return true;
    }
    Image out(width, height, 24);
    Resample(ToTrueColor(image, 24), out, 3);
    ConvertDepth(out, depth);
    image = std::move(out);
    return true;
}

}  // namespace vistrel::imaging
