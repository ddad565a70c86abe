// Prints timings, file sizes and PSNR of the imaging library's conversions and writers. Under each of our rows, the
// same job done in this process by a library (rows marked "ref:"): libimagequant's quantiser (no dithering),
// libjpeg-turbo called directly, libpng at its default settings, and our PNG scanlines compressed by libdeflate at
// the fastest level that gives a file no larger than libpng's. libimagequant (GPL-3) is linked into this program
// only. ImageMagick's `convert` doing the same conversion of the same pixels is a separate column: its time is
// the whole process, from start through reading the PPM to the written file.
//
//   imaging_bench [--real SCREENSHOT.png] [--out FOLDER] [--runs N]
//
// MB/s counts the picture as 3 bytes per pixel. "lib/ours" above 1 means this library is faster than the one in the
// row.
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <jpeglib.h>  // after <cstdio>, which it needs
#include <libdeflate.h>
#include <libimagequant.h>
#include <png.h>

#include "imaging/depth.h"
#include "imaging/image.h"
#include "imaging/png_scanlines.h"
#include "imaging/resize.h"
#include "imaging/writers.h"
#include "tests/imaging/synthetic.h"

namespace fs = std::filesystem;
using vistrel::imaging::Image;

namespace {

// Runs f the given number of times and returns the shortest wall time in milliseconds, since other
// work on the machine can only lengthen a run. With runs below 1, f would not be called and the
// huge starting value would come back; main therefore raises the count to at least 1.
double BestMs(int runs, const std::function<void()>& f) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        best =
            std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Ends the whole process with status 1 on failure, so the code after a call can rely on the step
// having worked.
void Check(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "imaging_bench: %s failed\n", what.c_str());
        std::exit(1);
    }
}

// ---- reading pictures back (benchmark only) ----

Image LoadPng(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // This call fills in width and height from the file's header, so it has to come before out is
    // allocated.
    Check(png_image_begin_read_from_file(&image, path.c_str()) != 0, "reading " + path.string());
    // libpng converts whatever the file holds, such as palette or grey pixels, to 8-bit B, G, R,
    // A, so one path serves every kind of PNG.
    image.format = PNG_FORMAT_BGRA;
    Image out(static_cast<int>(image.width), static_cast<int>(image.height), 32);
    Check(png_image_finish_read(&image, nullptr, out.data(), static_cast<png_int_32>(out.stride()), nullptr) != 0,
          "decoding " + path.string());
    return out;
}

// libjpeg requires that error_exit does not return. Check with false already exits; the abort
// backs the [[noreturn]] promise, because Check itself carries no such mark.
[[noreturn]] void JpegFailed(j_common_ptr) {
    Check(false, "libjpeg"), std::abort();
}

// Decodes to 24 bpp so that a written JPEG can be compared with its source; used for our files and
// for ImageMagick's.
Image DecodeJpeg(const fs::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    Check(file != nullptr, "opening " + path.string());
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    // jpeg_std_error fills the whole struct, so the handler is replaced after it, and before
    // jpeg_create_decompress, which can already report errors.
    error.error_exit = JpegFailed;
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    // With this libjpeg-turbo extension the decoder emits B, G, R itself and rows need no swap. It
    // is set after jpeg_read_header, which picks the default colour space, and before
    // jpeg_start_decompress, which fixes it.
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    Image out(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), 24);
    // jpeg_read_scanlines advances output_scanline, so the loop needs no counter of its own.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.row(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return out;
}

