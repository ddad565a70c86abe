#include "imaging/quantize.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <vector>

#include "imaging/color_table.h"
#include "imaging/kmeans_palette.h"
#include "imaging/nearest_color.h"
#include "imaging/parallel.h"
#include "imaging/pixel_rows.h"

namespace vistrel::imaging {

namespace {

// Measured on screenshots (PSNR of 256 colours): Wu's cuts to 224 colours, then k-means rounds that give the
// remaining entries to the colours of largest error, beat all 256 from Wu alone by 0.4 to 3.2 dB. Starting from all
// 256, rounds 8 to 16 added 0.02 dB. On a real screenshot with text, 192 colours from Wu did better still (+0.4 dB)
// but lost 0.4 dB on gradients.
constexpr int kWuColors = 224;
constexpr int kRefinementRounds = 12;
// More colours are counted in cells of 2 x 2 x 2 or more: the palette is refined on the cells, and each pixel of a
// cell that no single entry is nearest to all of is searched on its own. Measured on screenshots of 160,000 to
// 180,000 colours, against a table of 262,144: 0.5 to 0.6 of the time, 0.02 to 0.07 dB less.
constexpr std::size_t kMaxTableColors = std::size_t{1} << 16;

constexpr std::uint32_t KeyOf(const std::uint8_t* bgr) noexcept {
    return static_cast<std::uint32_t>(bgr[0]) | static_cast<std::uint32_t>(bgr[1]) << 8 |
           static_cast<std::uint32_t>(bgr[2]) << 16;
}

constexpr std::uint32_t HashOf(std::uint32_t key, int bits) noexcept {
    return (key * 2654435761u) >> (32 - bits);
}

// Pass 1 for images of few colours: indexes every pixel by its exact colour, or gives up at the 257th colour.
std::optional<Image> ExactPalette(const Image& image) {
    constexpr int kBits = 10;                    // 1024 slots for at most 256 keys
    std::array<std::uint32_t, 1 << kBits> keys;  // key + 1; 0 marks a free slot
    std::array<std::uint8_t, 1 << kBits> indices;
    keys.fill(0);
    std::vector<PaletteColor> palette;
    palette.reserve(256);

    Image out(image.width(), image.height(), 8);
    BgrRows rows(image);
    std::uint32_t lastKey = ~0u;
    std::uint8_t lastIndex = 0;
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* in = rows.row(y);
        std::uint8_t* dst = out.row(y);
        for (int x = 0; x < image.width(); ++x, in += 3) {
            const std::uint32_t key = KeyOf(in);
            if (key != lastKey) {
                std::uint32_t slot = HashOf(key, kBits);
                while (keys[slot] != 0 && keys[slot] != key + 1) slot = (slot + 1) & ((1 << kBits) - 1);
                if (keys[slot] == 0) {
                    if (palette.size() == 256) return std::nullopt;
                    keys[slot] = key + 1;
                    indices[slot] = static_cast<std::uint8_t>(palette.size());
                    palette.push_back({in[0], in[1], in[2], 0});
                }
                lastKey = key;
                lastIndex = indices[slot];
            }
            dst[x] = lastIndex;
        }
    }
    out.SetPalette(std::move(palette));
    return out;
}

// Wu's colour quantiser (Graphics Gems II): a 32-level-per-channel histogram with cumulative moments, cut
// recursively along the axis and position that most reduce the summed squared error, until 256 boxes.
class WuQuantizer {
public:
    explicit WuQuantizer(const Image& image) : moments_(kCells) {
        Histogram(image);
        Accumulate();
    }

