// Baseline JPEG encoded in strips and joined: the same stream as libjpeg's one-pass encoder with the same restart
// interval, and the same pixels as its stream without restarts.
#include <gtest/gtest.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "imaging/depth.h"
#include "imaging/jpeg_encoder.h"
#include "imaging/jpeg_strips.h"
#include "imaging/pixel_rows.h"
#include "tests/imaging/synthetic.h"

namespace vistrel::imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;

// jumpBack receives only the jpeg_error_mgr pointer that libjpeg keeps in cinfo->err and casts it
// back to Errors, so base must stay the first member.
struct Errors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return. The jump lands in the setjmp of the function
// driving the codec, so that function's frame must still be active.
[[noreturn]] void jumpBack(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<Errors*>(cinfo->err)->jump, 1);
}

// libjpeg in one pass over the whole picture with writeJpeg's settings, optimised tables and this restart interval
// in MCUs (0: none). Plain C objects only in this frame: the error jump skips no destructor.
bool OneThreadJpeg(const Image& image, BgrRows& rows, int quality, unsigned restartInterval, unsigned char** out,
                   unsigned long* size) {
    jpeg_compress_struct cinfo{};
    Errors errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpBack;
    // setjmp gives 0 on the direct call and 1 after an error. It precedes jpeg_create_compress
    // because that call can already fail; the zeroed cinfo lets jpeg_destroy_compress run even
    // then.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // With a null buffer and size 0, libjpeg allocates the output itself and enlarges it as
    // needed, which is why the caller releases it with free.
    jpeg_mem_dest(&cinfo, out, size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    // The defaults depend on in_color_space, so that is set first. Quality, sampling and table
    // options follow, because this call would overwrite them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // From quality 90 luma is sampled like chroma, so an MCU covers 8 × 8 pixels; below that the
    // default 2 × 2 luma sampling makes it 16 × 16. ExpectJoinedAsOnePass uses the same threshold
    // and must change with it.
    if (quality >= 90) cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
    cinfo.optimize_coding = TRUE;
    cinfo.restart_interval = restartInterval;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows.row(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // With optimised tables the entropy coding happens here, once statistics for the whole picture
    // exist. The output size is final only after this call.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

Bytes OneThreadJpeg(const Image& image, int quality, unsigned restartInterval) {
    BgrRows rows(image);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool ok = OneThreadJpeg(image, rows, quality, restartInterval, &out, &size);
    // The size counts only after success. A failure yields an empty vector here, and the exception
    // waits until the buffer has been released.
    Bytes bytes(out, out + (ok ? size : 0));
    std::free(out);
    if (!ok) throw std::runtime_error("libjpeg failed");
    return bytes;
}

bool Decode(const Bytes& jpeg, Bytes& rgb, int& width, int& height) {
    jpeg_decompress_struct cinfo{};
    Errors errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpBack;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    // jpeg_read_header fills in a default output format, so the RGB choice must come after it, and
    // before jpeg_start_decompress fixes the output.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    width = static_cast<int>(cinfo.output_width);
    height = static_cast<int>(cinfo.output_height);
    // The cast comes first so that the product is computed in size_t and not in int. The vector
    // belongs to the caller, so an error jump does not skip its destructor.
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(cinfo.output_scanline) * width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

Bytes Decoded(const Bytes& jpeg) {
    Bytes rgb;
    int width = 0, height = 0;
    if (!Decode(jpeg, rgb, width, height)) throw std::runtime_error("libjpeg could not decode the stream");
    return rgb;
}

// Joined in strips of `rows` MCU rows: byte for byte libjpeg's one-pass stream with a restart interval of one strip,
// and the pixels of its stream without restarts.
void ExpectJoinedAsOnePass(const Image& image, int quality, int rows, const std::string& what) {
    SCOPED_TRACE(what);
    const int mcu = quality >= 90 ? 8 : 16;
    // Rounded up because a partial MCU is coded whole: 301 pixels give (301 + 15) / 16 = 19 MCUs
    // at quality 75 and (301 + 7) / 8 = 38 at quality 100.
    const unsigned mcusPerRow = static_cast<unsigned>((image.width() + mcu - 1) / mcu);
    // A single strip has no join and so no restart interval. At quality 75 and 3 rows, a height of
    // 48 is one strip (3 × 16 = 48), while the 301 × 203 picture expects an interval of 19 × 3 =
    // 57 MCUs.
    const bool oneStrip = rows * mcu >= image.height();
    const Bytes joined = EncodeJpeg(image, quality, false, rows);
    EXPECT_EQ(joined, OneThreadJpeg(image, quality, oneStrip ? 0 : mcusPerRow * rows));
    EXPECT_EQ(Decoded(joined), Decoded(OneThreadJpeg(image, quality, 0)));
}

// A random picture: noise, flat blocks or a gradient, which give every size of coefficient.
Image RandomPicture(std::mt19937& random, int width, int height) {
    Image image(width, height, 32);
    const int kind = static_cast<int>(random() % 3);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = image.row(y);
        for (int x = 0; x < width; ++x, p += 4) {
            for (int c = 0; c < 3; ++c) {
                switch (kind) {
                    case 0: p[c] = static_cast<std::uint8_t>(random()); break;
                    // Blocks of 7 × 5 pixels do not line up with the 8 × 8 transform blocks, so
                    // edges fall at changing places inside them. Pixel (14, 5) in channel 1 gets
                    // 74 + 91 + 60 = 225.
                    case 1: p[c] = static_cast<std::uint8_t>(((x / 7) * 37 + (y / 5) * 91 + c * 60) % 256); break;
                    // Each channel has its own slope, and the remainder adds a hard edge where the
                    // ramp wraps: in channel 0, (100, 50) gives 250 and (102, 52) gives 258 - 256
                    // = 2.
                    default: p[c] = static_cast<std::uint8_t>((x * (c + 1) + y * (3 - c)) % 256); break;
                }
            }
        }
    }
    return image;
}

TEST(JpegStrips, JoinedStreamIsTheOnePassStreamWithRestartsPerStrip) {
    const Image screenshot = synthetic::Screenshot(301, 203);  // odd sizes: partial MCUs at the right and bottom
    struct Case {
        int width, height;
    };
    const Case sizes[] = {{301, 203}, {1, 1}, {8, 8}, {17, 33}, {64, 48}};
    for (const int depth : {32, 24, 16, 8}) {
        for (const Case& size : sizes) {
            // ConvertDepth changes the image in place, so every depth starts from a new copy and
            // not from the previous depth's result.
            Image image = size.width == 301 ? screenshot.Clone() : synthetic::Screenshot(size.width, size.height, 3);
            ConvertDepth(image, depth);
            // One quality on each side of 90 covers both MCU sizes: 203 pixel rows make 26 MCU
            // rows at quality 100 and 13 at quality 75.
            for (const int quality : {100, 75}) {
                // Strips of one MCU row, of two and three (the last one shorter), and one strip for the whole picture.
                for (const int rows : {1, 2, 3, 100}) {
                    ExpectJoinedAsOnePass(image, quality, rows,
                                          std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                                              std::to_string(depth) + " bpp, quality " + std::to_string(quality) +
                                              ", " + std::to_string(rows) + " MCU rows a strip");
                }
            }
        }
    }
}

TEST(JpegStrips, RandomPicturesQualitiesAndStripsDecodeAsOnePass) {
    // A fixed seed and plain remainders repeat the same rounds on every run. Each draw shifts the
    // ones after it, so adding or reordering draws changes all later pictures.
    std::mt19937 random(2026);
    for (int round = 0; round < 40; ++round) {
        const int width = 1 + static_cast<int>(random() % 150);
        const int height = 1 + static_cast<int>(random() % 150);
        Image image = RandomPicture(random, width, height);
        const int depth = std::array{32, 24, 16, 8}[random() % 4];
        ConvertDepth(image, depth);
        const int quality = 1 + static_cast<int>(random() % 100);
        const int rows = 1 + static_cast<int>(random() % 4);
        ExpectJoinedAsOnePass(image, quality, rows,
                              "round " + std::to_string(round) + ": " + std::to_string(width) + "x" +
                                  std::to_string(height) + " " + std::to_string(depth) + " bpp, quality " +
                                  std::to_string(quality) + ", " + std::to_string(rows) + " MCU rows a strip");
    }
}

TEST(JpegStrips, WritersStripsCostAtMostOnePerCentOfSize) {
    const Image image = synthetic::Screenshot(1920, 1080);
    for (const int quality : {100, 85}) {
        const auto joined = EncodeJpeg(image, quality, false, JpegMcuRowsPerStrip(image.width(), quality));
        const auto whole = OneThreadJpeg(image, quality, 0);
        // The limit is in whole bytes, rounded down: a one-pass stream of 500000 bytes allows
        // 505000.
        EXPECT_LE(joined.size(), whole.size() * 101 / 100) << "quality " << quality;
        EXPECT_EQ(Decoded(joined), Decoded(whole)) << "quality " << quality;
    }
}

TEST(JpegStrips, StreamsThatAreNotStripsOfOnePictureAreRefused) {
    const Image image = synthetic::Screenshot(40, 40);
    const Bytes top = EncodeJpeg(image, 100, false, 100);
    const Bytes narrower = EncodeJpeg(synthetic::Screenshot(32, 40), 100, false, 100);
    const Bytes lower = EncodeJpeg(synthetic::Screenshot(40, 16), 75, false, 100);
    // Removes the last 40 bytes, end marker included; the next line puts FF D9 back, so the stream
    // still ends properly and only picture data is missing.
    Bytes cut(top.begin(), top.begin() + static_cast<std::ptrdiff_t>(top.size() - 40));
    cut.insert(cut.end(), {0xFF, 0xD9});
    Bytes marker = top;
    // The last two bytes are the end marker, so these two positions lie in the coded data just
    // before it. FF D3 there is a restart marker in a stream encoded as one strip.
    marker[marker.size() - 6] = 0xFF;
    marker[marker.size() - 5] = 0xD3;
    Bytes progressive = EncodeJpeg(image, 100, true, 1);
    struct Case {
        const char* name;
        std::vector<Bytes> strips;
        int height;
    };
    // Where strips differ, the height is still their true sum (40 + 40 = 80, 40 + 16 = 56), so the
    // mismatch in width or tables is what must be refused, not the height.
    const Case cases[] = {
        {"data cut short", {cut}, 40},
        {"a marker inside the data", {marker}, 40},
        {"strips of different widths", {top, narrower}, 80},
        {"strips of different tables", {top, lower}, 56},
        {"heights that do not add up", {top}, 41},
        {"a progressive stream", {progressive}, 40},
        {"no stream", {Bytes{0xFF, 0xD8, 0xFF, 0xD9}}, 40},
    };
    for (const Case& c : cases) EXPECT_THROW((void)JoinJpegStrips(c.strips, c.height), std::runtime_error) << c.name;
}

}  // namespace
}  // namespace vistrel::imaging
