// The quantiser over small pictures of any colours: at most 256 entries, every pixel on an entry nearest to it
// (its own colour when the picture has at most 256), and the same result every time; the k-means refinement from
// any start palette keeps its colours on their nearest entries too.
#include <algorithm>
#include <cstring>
#include <set>

#include "imaging/color_table.h"
#include "imaging/kmeans_palette.h"
#include "imaging/quantize.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using vistrel::imaging::PaletteColor;

int Distance(const std::uint8_t* bgr, const PaletteColor& p) {
    const int b = bgr[0] - p.blue, g = bgr[1] - p.green, r = bgr[2] - p.red;
    return b * b + g * g + r * r;
}

int Nearest(const std::uint8_t* bgr, std::span<const PaletteColor> palette) {
    int best = 1 << 30;
    for (const PaletteColor& p : palette) best = std::min(best, Distance(bgr, p));
    return best;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vistrel::fuzzing;
    FuzzInput in(data, size);
    const int width = 1 + in.Byte() % 64, height = 1 + in.Byte() % 64;
    const int depth = in.Byte() % 2 ? 32 : 24;
    const int startEntries = in.Byte();
    const int rounds = in.Byte() % 4;
    std::vector<PaletteColor> start(static_cast<std::size_t>(startEntries));
    for (PaletteColor& c : start) c = {in.Byte(), in.Byte(), in.Byte(), 0};

    // The pixels from the rest of the input, repeated with a shift when it runs out, so that large pictures
    // still have many colours.
    const auto [rest, restSize] = in.Rest();
    vistrel::imaging::Image image(width, height, depth);
    std::set<std::uint32_t> colours;
    std::size_t k = 0;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = image.row(y);
        for (int x = 0; x < width; ++x, p += depth / 8) {
            for (int c = 0; c < 3; ++c, ++k)
                p[c] = restSize ? static_cast<std::uint8_t>(rest[k % restSize] + 37 * (k / restSize)) : 0;
            colours.insert(p[0] | p[1] << 8 | p[2] << 16);
        }
    }

    const vistrel::imaging::Image quantized = vistrel::imaging::QuantizeTo8(image);
    const std::span<const PaletteColor> palette = quantized.palette();
    FUZZ_CHECK(quantized.bitsPerPixel() == 8 && quantized.width() == width && quantized.height() == height);
    FUZZ_CHECK(!palette.empty() && palette.size() <= 256);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* p = image.row(y);
        for (int x = 0; x < width; ++x, p += depth / 8) {
            const std::uint8_t index = quantized.row(y)[x];
            FUZZ_CHECK(index < palette.size());
            const int distance = Distance(p, palette[index]);
            FUZZ_CHECK(distance == Nearest(p, palette));
            if (colours.size() <= 256) FUZZ_CHECK(distance == 0);
        }
    }
    const vistrel::imaging::Image again = vistrel::imaging::QuantizeTo8(image);
    FUZZ_CHECK(std::equal(palette.begin(), palette.end(), again.palette().begin(), again.palette().end()));
    FUZZ_CHECK(std::memcmp(quantized.data(), again.data(), quantized.ByteSize()) == 0);

    const vistrel::imaging::ColorTable table(image, std::size_t{1} << 16);
    const vistrel::imaging::RefinedPalette refined = vistrel::imaging::RefinePalette(table.colors(), start, rounds);
    FUZZ_CHECK(refined.palette.size() <= 256);
    FUZZ_CHECK(refined.entries.size() == table.colors().size());
    if (refined.palette.empty()) return 0;
    for (std::size_t i = 0; i < table.colors().size(); ++i) {
        const PaletteColor mean = table.colors()[i].Mean();
        const std::uint8_t bgr[3] = {mean.blue, mean.green, mean.red};
        FUZZ_CHECK(refined.entries[i] < refined.palette.size());
        FUZZ_CHECK(Distance(bgr, refined.palette[refined.entries[i]]) == Nearest(bgr, refined.palette));
    }
    return 0;
}
