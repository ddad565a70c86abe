/*
 * Makes any byte range of the filtered scanline stream straight from the image. The constructor
 * lays the passes end to end and fixes each one's offset. Read turns a stream position back into a
 * pass and a row, lets Samples convert that row and FilterRow filter it, and copies out the part
 * asked for. Filters predict from unfiltered samples, so a range can start at any row for the
 * price of converting the row above as well. Read changes no member and keeps its buffers local,
 * so concurrent calls need only separate output ranges.
 */
#include "imaging/png_scanlines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "imaging/pixel_rows.h"

namespace vistrel::imaging {

namespace {

using Pass = PngScanlines::Pass;

std::vector<Pass> PassesOf(const Image& image, bool adam7, std::size_t bytesPerPixel) {
    std::vector<Pass> passes;
    if (adam7) {
        // Each entry is x0, y0, dx, dy; the order of the passes is their order in the stream.
        passes = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    } else {
        passes = {{0, 0, 1, 1}};
    }
    std::size_t offset = 0;
    for (Pass& p : passes) {
        // Rounds up to count the columns x0, x0 + dx, ... inside the image: for width 13, x0 = 4
        // and dx = 8 this is (13 - 4 + 7) / 8 = 2, columns 4 and 12.
        p.width = image.width() > p.x0 ? (image.width() - p.x0 + p.dx - 1) / p.dx : 0;
        p.height = image.height() > p.y0 ? (image.height() - p.y0 + p.dy - 1) / p.dy : 0;
        // Otherwise the filter byte alone would add one byte per row to the offsets that follow.
        if (p.width == 0) p.height = 0;  // an empty pass has no scanlines at all
        p.offset = offset;
        // The bytes per row here must agree with LineSize, by which Read divides to find a row.
        offset += static_cast<std::size_t>(p.height) * (1 + static_cast<std::size_t>(p.width) * bytesPerPixel);
    }
    return passes;
}

// Row j of a pass as PNG samples.
void Samples(const Image& image, const Pass& pass, int j, std::uint8_t* out) {
    const std::uint8_t* in = image.row(pass.y0 + j * pass.dy);
    const int dx = pass.dx;
    switch (image.bitsPerPixel()) {
        case 32:
            in += static_cast<std::size_t>(pass.x0) * 4;
            for (int i = 0; i < pass.width; ++i, in += 4 * dx, out += 3) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            }
            break;
        case 24:
            in += static_cast<std::size_t>(pass.x0) * 3;
            for (int i = 0; i < pass.width; ++i, in += 3 * dx, out += 3) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            }
            break;
        case 16:
            in += static_cast<std::size_t>(pass.x0) * 2;
            for (int i = 0; i < pass.width; ++i, in += 2 * dx, out += 3) {
                // Little-endian 5-5-5 with red in bits 10 to 14; the top bit is ignored.
                const unsigned v = in[0] | in[1] << 8;
                out[0] = Expand5(v >> 10 & 31);
                out[1] = Expand5(v >> 5 & 31);
                out[2] = Expand5(v & 31);
            }
            break;
        case 8:
            in += pass.x0;
            for (int i = 0; i < pass.width; ++i, in += dx) *out++ = in[0];
            break;
    }
}

enum Filter : std::uint8_t { kNone = 0, kSub = 1, kUp = 2 };

