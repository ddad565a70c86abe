/*
 * Text and index calculations behind the menus, with no state of their own: captions padded into
 * columns, a common divisor, the step through a list with gaps, and the test that picks the
 * windows to offer.
 */
#include "capture/menus/menu_model.h"

#include <cstdlib>

namespace vistrel {

namespace {

std::wstring PadRight(std::wstring text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), L' ');
    return text;
}

std::wstring WithCaption(std::wstring text, const std::wstring& caption) {
    if (!caption.empty()) text += L" : " + caption;
    return text;
}

}  // namespace

std::wstring SizeItemText(const std::wstring& width, const std::wstring& height, const std::wstring& caption) {
    return WithCaption(PadRight(width, 4) + L" x " + PadRight(height, 4), caption);
}

std::wstring ScaleItemText(const std::wstring& percent, const std::wstring& caption) {
    return WithCaption(PadRight(percent, 3) + L"%", caption);
}

// Euclid's algorithm on the absolute values: 1920 and 1080 leave 840, 240, 120, then 0, so the
// result is 120. Two zeros give 0, which a caller must not divide by.
int GreatestCommonDivisor(int a, int b) {
    a = std::abs(a);
    b = std::abs(b);
    while (b) {
        const int r = a % b;
        a = b;
        b = r;
    }
    return a;
}

int NextListed(const std::vector<bool>& listed, int current, int direction) {
    const int count = static_cast<int>(listed.size());
    if (count == 0) return -1;
    // From -1, a forward step reaches 0 and a backward one -2, which wraps to the last entry.
    // After count steps the search is back at `current`, so a sole listed entry finds itself
    // again.
    int i = current;
    for (int steps = 0; steps < count; ++steps) {
        i += direction;
        if (i >= count) i = 0;
        if (i < 0) i = count - 1;
        if (listed[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

bool ListWindow(const WindowFacts& w) {
    return !w.title.empty() && w.title != L"Program Manager" && !w.hasParent && !w.isOverlay && !w.emptyRect &&
           w.visible;
}

}  // namespace vistrel