    // Box means, at most `maxColors`, the palette order being the order of the cuts.
    std::vector<PaletteColor> palette(int maxColors) {
        std::vector<Box> boxes{Box{0, kSide - 1, 0, kSide - 1, 0, kSide - 1}};
        std::vector<double> variance{0.0};
        std::size_t next = 0;
        while (static_cast<int>(boxes.size()) < maxColors) {
            Box second{};
            if (Cut(boxes[next], second)) {
                variance[next] = CellCount(boxes[next]) > 1 ? VarianceOf(boxes[next]) : 0.0;
                boxes.push_back(second);
                variance.push_back(CellCount(second) > 1 ? VarianceOf(second) : 0.0);
            } else {
                variance[next] = 0.0;
            }
            next = static_cast<std::size_t>(std::max_element(variance.begin(), variance.end()) - variance.begin());
            if (variance[next] <= 0.0) break;
        }
        std::vector<PaletteColor> colors;
        colors.reserve(boxes.size());
        for (const Box& box : boxes) {
            const Moment m = Volume(box);
            if (m.weight == 0) continue;
            const auto mean = [&](std::int64_t sum) {
                return static_cast<std::uint8_t>((sum + m.weight / 2) / m.weight);
            };
            colors.push_back({mean(m.blue), mean(m.green), mean(m.red), 0});
        }
        return colors;
    }

private:
    static constexpr int kSide = 33;  // cell 0 of each axis stays empty for the cumulative sums
    static constexpr int kCells = kSide * kSide * kSide;

    struct Moment {
        std::int64_t weight = 0, red = 0, green = 0, blue = 0, squares = 0;
        Moment& operator+=(const Moment& o) {
            weight += o.weight, red += o.red, green += o.green, blue += o.blue, squares += o.squares;
            return *this;
        }
        Moment& operator-=(const Moment& o) {
            weight -= o.weight, red -= o.red, green -= o.green, blue -= o.blue, squares -= o.squares;
            return *this;
        }
        friend Moment operator+(Moment a, const Moment& b) { return a += b; }
        friend Moment operator-(Moment a, const Moment& b) { return a -= b; }
    };

    // Lower bounds exclusive, upper bounds inclusive, in histogram cells.
    struct Box {
        int r0, r1, g0, g1, b0, b1;
    };
    enum class Axis { red, green, blue };

    static constexpr int at(int r, int g, int b) noexcept { return (r * kSide + g) * kSide + b; }

    void Histogram(const Image& image) {
        ForEachRun(image, [&](const std::uint8_t* bgr, std::uint32_t pixels) {
            const std::int64_t n = pixels;
            const int b = bgr[0], g = bgr[1], r = bgr[2];
            Moment& m = moments_[at((r >> 3) + 1, (g >> 3) + 1, (b >> 3) + 1)];
            m.weight += n;
            m.red += n * r;
            m.green += n * g;
            m.blue += n * b;
            m.squares += n * (r * r + g * g + b * b);
        });
    }

    // Turns the histogram into cumulative moments: moments_[at(r, g, b)] sums every cell up to (r, g, b).
    void Accumulate() {
        for (int r = 1; r < kSide; ++r) {
            std::array<Moment, kSide> area{};
            for (int g = 1; g < kSide; ++g) {
                Moment line;
                for (int b = 1; b < kSide; ++b) {
                    line += moments_[at(r, g, b)];
                    area[b] += line;
                    moments_[at(r, g, b)] = moments_[at(r - 1, g, b)] + area[b];
                }
            }
        }
    }

    const Moment& m(int r, int g, int b) const { return moments_[at(r, g, b)]; }

    Moment Volume(const Box& x) const {
        return m(x.r1, x.g1, x.b1) - m(x.r1, x.g1, x.b0) - m(x.r1, x.g0, x.b1) + m(x.r1, x.g0, x.b0) -
               m(x.r0, x.g1, x.b1) + m(x.r0, x.g1, x.b0) + m(x.r0, x.g0, x.b1) - m(x.r0, x.g0, x.b0);
    }

    // The part of the box's sum that lies at or below `position` on the axis, less the part below the box.
    Moment PartBelow(const Box& x, Axis axis, int position) const {
        switch (axis) {
            case Axis::red:
                return m(position, x.g1, x.b1) - m(position, x.g1, x.b0) - m(position, x.g0, x.b1) +
                       m(position, x.g0, x.b0);
            case Axis::green:
                return m(x.r1, position, x.b1) - m(x.r1, position, x.b0) - m(x.r0, position, x.b1) +
                       m(x.r0, position, x.b0);
            case Axis::blue:
                return m(x.r1, x.g1, position) - m(x.r1, x.g0, position) - m(x.r0, x.g1, position) +
                       m(x.r0, x.g0, position);
        }
        return {};
    }

    static double Spread(const Moment& x) {
        const double r = static_cast<double>(x.red), g = static_cast<double>(x.green), b = static_cast<double>(x.blue);
        return (r * r + g * g + b * b) / static_cast<double>(x.weight);
    }