// Writes the picture as binary PPM, the input of the timed convert commands, so that ImageMagick
// starts from the same pixels.
void WritePpm(const Image& image, const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width() << ' ' << image.height() << "\n255\n";
    const Image rgb = vistrel::imaging::ToTrueColor(image, 24);
    // PPM rows have no padding, so the buffer holds exactly 3 bytes per pixel: 5760 for a width of
    // 1920.
    std::vector<char> row(static_cast<std::size_t>(image.width()) * 3);
    for (int y = 0; y < rgb.height(); ++y) {
        const std::uint8_t* in = rgb.row(y);
        for (std::size_t i = 0; i < row.size(); i += 3) {
            // PPM wants R, G, B while a 24 bpp row holds B, G, R, so the outer two bytes of each
            // pixel change places.
            row[i] = static_cast<char>(in[i + 2]);
            row[i + 1] = static_cast<char>(in[i + 1]);
            row[i + 2] = static_cast<char>(in[i]);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    // A failed open or write leaves the stream in a failed state, so this one check covers all the
    // steps above.
    Check(out.good(), "writing " + path.string());
}

Image ReadPpm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, max = 0;
    in >> magic >> width >> height >> max;
    // Exactly one whitespace byte separates the 255 from the pixels. Skipping all whitespace
    // instead could swallow pixel bytes that happen to be 10 or 32.
    in.get();
    Check(in.good() && magic == "P6" && max == 255, "reading " + path.string());
    Image out(width, height, 24);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = out.row(y);
        // The packed row is read straight into the image and swapped to B, G, R in place. A file
        // that ends early fails the stream, which the check after the loop catches.
        in.read(reinterpret_cast<char*>(row), static_cast<std::streamsize>(width) * 3);
        for (int x = 0; x < width; ++x) std::swap(row[3 * x], row[3 * x + 2]);
    }
    Check(in.good(), "reading " + path.string());
    return out;
}

// libpng at its default settings, as the reference for PNG size and time.
void WritePngLibpngDefaults(const fs::path& path, const Image& image) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr, "opening " + path.string());
    // The error callback must not return to libpng, and no setjmp is set up here, so it ends the
    // program.
    png_structp png = png_create_write_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp, png_const_charp) { Check(false, "libpng"), std::abort(); },
        nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    // The rows have 4 bytes per pixel while the file is RGB, so on writing this makes libpng drop
    // the fourth byte. The image passed in must therefore be 32 bpp.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < image.height(); ++y) png_write_row(png, const_cast<png_bytep>(image.row(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// Our filtered scanlines compressed by libdeflate in one piece, in a file of the same chunks as our writer's.
void WritePngLibdeflate(const fs::path& path, const Image& image, int level) {
    const vistrel::imaging::PngScanlines scanlines(image, false);
    std::vector<std::uint8_t> raw(scanlines.size());
    // libdeflate compresses a whole buffer in one call and has no streaming interface, so all the
    // scanlines are gathered in memory first.
    scanlines.Read(0, raw.size(), raw.data());
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
    Check(compressor != nullptr, "libdeflate");
    std::vector<std::uint8_t> packed(libdeflate_zlib_compress_bound(compressor, raw.size()));
    // The call returns the packed size, or 0 when the result does not fit. Zero leaves packed
    // empty, and the check below then stops the program.
    packed.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), packed.data(), packed.size()));
    libdeflate_free_compressor(compressor);
    Check(!packed.empty(), "libdeflate");

    std::FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr, "opening " + path.string());
    png_structp png = png_create_write_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp, png_const_charp) { Check(false, "libpng"), std::abort(); },
        nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    static constexpr png_byte kIdat[5] = "IDAT";
    static constexpr png_byte kIend[5] = "IEND";
    // packed is already a complete zlib stream, so it goes out as one finished chunk past libpng's
    // own compressor; libpng still adds the length and the CRC. IEND is written by hand as well,
    // because png_write_end expects image data that went through libpng's row functions.
    png_write_chunk(png, kIdat, packed.data(), packed.size());
    png_write_chunk(png, kIend, nullptr, 0);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// libjpeg-turbo called directly with the settings of our JPEG writer.
void WriteJpegDirect(const fs::path& path, const Image& image, int quality, bool progressive) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr, "opening " + path.string());
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    error.error_exit = JpegFailed;
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(image.height());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    // The defaults depend on in_color_space and fill comp_info and the tables, so the colour space
    // is set before this call and every adjustment comes after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // By default colour is stored at half resolution in both directions. A luma factor of 1 x 1
    // equals that of the chroma components, so from quality 90 up colour keeps its full
    // resolution: of the cases in Bench, q85 is subsampled and q100 is not.
    if (quality >= 90) {
        cinfo.comp_info[0].h_samp_factor = 1;
        cinfo.comp_info[0].v_samp_factor = 1;
    }
    // Huffman tables are computed from the picture itself, which gives a smaller file for the
    // price of an extra pass.
    cinfo.optimize_coding = TRUE;
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.row(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(file);
}

