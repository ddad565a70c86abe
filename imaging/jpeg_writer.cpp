#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

#include "imaging/jpeg_encoder.h"
#include "imaging/jpeg_strips.h"
#include "imaging/output_file.h"
#include "imaging/parallel.h"
#include "imaging/pixel_rows.h"
#include "imaging/writers.h"

namespace vistrel::imaging {

static_assert(kJpegMaxSide == JPEG_MAX_DIMENSION);

namespace {

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to Compress().
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void OnMessage(j_common_ptr) {}

// Collects the compressed bytes in a vector.
struct Destination {
    jpeg_destination_mgr base;
    std::vector<std::uint8_t>* out;
    JOCTET buffer[1 << 16];
};

void InitDestination(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    d->base.next_output_byte = d->buffer;
    d->base.free_in_buffer = sizeof d->buffer;
}

boolean EmptyBuffer(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    d->out->insert(d->out->end(), d->buffer, d->buffer + sizeof d->buffer);
    InitDestination(cinfo);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    d->out->insert(d->out->end(), d->buffer, d->buffer + (sizeof d->buffer - d->base.free_in_buffer));
}

// Full-resolution chroma from this quality on keeps coloured text and thin lines of screenshots clean.
constexpr int kFullChromaQuality = 90;

// Encodes `count` rows of the image from row `first` as a picture of its own. Without `optimize` the stream has
// libjpeg's standard Huffman tables. Objects of this frame are plain C structures, so the error jump skips no
// destructor; `rows` and `destination` outlive the jump.
bool Compress(const Image& image, BgrRows& rows, int first, int count, int quality, bool progressive, bool optimize,
              Destination& destination) {
    jpeg_compress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.output_message = OnMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);

    destination.base.init_destination = InitDestination;
    destination.base.empty_output_buffer = EmptyBuffer;
    destination.base.term_destination = TermDestination;
    cinfo.dest = &destination.base;

    const bool direct = image.bitsPerPixel() == 32 || image.bitsPerPixel() == 24;
    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(count);
    cinfo.input_components = image.bitsPerPixel() == 32 ? 4 : 3;
    cinfo.in_color_space = image.bitsPerPixel() == 32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (quality >= kFullChromaQuality) {
        cinfo.comp_info[0].h_samp_factor = 1;
        cinfo.comp_info[0].v_samp_factor = 1;
    }
    cinfo.optimize_coding = optimize ? TRUE : FALSE;  // fitted tables: 5-20 % smaller, as ImageMagick makes them
    if (progressive) jpeg_simple_progression(&cinfo);

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = first + static_cast<int>(cinfo.next_scanline);
        JSAMPROW row = const_cast<JSAMPROW>(direct ? image.row(y) : rows.row(y));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

std::vector<std::uint8_t> Compressed(const Image& image, int first, int count, int quality, bool progressive,
                                     bool optimize) {
    std::vector<std::uint8_t> out;
    auto destination = std::make_unique<Destination>();
    destination->out = &out;
    BgrRows rows(image);
    if (!Compress(image, rows, first, count, quality, progressive, optimize, *destination))
        throw std::runtime_error("libjpeg failed");
    return out;
}

// Strips of about this many pixels: a few per thread even for 1080p, few enough that their restart markers and
// set-up cost nothing worth measuring.
constexpr long long kStripPixels = 1 << 18;

}  // namespace

int JpegMcuRowsPerStrip(int width, int quality) {
    const int mcu = std::clamp(quality, 1, 100) >= kFullChromaQuality ? 8 : 16;
    const long long mcusPerRow = (width + mcu - 1) / mcu;
    const long long rows = (kStripPixels + mcusPerRow * mcu * mcu - 1) / (mcusPerRow * mcu * mcu);
    return static_cast<int>(std::clamp(rows, 1LL, std::max(1LL, 0xFFFF / mcusPerRow)));
}

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality, bool progressive, int mcuRowsPerStrip) {
    if (image.empty() || image.width() > kJpegMaxSide || image.height() > kJpegMaxSide)
        throw std::invalid_argument("no JPEG of this size");
    quality = std::clamp(quality, 1, 100);
    if (progressive) return Compressed(image, 0, image.height(), quality, true, true);
    const int stripHeight = std::max(mcuRowsPerStrip, 1) * (quality >= kFullChromaQuality ? 8 : 16);
    const int count = (image.height() + stripHeight - 1) / stripHeight;
    std::vector<std::vector<std::uint8_t>> strips(static_cast<std::size_t>(count));
    if (!RunParallel(count, [&](int i) {
            const int first = i * stripHeight;
            strips[i] = Compressed(image, first, std::min(stripHeight, image.height() - first), quality, false, false);
        }))
        throw std::runtime_error("libjpeg failed");
    return JoinJpegStrips(strips, image.height());
}

bool WriteJpeg(const std::filesystem::path& path, const Image& image, int quality, bool progressive,
               WriteError* error) {
    try {
        if (image.empty() || image.width() > kJpegMaxSide || image.height() > kJpegMaxSide) return false;
        OutputFile file(path, error);
        if (!file.IsOpen()) return false;
        const auto bytes = EncodeJpeg(image, quality, progressive, JpegMcuRowsPerStrip(image.width(), quality));
        file.Write(bytes.data(), bytes.size());
        return file.Commit();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace vistrel::imaging
