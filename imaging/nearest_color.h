#pragma once
// The nearest palette entry of a colour.
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/image.h"

namespace vistrel::imaging {

// Finds the entry of least squared distance to a colour; of equal distances the lowest index.
class NearestColor {
public:
    explicit NearestColor(std::span<const PaletteColor> palette);

    // `hint`, an index or -1, is an entry likely to be near (such as the answer for a similar colour); a good hint
    // shortens the search, the answer is the same with any.
    [[nodiscard]] int Find(int blue, int green, int red, int hint = -1) const;
    // The nearest entry at a squared distance of at most `limit`, or -1 when there is none.
    [[nodiscard]] int FindWithin(int blue, int green, int red, int limit) const;

private:
    [[nodiscard]] int Search(int blue, int green, int red, int hint, int limit) const;

    struct Entry {
        int sum;  // blue + green + red, the order of the entries
        int blue, green, red;
        int index;
    };
    std::vector<Entry> entries_;
    std::vector<PaletteColor> palette_;
    std::vector<int> isolation_;  // per entry, the squared distance to the nearest other entry
};

// Proves that all colours of a box share one nearest entry, so that they need no search each.
class BoxOwnership {
public:
    explicit BoxOwnership(std::span<const PaletteColor> palette);

    // True when every colour with low <= channel <= high (each of B, G, R) has `entry` as its nearest entry, of equal
    // distances the lowest index. False when it has not, and when proving it would take long.
    [[nodiscard]] bool Owns(int entry, PaletteColor low, PaletteColor high) const;

private:
    struct Neighbour {
        int distance;  // squared
        int index;
    };
    std::vector<PaletteColor> palette_;
    std::vector<std::vector<Neighbour>> neighbours_;  // per entry, the others by distance
};

}  // namespace vistrel::imaging