// libimagequant's 256 colours without dithering, as an 8 bpp image; `rgba` holds the picture's pixels as R, G, B, A.
Image QuantizeLibimagequant(const std::vector<std::uint8_t>& rgba, int width, int height) {
    liq_attr* attr = liq_attr_create();
    Check(attr != nullptr && liq_set_max_colors(attr, 256) == LIQ_OK, "libimagequant");
    // The library reads rgba in place, so the vector must outlive picture. The final 0 selects the
    // default gamma.
    liq_image* picture = liq_image_create_rgba(attr, rgba.data(), width, height, 0);
    liq_result* result = nullptr;
    Check(picture != nullptr && liq_image_quantize(picture, attr, &result) == LIQ_OK, "libimagequant");
    liq_set_dithering_level(result, 0);
    Image out(width, height, 8);
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height);
    Check(liq_write_remapped_image(result, picture, indices.data(), indices.size()) == LIQ_OK, "libimagequant");
    // Fetched after the remapping, which may still refine the colours. The palette belongs to
    // result, so its entries are copied before liq_result_destroy; there may be fewer than 256.
    const liq_palette* palette = liq_get_palette(result);
    std::vector<vistrel::imaging::PaletteColor> colors;
    for (unsigned i = 0; i < palette->count; ++i) {
        colors.push_back({palette->entries[i].b, palette->entries[i].g, palette->entries[i].r, 0});
    }
    out.SetPalette(std::move(colors));
    // indices is packed at width bytes per row, while the rows of an Image may be further apart,
    // so each row is copied on its own.
    for (int y = 0; y < height; ++y) {
        std::copy_n(indices.data() + static_cast<std::size_t>(y) * width, width, out.row(y));
    }
    liq_result_destroy(result);
    liq_image_destroy(picture);
    liq_attr_destroy(attr);
    return out;
}

// Prepares libimagequant's input outside the timed part, so that this reordering is not charged to
// the library. Alpha is 255 throughout, which keeps transparency out of the choice of colours.
std::vector<std::uint8_t> RgbaOf(const Image& image) {
    const Image rgb = vistrel::imaging::ToTrueColor(image, 24);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(image.width()) * image.height() * 4);
    for (int y = 0; y < rgb.height(); ++y) {
        const std::uint8_t* p = rgb.row(y);
        for (int x = 0; x < rgb.width(); ++x, p += 3) rgba.insert(rgba.end(), {p[2], p[1], p[0], 255});
    }
    return rgba;
}

// ---- memory ----

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // field includes the colon. atol skips the blanks after it and stops at the unit, so
        // "VmRSS:   20480 kB" gives 20480; a field that is not found gives -1.
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::char_traits<char>::length(field));
    }
    return -1;
}

