#include <csetjmp>
#include <vector>

#include <png.h>

#include "imaging/output_file.h"
#include "imaging/palette_entries.h"
#include "imaging/parallel_deflate.h"
#include "imaging/pixel_rows.h"
#include "imaging/png_scanlines.h"
#include "imaging/writers.h"

namespace vistrel::imaging {

namespace {

// libdeflate's level. Measured on 4K screenshots after the Sub/Up filter choice: level 5 is the first level whose
// files are no larger than zlib's level 5 (level 4 made a real screenshot 3.8 % larger), in half zlib's time.
constexpr int kCompressionLevel = 5;

[[noreturn]] void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// A write failure is remembered by the file; libpng runs on without jumping through this code.
void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<OutputFile*>(png_get_io_ptr(png))->Write(data, length);
}
void Flush(png_structp) {}

struct Palette {
    std::vector<png_color> colors;
    std::vector<png_byte> alpha;  // tRNS of a palette file: opaque up to the transparent entry
    int background = 0;
};

Palette PaletteFor(const Image& image, const PngOptions& options) {
    std::vector<PaletteColor> entries(image.palette().begin(), image.palette().end());
    Palette result;
    if (options.transparent) {
        if (const auto index = ExactEntry(entries, ToPaletteColor(*options.transparent))) {
            result.alpha.assign(static_cast<std::size_t>(*index) + 1, 255);
            result.alpha.back() = 0;
        }
    }
    if (options.background) result.background = EntryFor(entries, ToPaletteColor(*options.background), 256);
    for (const PaletteColor& c : entries) result.colors.push_back({c.red, c.green, c.blue});
    return result;
}

png_color_16 Rgb16(PaletteColor c) {
    png_color_16 color{};
    color.red = c.red;
    color.green = c.green;
    color.blue = c.blue;
    return color;
}

// Objects of this frame are plain C structures or outlive the jump target, so the error jump skips no destructor.
// libpng writes the chunks; the image data arrives filtered and compressed (see writePng).
bool Encode(png_structp png, png_infop info, const Image& image, const PngOptions& options, const Palette& palette,
            const std::vector<std::vector<std::uint8_t>>& compressed) {
    if (setjmp(png_jmpbuf(png))) return false;

    const int depth = image.bitsPerPixel();
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 depth == 8 ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (depth == 8) {
        png_set_PLTE(png, info, palette.colors.data(), static_cast<int>(palette.colors.size()));
        if (!palette.alpha.empty()) {
            png_set_tRNS(png, info, palette.alpha.data(), static_cast<int>(palette.alpha.size()), nullptr);
        }
        if (options.background) {
            png_color_16 background{};
            background.index = static_cast<png_byte>(palette.background);
            png_set_bKGD(png, info, &background);
        }
    } else {
        if (options.transparent) {
            PaletteColor c = ToPaletteColor(*options.transparent);
            if (depth == 16) c = Through555(c);
            png_color_16 transparent = Rgb16(c);
            png_set_tRNS(png, info, nullptr, 0, &transparent);
        }
        if (options.background) {
            png_color_16 background = Rgb16(ToPaletteColor(*options.background));
            png_set_bKGD(png, info, &background);
        }
    }
    png_write_info(png, info);
    static constexpr png_byte kIdat[5] = "IDAT";
    static constexpr png_byte kIend[5] = "IEND";
    for (const std::vector<std::uint8_t>& piece : compressed) {
        png_write_chunk(png, kIdat, piece.data(), piece.size());
    }
    png_write_chunk(png, kIend, nullptr, 0);
    return true;
}

}  // namespace

// libpng's own row pipeline compresses on one thread with per-row filter trials; filtering here and compressing with
// libdeflate on all cores is several times faster at about libpng's default size.
bool WritePng(const std::filesystem::path& path, const Image& image, const PngOptions& options, WriteError* error) {
    try {
        if (image.empty()) return false;
        const Palette palette = image.bitsPerPixel() == 8 ? PaletteFor(image, options) : Palette{};
        const PngScanlines scanlines(image, options.interlaced);
        const auto compressed = ParallelDeflate(
            scanlines.size(),
            [&](std::size_t offset, std::size_t length, std::uint8_t* out) { scanlines.Read(offset, length, out); },
            kCompressionLevel);

        OutputFile file(path, error);
        if (!file.IsOpen()) return false;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
        if (!png) return false;
        png_infop info = png_create_info_struct(png);
        bool ok = false;
        if (info) {
            png_set_write_fn(png, &file, WriteBytes, Flush);
            ok = Encode(png, info, image, options, palette, compressed);
        }
        png_destroy_write_struct(&png, &info);
        return ok && file.Commit();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace vistrel::imaging
