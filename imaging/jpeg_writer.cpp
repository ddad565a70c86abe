#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

#include "imaging/output_file.h"
#include "imaging/pixel_rows.h"
#include "imaging/writers.h"

namespace imaging {

static_assert(kJpegMaxSide == JPEG_MAX_DIMENSION);

namespace {

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to compress().
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void onMessage(j_common_ptr) {}

// Collects the compressed bytes in a buffer and hands it to the file; a write failure is remembered by the file
// and the encoder runs on without jumping through this code.
struct Destination {
    jpeg_destination_mgr base;
    OutputFile* file;
    JOCTET buffer[1 << 16];
};

void initDestination(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    d->base.next_output_byte = d->buffer;
    d->base.free_in_buffer = sizeof d->buffer;
}

boolean emptyBuffer(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    d->file->write(d->buffer, sizeof d->buffer);
    initDestination(cinfo);
    return TRUE;
}

void termDestination(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    d->file->write(d->buffer, sizeof d->buffer - d->base.free_in_buffer);
}

// Objects of this frame are plain C structures, so the error jump skips no destructor.
bool compress(OutputFile& file, const Image& image, BgrRows& rows, int quality, bool progressive,
              Destination& destination) {
    jpeg_compress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.output_message = onMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);

    destination.base.init_destination = initDestination;
    destination.base.empty_output_buffer = emptyBuffer;
    destination.base.term_destination = termDestination;
    destination.file = &file;
    cinfo.dest = &destination.base;

    const bool direct = image.bitsPerPixel() == 32 || image.bitsPerPixel() == 24;
    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(image.height());
    cinfo.input_components = image.bitsPerPixel() == 32 ? 4 : 3;
    cinfo.in_color_space = image.bitsPerPixel() == 32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    quality = std::clamp(quality, 1, 100);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (quality >= 90) {
        // Full-resolution chroma keeps coloured text and thin lines of screenshots clean.
        cinfo.comp_info[0].h_samp_factor = 1;
        cinfo.comp_info[0].v_samp_factor = 1;
    }
    cinfo.optimize_coding = TRUE;  // Huffman tables fitted to the picture: 5-20 % smaller, as ImageMagick does
    if (progressive) jpeg_simple_progression(&cinfo);

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        JSAMPROW row = const_cast<JSAMPROW>(direct ? image.row(y) : rows.row(y));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

bool writeJpeg(const std::filesystem::path& path, const Image& image, int quality, bool progressive) {
    try {
        if (image.empty() || image.width() > kJpegMaxSide || image.height() > kJpegMaxSide) return false;
        OutputFile file(path);
        if (!file.isOpen()) return false;
        BgrRows rows(image);
        auto destination = std::make_unique<Destination>();
        if (!compress(file, image, rows, quality, progressive, *destination)) return false;
        return file.commit();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace imaging