// Peak resident memory above the starting point while f runs, in MB; nothing when the kernel cannot reset the peak.
// Measured in a child process whose large blocks always come straight from the system and go back, so that
// resident memory follows what is in use (the timings keep the allocator's normal behaviour).
std::optional<double> PeakExtraMb(const std::function<void()>& f) {
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        // Setting the threshold at all, here to 131072 bytes, also stops glibc from raising it by
        // itself after large blocks are freed.
        mallopt(M_MMAP_THRESHOLD, 1 << 17);
        // Gives back free heap memory inherited from the parent; f could otherwise reuse it
        // without the resident size growing.
        malloc_trim(0);
        // Writing 5 resets VmHWM to the present resident size. The temporary stream closes at the
        // end of this statement, so the reset is done before the next lines read the status.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKb("VmRSS:");
        double extra = -1;
        // Without a working reset the old peak would still be there. Up to 1024 kB above the start
        // is tolerated; beyond that f is not run and extra stays -1, which the parent turns into
        // nothing.
        if (StatusKb("VmHWM:") <= before + 1024) {
            f();
            // For example, 102400 kB before and a peak of 133120 kB give 30720 / 1024 = 30 MB.
            extra = static_cast<double>(StatusKb("VmHWM:") - before) / 1024.0;
        }
        const ssize_t written = write(channel[1], &extra, sizeof extra);
        // _exit skips the flushing of stdio; otherwise table text still buffered at the fork would
        // be printed by the child as well as by the parent.
        _exit(written == sizeof extra ? 0 : 1);
    }
    // With the parent's write end closed, read returns 0 if the child dies without answering,
    // instead of blocking forever.
    close(channel[1]);
    double extra = -1;
    const bool got = child > 0 && read(channel[0], &extra, sizeof extra) == sizeof extra;
    close(channel[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    if (!got || extra < 0) return std::nullopt;
    return extra;
}

// ---- ImageMagick ----

bool HaveConvert() {
    // When the command is missing, the shell reports a nonzero status, so this is false.
    return std::system("convert -version > /dev/null 2>&1") == 0;
}

// The time includes the shell that std::system starts. A failing command ends the benchmark, so a
// returned time comes from successful runs.
double ConvertMs(int runs, const std::string& args) {
    const std::string command = "convert " + args + " > /dev/null 2>&1";
    return BestMs(runs, [&] { Check(std::system(command.c_str()) == 0, command); });
}

// ---- the table ----

struct Row {
    // Fields left at their defaults print as blank cells, NAN for figures and 0 for byte counts,
    // so a row sets only what was measured.
    std::string what;
    double ms = 0;
    double mbps = 0;
    std::uintmax_t bytes = 0;
    double psnr = NAN;
    double libOverOurs = NAN;  // reference rows: their time over ours
    double imMs = NAN;         // ImageMagick's whole process
    std::uintmax_t imBytes = 0;
    double imPsnr = NAN;
};

void PrintHeader(const std::string& title, const Image& image) {
    std::printf("\n## %s, %d x %d\n\n", title.c_str(), image.width(), image.height());
    std::printf("| %-28s | %8s | %7s | %10s | %6s | %8s | %10s | %10s | %6s |\n", "operation", "ms", "MB/s", "bytes",
                "PSNR", "lib/ours", "IM proc ms", "IM bytes", "IM dB");
    // Each run of dashes is two longer than its column, for the blanks on both sides of a cell: 28
    // + 2 = 30 for the first.
    std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n", std::string(30, '-').c_str(), std::string(10, '-').c_str(),
                std::string(9, '-').c_str(), std::string(12, '-').c_str(), std::string(8, '-').c_str(),
                std::string(10, '-').c_str(), std::string(12, '-').c_str(), std::string(12, '-').c_str(),
                std::string(8, '-').c_str());
}

void PrintRow(const Row& r) {
    const auto num = [](double v, const char* format) {
        char text[32];
        if (std::isnan(v)) return std::string("");
        // PSNR is infinite when two pictures do not differ at all.
        if (std::isinf(v)) return std::string("exact");
        std::snprintf(text, sizeof text, format, v);
        return std::string(text);
    };
    // The temporary strings behind these c_str() pointers live until the end of the whole
    // statement, so they last through the printf call. Moving a pointer to a variable first would
    // leave it dangling.
    std::printf("| %-28s | %8.1f | %7.0f | %10s | %6s | %8s | %10s | %10s | %6s |\n", r.what.c_str(), r.ms, r.mbps,
                r.bytes ? std::to_string(r.bytes).c_str() : "", num(r.psnr, "%.2f").c_str(),
                num(r.libOverOurs, "%.2f").c_str(), num(r.imMs, "%.1f").c_str(),
                r.imBytes ? std::to_string(r.imBytes).c_str() : "", num(r.imPsnr, "%.2f").c_str());
}

// Prints the whole table for one picture. The depth blocks of Run come first because they fill
// depth24, depth16 and depth8, which later blocks save. A row of ours is measured before its
// references, as their ratio needs its time.
struct Bench {
    fs::path folder;
    int runs;
    bool convert;