    double VarianceOf(const Box& box) const {
        const Moment x = Volume(box);
        return static_cast<double>(x.squares) - Spread(x);
    }

    static int CellCount(const Box& x) { return (x.r1 - x.r0) * (x.g1 - x.g0) * (x.b1 - x.b0); }

    // The best cut position on one axis (-1 when none leaves both halves non-empty) and its score.
    std::pair<int, double> BestCut(const Box& box, Axis axis, int first, int last, const Moment& whole) const {
        const Moment base = PartBelow(box, axis, first - 1);
        int best = -1;
        double bestScore = 0.0;
        for (int position = first; position < last; ++position) {
            const Moment lower = PartBelow(box, axis, position) - base;
            if (lower.weight == 0) continue;
            const Moment upper = whole - lower;
            if (upper.weight == 0) continue;
            const double score = Spread(lower) + Spread(upper);
            if (score > bestScore) {
                bestScore = score;
                best = position;
            }
        }
        return {best, bestScore};
    }

    bool Cut(Box& first, Box& second) const {
        const Moment whole = Volume(first);
        const auto [redCut, redScore] = BestCut(first, Axis::red, first.r0 + 1, first.r1, whole);
        const auto [greenCut, greenScore] = BestCut(first, Axis::green, first.g0 + 1, first.g1, whole);
        const auto [blueCut, blueScore] = BestCut(first, Axis::blue, first.b0 + 1, first.b1, whole);
        second = first;
        if (redScore >= greenScore && redScore >= blueScore) {
            if (redCut < 0) return false;
            first.r1 = second.r0 = redCut;
        } else if (greenScore >= blueScore) {
            first.g1 = second.g0 = greenCut;
        } else {
            first.b1 = second.b0 = blueCut;
        }
        return true;
    }

    std::vector<Moment> moments_;
};

// Each pixel takes the entry its colour has in the table, unless the table counts cells and the pixel lies in one
// whose colours do not all have that entry as their nearest. Rows are independent: bands of them are shared among
// threads.
Image MapToPalette(const Image& image, const ColorTable& table, RefinedPalette refined) {
    const NearestColor nearest(refined.palette);
    std::vector<std::uint8_t> searched;  // per entry of a table of cells: 1 where its pixels need a search each
    if (!table.Exact()) {
        const BoxOwnership ownership(refined.palette);
        searched.resize(table.colors().size());
        for (std::size_t i = 0; i < searched.size(); ++i) {
            const auto [low, high] = table.Bounds(i);
            searched[i] = !ownership.Owns(refined.entries[i], low, high);
        }
    }
    Image out(image.width(), image.height(), 8);
    constexpr int kBandRows = 64;
    const bool ok = RunParallel((image.height() + kBandRows - 1) / kBandRows, [&](int band) {
        BgrRows rows(image);
        for (int y = band * kBandRows; y < std::min(image.height(), (band + 1) * kBandRows); ++y) {
            const std::uint8_t* in = rows.row(y);
            std::uint8_t* dst = out.row(y);
            std::uint32_t lastKey = ~0u;
            std::uint8_t lastIndex = 0;
            for (int x = 0; x < image.width(); ++x, in += 3) {
                const std::uint32_t key = KeyOf(in);
                if (key != lastKey) {
                    lastKey = key;
                    const std::size_t entry = table.EntryOf(in);
                    lastIndex = refined.entries[entry];
                    if (!searched.empty() && searched[entry]) {
                        lastIndex = static_cast<std::uint8_t>(nearest.Find(in[0], in[1], in[2], lastIndex));
                    }
                }
                dst[x] = lastIndex;
            }
        }
    });
    if (!ok) throw std::bad_alloc();
    out.SetPalette(std::move(refined.palette));
    return out;
}

}  // namespace

Image QuantizeTo8(const Image& image) {
    if (image.empty()) return {};
    if (image.bitsPerPixel() == 8) return image.Clone();
    if (std::optional<Image> exact = ExactPalette(image)) return std::move(*exact);
    const ColorTable table(image, kMaxTableColors);
    return MapToPalette(image, table,
                        RefinePalette(table.colors(), WuQuantizer(image).palette(kWuColors), kRefinementRounds));
}

}  // namespace vistrel::imaging
