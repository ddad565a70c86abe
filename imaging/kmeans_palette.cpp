#include "imaging/kmeans_palette.h"

#include <algorithm>
#include <new>
#include <numeric>

#include "imaging/nearest_color.h"
#include "imaging/parallel.h"

namespace vistrel::imaging {

namespace {

struct Sums {
    std::uint64_t weight = 0, blue = 0, green = 0, red = 0;
};

// Rounds stop once one lowers the summed error by less than 1/kStopGain. Measured on screenshots: the first rounds
// gain 0.6 and 0.2 dB, the fourth 0.03 dB, rounds 5 to 12 together 0.06 dB at the cost of a third of the time.
constexpr std::uint64_t kStopGain = 128;

int Distance(PaletteColor a, PaletteColor b) {
    const int db = a.blue - b.blue, dg = a.green - b.green, dr = a.red - b.red;
    return db * db + dg * dg + dr * dr;
}

}  // namespace

RefinedPalette RefinePalette(std::span<const ColorTable::Color> colors, std::vector<PaletteColor> start, int rounds) {
    const std::size_t count = colors.size();
    std::vector<PaletteColor> means(count);
    for (std::size_t i = 0; i < count; ++i) means[i] = colors[i].Mean();

    std::vector<PaletteColor> palette = std::move(start);
    if (palette.size() > 256) palette.resize(256);
    // A start palette of more entries than there are colours keeps them until the first round: those no colour is
    // nearest to are then dropped.
    std::size_t size = std::min<std::size_t>(256, std::max(count, palette.size()));
    std::vector<int> nearest(count, -1);
    // Weight times squared distance to the nearest entry; before any entry, the weight.
    std::vector<std::uint64_t> error(count);
    for (std::size_t i = 0; i < count; ++i) error[i] = colors[i].weight;

    // The entries that moved in the last round, in index order; both empty after entries were replaced.
    std::vector<int> moved;
    std::vector<std::uint8_t> hasMoved;
    // The summed error after the last assignment.
    std::uint64_t totalError = 0;
    // Returns how many colours changed entries. The colours are independent, so they are shared among threads in
    // blocks of fixed size.
    const auto assign = [&] {
        const NearestColor search(palette);
        // A colour whose entry stayed keeps it unless a moved entry came nearer: every other entry is as far as
        // before. Of equal distances the lowest index wins, as in the full search.
        const bool knowMoves = !hasMoved.empty();
        std::vector<PaletteColor> movedColors;
        for (const int j : moved) movedColors.push_back(palette[static_cast<std::size_t>(j)]);
        const NearestColor movedSearch(movedColors);
        constexpr std::size_t kBlock = 8192;
        const std::size_t blocks = (count + kBlock - 1) / kBlock;
        std::vector<std::size_t> changed(blocks);
        std::vector<std::uint64_t> errors(blocks);
        const bool ok = RunParallel(static_cast<int>(blocks), [&](int block) {
            const std::size_t begin = static_cast<std::size_t>(block) * kBlock;
            for (std::size_t i = begin; i < std::min(count, begin + kBlock); ++i) {
                const PaletteColor& c = means[i];
                int entry = nearest[i];
                int best = 0;
                if (knowMoves && !hasMoved[static_cast<std::size_t>(entry)]) {
                    best = Distance(c, palette[static_cast<std::size_t>(entry)]);
                    if (const int k = movedSearch.FindWithin(c.blue, c.green, c.red, best); k >= 0) {
                        const int j = moved[static_cast<std::size_t>(k)];
                        const int d = Distance(c, palette[static_cast<std::size_t>(j)]);
                        if (d < best || (d == best && j < entry)) {
                            best = d;
                            entry = j;
                        }
                    }
                } else {
                    entry = search.Find(c.blue, c.green, c.red, entry);
                    best = Distance(c, palette[static_cast<std::size_t>(entry)]);
                }
                changed[static_cast<std::size_t>(block)] += entry != nearest[i];
                nearest[i] = entry;
                error[i] = colors[i].weight * static_cast<std::uint64_t>(best);
                errors[static_cast<std::size_t>(block)] += error[i];
            }
        });
        if (!ok) throw std::bad_alloc();
        totalError = std::accumulate(errors.begin(), errors.end(), std::uint64_t{0});
        return std::accumulate(changed.begin(), changed.end(), std::size_t{0});
    };

    if (!palette.empty()) assign();
    for (int round = 0; round < rounds; ++round) {
        std::vector<Sums> sums(size);
        for (std::size_t i = 0; i < count; ++i) {
            if (nearest[i] < 0) continue;
            Sums& s = sums[static_cast<std::size_t>(nearest[i])];
            s.weight += colors[i].weight;
            s.blue += colors[i].blue;
            s.green += colors[i].green;
            s.red += colors[i].red;
        }
        const std::vector<PaletteColor> before = palette;
        palette.resize(size);
        std::vector<std::size_t> empty;
        for (std::size_t j = 0; j < size; ++j) {
            const Sums& s = sums[j];
            if (s.weight == 0) {
                empty.push_back(j);
                continue;
            }
            const auto mean = [&](std::uint64_t sum) {
                return static_cast<std::uint8_t>((sum + s.weight / 2) / s.weight);
            };
            palette[j] = {mean(s.blue), mean(s.green), mean(s.red), 0};
        }
        if (!empty.empty()) {
            // The colours of largest error, of equal errors the first in the table.
            std::vector<std::size_t> order(count);
            std::iota(order.begin(), order.end(), std::size_t{0});
            const std::size_t wanted = std::min(empty.size(), count);
            std::partial_sort(
                order.begin(), order.begin() + static_cast<std::ptrdiff_t>(wanted), order.end(),
                [&](std::size_t a, std::size_t b) { return error[a] != error[b] ? error[a] > error[b] : a < b; });
            std::size_t used = 0;
            for (; used < wanted && error[order[used]] > 0; ++used) palette[empty[used]] = means[order[used]];
            // Entries left without a colour go, the last first, so that the others keep their places.
            for (std::size_t k = empty.size(); k-- > used;) {
                palette.erase(palette.begin() + static_cast<std::ptrdiff_t>(empty[k]));
            }
            size = palette.size();
        }
        moved.clear();
        hasMoved.clear();
        if (empty.empty()) {
            hasMoved.resize(size);
            for (std::size_t j = 0; j < size; ++j) {
                if (j < before.size() && before[j] == palette[j]) continue;
                hasMoved[j] = 1;
                moved.push_back(static_cast<int>(j));
            }
        }
        const std::uint64_t errorBefore = totalError;
        if (assign() == 0 && empty.empty()) break;
        // A round that no longer pays: its gain is below 1/kStopGain of the error (about 0.03 dB).
        if (empty.empty() && errorBefore - std::min(errorBefore, totalError) < errorBefore / kStopGain) break;
    }

    RefinedPalette result;
    result.entries.resize(count);
    for (std::size_t i = 0; i < count; ++i) result.entries[i] = static_cast<std::uint8_t>(nearest[i]);
    result.palette = std::move(palette);
    return result;
}

}  // namespace vistrel::imaging