    void Run(const std::string& title, const Image& source) {
        const fs::path dir = folder / title;
        fs::create_directories(dir);
        const fs::path ppm = dir / "in.ppm";
        WritePpm(source, ppm);
        // Millions of bytes, not units of 1 << 20: 1920 x 1080 gives 6.2208, so a 10 ms step shows
        // as 622 MB/s.
        const double mb = static_cast<double>(source.width()) * source.height() * 3 / 1e6;
        PrintHeader(title, source);

        // Each run overwrites the same file, and the size is read after the last one. A save that
        // returns false ends the benchmark under the row's name.
        const auto timeSave = [&](const std::string& what, const fs::path& file, const std::function<bool()>& save) {
            Row r{what};
            r.ms = BestMs(runs, [&] { Check(save(), what); });
            r.mbps = mb / (r.ms / 1000);
            r.bytes = fs::file_size(file);
            return r;
        };
        const auto reference = [&](const Row& ours, Row ref) {
            ref.what = "  ref: " + ref.what;
            // A reference that takes 30 ms against our 10 ms gives 3.00.
            ref.libOverOurs = ref.ms / ours.ms;
            PrintRow(ref);
        };
        const auto withConvert = [&](Row& r, const std::string& args, const fs::path& out,
                                     const std::string& format = "") {
            // Without convert the row keeps its NAN and 0 defaults, so the ImageMagick cells stay
            // blank.
            if (!convert) return;
            r.imMs = ConvertMs(runs, ppm.string() + " " + args + " " + format + out.string());
            r.imBytes = fs::file_size(out);
        };

        Image depth24, depth16, depth8;
        {
            Row r{"depth 24"};
            r.ms = BestMs(runs, [&] {
                // ConvertDepth changes the image in place, so each run needs a fresh copy, and the
                // time of the clone counts in the row.
                depth24 = source.Clone();
                vistrel::imaging::ConvertDepth(depth24, 24);
            });
            r.mbps = mb / (r.ms / 1000);
            PrintRow(r);
        }
        {
            Row r{"depth 16 (5-5-5)"};
            r.ms = BestMs(runs, [&] {
                depth16 = source.Clone();
                vistrel::imaging::ConvertDepth(depth16, 16);
            });
            r.mbps = mb / (r.ms / 1000);
            r.psnr = vistrel::imaging::synthetic::Psnr(source, depth16);
            PrintRow(r);
        }
        {
            Row r{"depth 8 (256 colours)"};
            r.ms = BestMs(runs, [&] {
                depth8 = source.Clone();
                vistrel::imaging::ConvertDepth(depth8, 8);
            });
            r.mbps = mb / (r.ms / 1000);
            r.psnr = vistrel::imaging::synthetic::Psnr(source, depth8);
            if (convert) {
                const fs::path out = dir / "im-256.ppm";
                withConvert(r, "-colors 256 +dither", out);
                // The output here is a PPM made only for the PSNR, so its size says nothing about
                // a format; 0 blanks the cell.
                r.imBytes = 0;
                r.imPsnr = vistrel::imaging::synthetic::Psnr(source, ReadPpm(out));
            }
            PrintRow(r);
            const std::vector<std::uint8_t> rgba = RgbaOf(source);
            Image theirs;
            Row ref{"libimagequant"};
            ref.ms = BestMs(runs, [&] { theirs = QuantizeLibimagequant(rgba, source.width(), source.height()); });
            ref.mbps = mb / (ref.ms / 1000);
            ref.psnr = vistrel::imaging::synthetic::Psnr(source, theirs);
            reference(r, ref);
        }
        {
            Image half;
            Row r{"resize 50%"};
            r.ms = BestMs(runs, [&] {
                half = source.Clone();
                Check(vistrel::imaging::Resize(half, source.width() / 2, -1), "resize");
            });
            r.mbps = mb / (r.ms / 1000);
            withConvert(r, "-resize 50%", dir / "im-half.ppm");
            r.imBytes = 0;
            PrintRow(r);
        }

        const std::pair<const char*, const Image*> bmps[] = {
            {"BMP 32", &source}, {"BMP 24", &depth24}, {"BMP 16", &depth16}, {"BMP 8", &depth8}};
        for (const auto& [name, image] : bmps) {
            // Drops the leading "BMP ", so "BMP 24" is saved as 24.bmp.
            const fs::path file = dir / (std::string(name).substr(4) + ".bmp");
            Row r = timeSave(name, file, [&] { return vistrel::imaging::WriteBmp(file, *image); });
            // The pointer picks out the 24 bpp entry, the only BMP row that has an ImageMagick
            // counterpart.
            if (image == &depth24) withConvert(r, "-type TrueColor", dir / "im-24.bmp");
            PrintRow(r);
        }

        struct JpegCase {
            const char* name;
            int quality;
            bool progressive;
            const char* imArgs;
        };
        const JpegCase jpegs[] = {{"JPEG q85 baseline", 85, false, "-quality 85"},
                                  {"JPEG q85 progressive", 85, true, "-quality 85 -interlace JPEG"},
                                  {"JPEG q100 baseline", 100, false, "-quality 100"}};
        for (const JpegCase& c : jpegs) {
            char name[32];
            // The cases give q85.jpg, q85p.jpg and q100.jpg; the p keeps the progressive file from
            // overwriting the baseline one.
            std::snprintf(name, sizeof name, "q%d%s.jpg", c.quality, c.progressive ? "p" : "");
            const fs::path file = dir / name;
            Row r = timeSave(c.name, file,
                             [&] { return vistrel::imaging::WriteJpeg(file, source, c.quality, c.progressive); });
            r.psnr = vistrel::imaging::synthetic::Psnr(source, DecodeJpeg(file));
            const fs::path imFile = dir / ("im-" + file.filename().string());
            withConvert(r, c.imArgs, imFile);
            if (convert) r.imPsnr = vistrel::imaging::synthetic::Psnr(source, DecodeJpeg(imFile));
            PrintRow(r);
            const fs::path direct = dir / ("libjpeg-" + file.filename().string());
            // WriteJpegDirect returns nothing and exits by itself on errors, so the comma
            // expression supplies the true that timeSave expects.
            reference(r, timeSave("libjpeg-turbo directly", direct,
                                  [&] { return WriteJpegDirect(direct, source, c.quality, c.progressive), true; }));
        }

        {
            const fs::path file = dir / "from32.gif";
            Row r =
                timeSave("GIF from 32 (quantise+LZW)", file, [&] { return vistrel::imaging::WriteGif(file, source); });
            // This figure comes from depth8, the 8 bpp conversion made above; the GIF itself is
            // not decoded.
            r.psnr = vistrel::imaging::synthetic::Psnr(source, depth8);
            const fs::path imFile = dir / "im.gif";
            withConvert(r, "+dither -colors 256", imFile);
            if (convert) {
                // There is no GIF reader here, so convert turns its own GIF back into a PPM for
                // the comparison, outside the timed part.
                const fs::path back = dir / "im-gif.ppm";
                Check(std::system(("convert " + imFile.string() + " " + back.string()).c_str()) == 0, "convert");
                r.imPsnr = vistrel::imaging::synthetic::Psnr(source, ReadPpm(back));
            }
            PrintRow(r);
            const fs::path file8 = dir / "from8.gif";
            PrintRow(
                timeSave("GIF from 8 (LZW only)", file8, [&] { return vistrel::imaging::WriteGif(file8, depth8); }));
        }

        {
            const fs::path file = dir / "32.png";
            Row r = timeSave("PNG 32 (RGB)", file, [&] { return vistrel::imaging::WritePng(file, source); });
            withConvert(r, "", dir / "im.png", "PNG24:");
            PrintRow(r);
            const fs::path libpngFile = dir / "libpng-defaults.png";
            const Row libpng = timeSave("libpng defaults", libpngFile,
                                        [&] { return WritePngLibpngDefaults(libpngFile, source), true; });
            reference(r, libpng);
            // The fastest libdeflate level whose file is no larger than libpng's (or its best level).
            const fs::path deflated = dir / "libdeflate.png";
            // The search needs libpng's size, so that row is measured first. If levels 1 to 5 give
            // larger files and 6 does not, the loop breaks at 6. If none of 1 to 11 is small
            // enough, level ends at 12, untried so far, and the timed row below uses it.
            int level = 1;
            for (; level < 12; ++level) {
                WritePngLibdeflate(deflated, source, level);
                if (fs::file_size(deflated) <= libpng.bytes) break;
            }
            reference(r, timeSave("libdeflate level " + std::to_string(level), deflated,
                                  [&] { return WritePngLibdeflate(deflated, source, level), true; }));
            const fs::path adam7 = dir / "32-adam7.png";
            vistrel::imaging::PngOptions interlaced;
            interlaced.interlaced = true;
            PrintRow(
                timeSave("PNG 32 Adam7", adam7, [&] { return vistrel::imaging::WritePng(adam7, source, interlaced); }));
            const fs::path file8 = dir / "8.png";
            PrintRow(timeSave("PNG 8 (palette)", file8, [&] { return vistrel::imaging::WritePng(file8, depth8); }));
        }

        // Unlike mb above, this divides by 1 << 20, the unit PeakExtraMb reports in, so that the
        // quotient printed as "images" is right. At 4 bytes per pixel, 1920 x 1080 is 7.9 MB.
        const double imageMb = static_cast<double>(source.ByteSize()) / (1 << 20);
        std::printf("\nPeak memory above the start of a save (the 32 bpp image is %.1f MB):", imageMb);
        const std::pair<const char*, std::function<bool()>> saves[] = {
            {"BMP 32", [&] { return vistrel::imaging::WriteBmp(dir / "m.bmp", source); }},
            {"JPEG q85", [&] { return vistrel::imaging::WriteJpeg(dir / "m.jpg", source, 85, false); }},
            {"GIF from 32", [&] { return vistrel::imaging::WriteGif(dir / "m.gif", source); }},
            {"PNG 32", [&] { return vistrel::imaging::WritePng(dir / "m.png", source); }},
            {"clone + depth 8 + PNG", [&] {
                 // The clone is part of what is measured, as the conversion would otherwise change
                 // the source.
                 Image working = source.Clone();
                 vistrel::imaging::ConvertDepth(working, 8);
                 return vistrel::imaging::WritePng(dir / "m8.png", working);
             }}};
        for (const auto& [name, save] : saves) {
            // The save runs in a child process, so only its file remains; when there is no
            // measurement, the entry is left out of the line.
            const auto peak = PeakExtraMb([&] { Check(save(), name); });
            if (peak) std::printf(" %s %.1f MB (%.2f images);", name, *peak, *peak / imageMb);
        }
        std::printf("\n");
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::optional<fs::path> real;
    fs::path folder;
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--real" && i + 1 < argc)
            real = argv[++i];
        else if (arg == "--out" && i + 1 < argc)
            folder = argv[++i];
        else if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else {
            // An option without its value, such as a final --runs, also ends up here, because each
            // branch above asks for a following argument.
            std::fprintf(stderr, "usage: %s [--real SCREENSHOT.png] [--out FOLDER] [--runs N]\n", argv[0]);
            return 2;
        }
    }
    // The process id in the name keeps benchmarks running at the same time out of each other's
    // files. The folder is kept at the end, so the pictures can be looked at.
    if (folder.empty()) folder = fs::temp_directory_path() / ("imaging-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    Bench bench{folder, runs, HaveConvert()};
    if (!bench.convert) std::printf("ImageMagick's convert is missing: no comparison.\n");
    std::printf("Files in %s; best of %d runs; %u hardware threads.\n", folder.c_str(), runs,
                std::thread::hardware_concurrency());

    bench.Run("synthetic-1920x1080", vistrel::imaging::synthetic::Screenshot(1920, 1080));
    bench.Run("synthetic-3840x2160", vistrel::imaging::synthetic::Screenshot(3840, 2160));
    // The real screenshot is decoded before Run starts, so reading it is not part of any time.
    if (real) bench.Run("real-screenshot", LoadPng(*real));
    return 0;
}
