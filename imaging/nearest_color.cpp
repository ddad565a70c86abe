#include "imaging/nearest_color.h"

#include <algorithm>
#include <cstdlib>

namespace vistrel::imaging {

namespace {

constexpr int kFar = 1 << 20;  // above any distance, and three times it fits an int

}  // namespace

NearestColor::NearestColor(std::span<const PaletteColor> palette) : palette_(palette.begin(), palette.end()) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const PaletteColor& c = palette[i];
        entries_.push_back({c.blue + c.green + c.red, c.blue, c.green, c.red, static_cast<int>(i)});
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.sum != b.sum ? a.sum < b.sum : a.index < b.index; });
    isolation_.assign(palette.size(), 1 << 20);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const int db = palette[i].blue - palette[j].blue, dg = palette[i].green - palette[j].green,
                      dr = palette[i].red - palette[j].red;
            const int d = db * db + dg * dg + dr * dr;
            isolation_[i] = std::min(isolation_[i], d);
            isolation_[j] = std::min(isolation_[j], d);
        }
    }
}

// Walks out from the entries of the nearest channel sum in both directions. A difference of channel sums s bounds
// the distance from below by s * s / 3, so a direction ends once that exceeds the best distance found.
int NearestColor::Find(int blue, int green, int red, int hint) const {
    return std::max(Search(blue, green, red, hint, kFar - 1), 0);
}

int NearestColor::FindWithin(int blue, int green, int red, int limit) const {
    return Search(blue, green, red, -1, std::min(limit, kFar - 1));
}

int NearestColor::Search(int blue, int green, int red, int hint, int limit) const {
    int best = limit + 1;
    int bestIndex = -1;
    if (hint >= 0 && hint < static_cast<int>(palette_.size())) {
        const PaletteColor& c = palette_[static_cast<std::size_t>(hint)];
        const int db = c.blue - blue, dg = c.green - green, dr = c.red - red;
        best = db * db + dg * dg + dr * dr;
        bestIndex = hint;
        // Closer to the hint than half the way to any other entry: by the triangle inequality every other entry is
        // farther.
        if (4 * best < isolation_[static_cast<std::size_t>(hint)]) return hint;
    }
    const int sum = blue + green + red;
    const auto consider = [&](const Entry& e) {
        const int db = e.blue - blue, dg = e.green - green, dr = e.red - red;
        const int d = db * db + dg * dg + dr * dr;
        if (d < best || (d == best && e.index < bestIndex)) {
            best = d;
            bestIndex = e.index;
        }
    };
    const auto start =
        std::lower_bound(entries_.begin(), entries_.end(), sum, [](const Entry& e, int s) { return e.sum < s; });
    for (auto it = start; it != entries_.end(); ++it) {
        const int ds = it->sum - sum;
        if (ds * ds > 3 * best) break;
        consider(*it);
    }
    for (auto it = start; it != entries_.begin();) {
        --it;
        const int ds = sum - it->sum;
        if (ds * ds > 3 * best) break;
        consider(*it);
    }
    return bestIndex;
}

BoxOwnership::BoxOwnership(std::span<const PaletteColor> palette)
    : palette_(palette.begin(), palette.end()), neighbours_(palette.size()) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
        for (std::size_t j = 0; j < palette.size(); ++j) {
            if (j == i) continue;
            const int db = palette[i].blue - palette[j].blue, dg = palette[i].green - palette[j].green,
                      dr = palette[i].red - palette[j].red;
            neighbours_[i].push_back({db * db + dg * dg + dr * dr, static_cast<int>(j)});
        }
        std::sort(neighbours_[i].begin(), neighbours_[i].end(), [](const Neighbour& a, const Neighbour& b) {
            return a.distance != b.distance ? a.distance < b.distance : a.index < b.index;
        });
    }
}

bool BoxOwnership::Owns(int entry, PaletteColor low, PaletteColor high) const {
    // Beyond this many rival entries to rule out, a search per colour is cheaper.
    constexpr std::size_t kMaxRivals = 24;
    const PaletteColor& e = palette_[static_cast<std::size_t>(entry)];
    const int lo[3] = {low.blue, low.green, low.red};
    const int hi[3] = {high.blue, high.green, high.red};
    const int own[3] = {e.blue, e.green, e.red};
    // An entry j can be nearer to a colour p of the box only if |e - j| <= 2 |p - e|: else |p - j| >= |e - j| - |p - e|
    // > |p - e|.
    int farthest = 0;
    for (int c = 0; c < 3; ++c) {
        const int d = std::max(std::abs(lo[c] - own[c]), std::abs(hi[c] - own[c]));
        farthest += d * d;
    }
    const std::vector<Neighbour>& rivals = neighbours_[static_cast<std::size_t>(entry)];
    for (std::size_t k = 0; k < rivals.size() && rivals[k].distance <= 4 * farthest; ++k) {
        if (k == kMaxRivals) return false;
        const PaletteColor& j = palette_[static_cast<std::size_t>(rivals[k].index)];
        const int other[3] = {j.blue, j.green, j.red};
        // |p - j|^2 - |p - e|^2 = |j|^2 - |e|^2 - 2 p.(j - e), least at the corner of the box furthest along j - e.
        int margin = 0;
        for (int c = 0; c < 3; ++c) {
            const int step = other[c] - own[c];
            margin += other[c] * other[c] - own[c] * own[c] - 2 * step * (step > 0 ? hi[c] : lo[c]);
        }
        if (margin < 0 || (margin == 0 && rivals[k].index < entry)) return false;
    }
    return true;
}

}  // namespace vistrel::imaging
