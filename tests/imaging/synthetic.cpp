/*
 * Paints desktop-like scenes from a seed and measures how far two images differ. Both picture
 * functions allocate a 32 bpp image and hand it to one scene painter, which draws background,
 * windows, text, icons and photo panels in that order through a clipping canvas. Sizes, positions
 * and text come from a single random sequence, so the order of draws is part of the result: one
 * extra draw changes everything painted after it. The comparison reads both images as B, G, R
 * rows, whatever their depth.
 */
#include "tests/imaging/synthetic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "imaging/pixel_rows.h"

namespace vistrel::imaging::synthetic {

namespace {

// xorshift32: the same sequence everywhere, unlike the standard distributions.
class Random {
public:
    // Unsigned arithmetic wraps, so seed 1 starts at 1013904234. The added constant keeps seed 0
    // from giving state 0, which the shifts would never leave.
    explicit Random(unsigned seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    unsigned next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // The result is 0 to n - 1 and n must be positive, which is why callers with computed ranges
    // pass them through std::max(..., 1).
    int below(int n) { return static_cast<int>(next() % static_cast<unsigned>(n)); }

private:
    std::uint32_t state_;
};

struct Rgb {
    int r, g, b;
};

// Holds a reference, so the image must outlive the canvas. Pixels are addressed as 4 bytes, which
// requires a 32 bpp image.
class Canvas {
public:
    explicit Canvas(Image& image) : image_(image) {}

