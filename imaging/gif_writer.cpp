/*
 * Writes an image as a single-frame GIF through giflib. WriteGif reduces the picture to 8 bpp if
 * needed, opens the output and lets Encode send the screen, the optional transparency extension,
 * the image descriptor and the rows, in that order. giflib hands its bytes to WriteBytes, which
 * passes them to the OutputFile. The file is committed only after giflib has closed its stream
 * successfully.
 */
#include <memory>
#include <vector>

#include <gif_lib.h>

#include "imaging/output_file.h"
#include "imaging/palette_entries.h"
#include "imaging/quantize.h"
#include "imaging/writers.h"

namespace vistrel::imaging {

namespace {

struct GifCloser {
    // Runs on Encode's early returns. Closing can still write through WriteBytes, so the
    // OutputFile must outlive the handle.
    void operator()(GifFileType* gif) const noexcept { EGifCloseFile(gif, nullptr); }
};
struct MapFreer {
    void operator()(ColorMapObject* map) const noexcept { GifFreeMapObject(map); }
};

// giflib's output callback; UserData is the file given to EGifOpen. A count other than `length`
// makes giflib report a write error.
int WriteBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* file = static_cast<OutputFile*>(gif->UserData);
    file->Write(data, static_cast<std::size_t>(length));
    return file->failed() ? 0 : length;
}

// GIF colour tables hold a power of two entries, at least 2.
std::unique_ptr<ColorMapObject, MapFreer> ColorMap(const std::vector<PaletteColor>& palette) {
    int size = 2;
    while (size < static_cast<int>(palette.size())) size *= 2;
    std::vector<GifColorType> colors(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i) colors[i] = {palette[i].red, palette[i].green, palette[i].blue};
    return std::unique_ptr<ColorMapObject, MapFreer>(GifMakeMapObject(size, colors.data()));
}

// Row order in the file: all rows, or the four interlace passes (every 8th row from 0, every 8th from 4, every
// 4th from 2, every 2nd from 1).
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        // For 10 rows the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9.
        for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
    }
    return order;
}

bool Encode(OutputFile& file, const Image& image, const GifOptions& options) {
    std::vector<PaletteColor> palette(image.palette().begin(), image.palette().end());
    std::optional<int> transparentIndex;
    if (options.transparent) transparentIndex = ExactEntry(palette, ToPaletteColor(*options.transparent));
    // Both lookups come before ColorMap, so that the map is built from the same vector their
    // indices refer to.
    const int backgroundIndex = options.background ? EntryFor(palette, ToPaletteColor(*options.background), 256) : 0;
    const auto map = ColorMap(palette);
    if (!map) return false;

    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&file, WriteBytes, &error));
    if (!gif) return false;
    EGifSetGifVersion(gif.get(), transparentIndex.has_value());  // GIF89a only for the extension it needs
    if (EGifPutScreenDesc(gif.get(), image.width(), image.height(), 8, backgroundIndex, map.get()) != GIF_OK) {
        return false;
    }
    if (transparentIndex) {
        // A graphics control block applies to the image after it, so it has to precede the image
        // descriptor.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, *transparentIndex};
        GifByteType extension[4];
        const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, length, extension) != GIF_OK) return false;
    }
    if (EGifPutImageDesc(gif.get(), 0, 0, image.width(), image.height(), options.interlaced, nullptr) != GIF_OK) {
        return false;
    }
    for (const int y : RowOrder(image.height(), options.interlaced)) {
        // giflib takes a non-const row pointer. It does not reorder rows for an interlaced image,
        // so they must arrive in RowOrder's sequence.
        if (EGifPutLine(gif.get(), const_cast<GifPixelType*>(image.row(y)), image.width()) != GIF_OK) return false;
    }
    // EGifCloseFile writes the trailer and frees the handle, so ownership is released first to
    // keep GifCloser from closing it again.
    return EGifCloseFile(gif.release(), &error) == GIF_OK;
}

}  // namespace

bool WriteGif(const std::filesystem::path& path, const Image& image, const GifOptions& options, WriteError* error) {
    try {
        if (image.empty()) return false;
        // An 8 bpp image is not copied: `quantized` stays empty, and that selects the original
        // below.
        const Image quantized = image.bitsPerPixel() == 8 ? Image{} : QuantizeTo8(image);
        OutputFile file(path, error);
        if (!file.IsOpen()) return false;
        return Encode(file, quantized.empty() ? image : quantized, options) && file.Commit();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace vistrel::imaging