// Sub or Up, whichever leaves the smaller sum of magnitudes (bytes read as signed). Measured on screenshots with
// zlib: adding None, Average or Paeth to the choice by this measure made files larger or at most a few per cent
// smaller, at up to three times the filtering time.
void FilterRow(const std::uint8_t* row, const std::uint8_t* prior, std::size_t n, std::size_t bpp, std::uint8_t* out) {
    unsigned sub = 0, up = 0;
    // The first pixel has no left neighbour, so Sub leaves its bytes as they are.
    for (std::size_t i = 0; i < bpp; ++i) {
        sub += static_cast<unsigned>(std::abs(static_cast<std::int8_t>(row[i])));
        up += static_cast<unsigned>(std::abs(static_cast<std::int8_t>(row[i] - prior[i])));
    }
    for (std::size_t i = bpp; i < n; ++i) {
        // Differences wrap modulo 256 before they are measured: 3 - 250 = -247 becomes 9 and
        // counts as 9.
        sub += static_cast<unsigned>(std::abs(static_cast<std::int8_t>(row[i] - row[i - bpp])));
        up += static_cast<unsigned>(std::abs(static_cast<std::int8_t>(row[i] - prior[i])));
    }
    *out++ = sub <= up ? kSub : kUp;
    if (sub <= up) {
        std::memcpy(out, row, bpp);
        for (std::size_t i = bpp; i < n; ++i) out[i] = static_cast<std::uint8_t>(row[i] - row[i - bpp]);
    } else {
        for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(row[i] - prior[i]);
    }
}

}  // namespace

PngScanlines::PngScanlines(const Image& image, bool adam7)
    : image_(image),
      bytesPerPixel_(image.bitsPerPixel() == 8 ? 1 : 3),
      passes_(PassesOf(image, adam7, bytesPerPixel_)) {
    // Even an empty last pass has the total of the passes before it as its offset, so the sum
    // holds.
    const Pass& last = passes_.back();
    size_ = last.offset + static_cast<std::size_t>(last.height) * LineSize(last);
}

std::size_t PngScanlines::LineSize(const Pass& pass) const {
    return 1 + static_cast<std::size_t>(pass.width) * bytesPerPixel_;
}

// The caller keeps the range within size(); a length of 0 writes nothing.
void PngScanlines::Read(std::size_t offset, std::size_t length, std::uint8_t* out) const {
    const std::size_t end = offset + length;
    std::vector<std::uint8_t> line, row, prior;
    const Pass* priorPass = nullptr;  // the pass and row whose samples `prior` holds
    int priorRow = -1;
    std::size_t at = offset;
    while (at < end) {
        // Offsets never decrease, so searching from the back finds the pass that holds `at`. The
        // first pass starts at 0 and has rows in any non-empty image, which ends the search.
        const Pass* pass = &passes_.back();
        while (pass->offset > at || pass->height == 0) --pass;
        const std::size_t size = LineSize(*pass);
        // With 31-byte lines in a pass at offset 0, position 70 falls in row 2, which starts at
        // 62.
        const int j = static_cast<int>((at - pass->offset) / size);
        const std::size_t lineStart = pass->offset + static_cast<std::size_t>(j) * size;
        const std::size_t lineEnd = lineStart + size;
        // A line wholly inside the range is made in place; the ends of the range go through `line`.
        const bool whole = lineStart >= offset && lineEnd <= end;
        line.resize(size);
        std::uint8_t* target = whole ? out + (lineStart - offset) : line.data();

        const std::size_t n = size - 1;
        if (bytesPerPixel_ == 1) {
            target[0] = kNone;  // palette indices do not predict one another
            Samples(image_, *pass, j, target + 1);
        } else {
            row.resize(n);
            prior.resize(n);
            // Consecutive rows of a pass reuse the samples already in `prior`, whose size then
            // stays the same. A new pass starts over, its first row being predicted from zeros.
            if (priorPass != pass || priorRow != j - 1) {
                if (j == 0)
                    std::fill(prior.begin(), prior.end(), std::uint8_t{0});
                else
                    Samples(image_, *pass, j - 1, prior.data());
            }
            Samples(image_, *pass, j, row.data());
            FilterRow(row.data(), prior.data(), n, bytesPerPixel_, target);
            // Keeps the unfiltered samples for the next row and recycles the older buffer.
            std::swap(row, prior);
            priorPass = pass;
            priorRow = j;
        }
        if (!whole) {
            // For a range starting at 40 and running past a line of bytes 31 to 61, this copies 22
            // bytes from index 9 of `line` to the start of `out`.
            const std::size_t from = std::max(lineStart, offset), to = std::min(lineEnd, end);
            std::memcpy(out + (from - offset), line.data() + (from - lineStart), to - from);
        }
        at = lineEnd;
    }
}

}  // namespace vistrel::imaging