    void set(int x, int y, Rgb c) {
        // Clipping here lets the drawing code run past the edges, as title bars and glyphs do in
        // very small pictures.
        if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
        std::uint8_t* p = image_.row(y) + static_cast<std::size_t>(x) * 4;
        p[0] = static_cast<std::uint8_t>(c.b);
        p[1] = static_cast<std::uint8_t>(c.g);
        p[2] = static_cast<std::uint8_t>(c.r);
        p[3] = 0;
    }
    // Mixes `c` into the pixel with coverage alpha of 0..255.
    void blend(int x, int y, Rgb c, int alpha) {
        // The bounds test is repeated because the old pixel is read before set is reached.
        if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
        std::uint8_t* p = image_.row(y) + static_cast<std::size_t>(x) * 4;
        // Adding 127 rounds to the nearest value: ink 0 over 240 with alpha 90 is (240 × 165 +
        // 127) / 255 = 155.
        const auto mix = [alpha](int under, int over) { return (under * (255 - alpha) + over * alpha + 127) / 255; };
        set(x, y, {mix(p[2], c.r), mix(p[1], c.g), mix(p[0], c.b)});
    }
    void fill(int x0, int y0, int w, int h, Rgb c) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) set(x, y, c);
    }
    void horizontalGradient(int x0, int y0, int w, int h, Rgb from, Rgb to) {
        for (int x = 0; x < w; ++x) {
            // Dividing by w - 1 makes the last column exactly the end colour, and std::max avoids
            // a division by zero for one column. From 0 to 166 over 118 columns, column 58 gets
            // 166 × 58 / 117 = 82.
            const Rgb c{from.r + (to.r - from.r) * x / std::max(w - 1, 1),
                        from.g + (to.g - from.g) * x / std::max(w - 1, 1),
                        from.b + (to.b - from.b) * x / std::max(w - 1, 1)};
            for (int y = y0; y < y0 + h; ++y) set(x0 + x, y, c);
        }
    }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

private:
    Image& image_;
};

// A glyph of 7 × 12 pixels: a few strokes, with grey edges when anti-aliased.
void Glyph(Canvas& canvas, Random& random, int x0, int y0, Rgb ink, bool antiAliased) {
    const int strokes = 2 + random.below(3);
    for (int s = 0; s < strokes; ++s) {
        const int kind = random.below(3);
        const int a = random.below(6), b = 2 + random.below(9);
        for (int i = 0; i < 8; ++i) {
            int x = x0, y = y0;
            if (kind == 0)
                x += a, y += 2 + i;  // vertical
            else if (kind == 1)
                x += i % 6, y += b;  // horizontal
            else
                x += i * 5 / 8, y += 2 + i;  // diagonal
            canvas.set(x, y, ink);
            if (antiAliased) {
                // In a horizontal stroke the next ink pixel covers this grey again, so it remains
                // only at the right end; vertical and diagonal strokes keep it along their side.
                canvas.blend(x + 1, y, ink, 90);
                if (kind == 2) canvas.blend(x - 1, y, ink, 40);
            }
        }
    }
}

void DrawScene(Image& image, unsigned seed, bool flat) {
    Canvas canvas(image);
    Random random(seed);
    const int w = canvas.width(), h = canvas.height();
    if (flat)
        canvas.fill(0, 0, w, h, {58, 110, 165});
    else {
        // Green and blue also change with y, so each row is its own gradient one pixel high.
        for (int y = 0; y < h; ++y)
            canvas.horizontalGradient(0, y, w, 1, {20, 60 + 80 * y / h, 120}, {90, 30, 150 + 60 * y / h});
    }

    // The window count grows with the area: 1280 × 720 gives 3 + 921600 / 200000 = 7.
    const int windows = 3 + w * h / 200000;
    for (int n = 0; n < windows; ++n) {
        const int ww = std::min(w, 120 + random.below(std::max(w / 2, 1)));
        const int wh = std::min(h, 90 + random.below(std::max(h / 2, 1)));
        // The window is already limited to the picture, so this keeps it wholly inside; a window
        // as wide as the picture gets range 1 and therefore position 0.
        const int wx = random.below(std::max(w - ww, 1)), wy = random.below(std::max(h - wh, 1));
        const Rgb client = n % 3 == 0 ? Rgb{255, 255, 255} : n % 3 == 1 ? Rgb{240, 240, 240} : Rgb{30, 30, 30};
        const Rgb ink = client.r > 128 ? Rgb{0, 0, 0} : Rgb{220, 220, 220};
        canvas.fill(wx, wy, ww, wh, {100, 100, 100});  // frame
        if (flat)
            canvas.fill(wx + 1, wy + 1, ww - 2, 22, {0, 84, 153});
        else
            canvas.horizontalGradient(wx + 1, wy + 1, ww - 2, 22, {0, 84, 153}, {166, 202, 240});
        // Starts below the title bar and one frame row, and leaves a frame pixel on each side and
        // at the bottom: a height of 90 fills rows 24 to 88. Negative sizes in tiny windows draw
        // nothing.
        canvas.fill(wx + 1, wy + 24, ww - 2, wh - 25, client);
        // A window 90 high gets lines at offsets 30, 46 and 62; the next, at 78, fails the test
        // because 92 is not below 86.
        for (int ty = wy + 30; ty + 14 < wy + wh - 4; ty += 16) {  // text lines
            const int length = random.below(std::max((ww - 20) / 8, 1));
            for (int c = 0; c < length; ++c) {
                if (random.below(6) == 0) continue;  // a space
                Glyph(canvas, random, wx + 8 + c * 8, ty, ink, !flat);
            }
        }
        // The size test makes room for the column: the fourth icon ends 30 + 120 + 32 = 182 rows
        // below the window's top.
        for (int i = 0; i < 4 && ww > 200 && wh > 200; ++i) {  // icons
            const int ix = wx + ww - 40, iy = wy + 30 + i * 40;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const bool inside = (x - 16) * (x - 16) + (y - 16) * (y - 16) < 15 * 15;
                    if (!inside) continue;
                    if (flat)
                        canvas.set(ix + x, iy + y, {200 - 40 * i, 40 * i, 90});
                    else
                        canvas.set(ix + x, iy + y, {255 - 7 * y, 60 + 5 * x + 20 * i, 128 + 3 * (x - y)});
                }
        }
        if (!flat && n % 4 == 1 && ww > 300 && wh > 200) {  // a photo-like panel
            const int px = wx + 10, py = wy + wh / 2, pw = ww / 2, ph = wh / 2 - 10;
            for (int y = 0; y < ph; ++y)
                for (int x = 0; x < pw; ++x) {
                    const double u = static_cast<double>(x) / pw, v = static_cast<double>(y) / ph;
                    // Noise of -4 to 4 is drawn only in scenes that are not flat, so windows after
                    // such a panel get different random values than in a flat scene with the same
                    // seed.
                    const int noise = random.below(9) - 4;
                    canvas.set(px + x, py + y,
                               {std::clamp(static_cast<int>(200 * u * (1 - v) + 40) + noise, 0, 255),
                                std::clamp(static_cast<int>(160 * v + 50 * u) + noise, 0, 255),
                                std::clamp(static_cast<int>(220 * (1 - u) * v + 30) + noise, 0, 255)});
                }
        }
    }
}

}  // namespace

Image Screenshot(int width, int height, unsigned seed) {
    Image image(width, height, 32);
    DrawScene(image, seed, false);
    return image;
}

Image FlatUi(int width, int height, unsigned seed) {
    Image image(width, height, 32);
    DrawScene(image, seed, true);
    return image;
}

double Psnr(const Image& a, const Image& b) {
    BgrRows rowsA(a), rowsB(b);
    double squares = 0;
    for (int y = 0; y < a.height(); ++y) {
        const std::uint8_t* pa = rowsA.row(y);
        const std::uint8_t* pb = rowsB.row(y);
        for (int i = 0; i < a.width() * 3; ++i) {
            const int d = pa[i] - pb[i];
            squares += d * d;
        }
    }
    // Equal images would otherwise divide by zero below.
    if (squares == 0) return std::numeric_limits<double>::infinity();
    // The mean is over three samples a pixel. A difference of 1 in every sample gives a mean of 1
    // and about 48.13 dB.
    const double mse = squares / (3.0 * a.width() * a.height());
    return 10.0 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace vistrel::imaging::synthetic
