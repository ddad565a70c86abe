// Writes a fixed set of files from deterministic pictures into a folder: every format, depth and option, plus
// quantised and resized pictures. The native and the Windows build must write the same bytes.
//
//   imaging_write_samples FOLDER
#include <cstdio>
#include <filesystem>
#include <string>

#include "imaging/depth.h"
#include "imaging/resize.h"
#include "imaging/writers.h"
#include "tests/imaging/synthetic.h"

namespace {

bool WriteAll(const std::filesystem::path& folder, const std::string& name, const vistrel::imaging::Image& image) {
    using namespace vistrel::imaging;
    const auto path = [&](const std::string& suffix) { return folder / (name + suffix); };
    GifOptions gifOptions;
    gifOptions.interlaced = true;
    gifOptions.transparent = 0xFFFFFF;
    gifOptions.background = 0x123456;
    PngOptions pngOptions;
    pngOptions.interlaced = true;
    pngOptions.transparent = 0xFFFFFF;
    pngOptions.background = 0x00FF00;
    return WriteBmp(path(".bmp"), image) && WriteJpeg(path("-q85.jpg"), image, 85, false) &&
           WriteJpeg(path("-q100p.jpg"), image, 100, true) && WriteJpeg(path("-q100.jpg"), image, 100, false) &&
           WriteGif(path(".gif"), image) && WriteGif(path("-options.gif"), image, gifOptions) &&
           WritePng(path(".png"), image) && WritePng(path("-options.png"), image, pngOptions);
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
    if (argc != 2) {
        std::fprintf(stderr, "usage: imaging_write_samples FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    const std::pair<const char*, vistrel::imaging::Image> pictures[] = {
        {"screenshot", vistrel::imaging::synthetic::Screenshot(1280, 720)},
        {"flat", vistrel::imaging::synthetic::FlatUi(333, 201)},
    };
    bool ok = true;
    for (const auto& [name, picture] : pictures) {
        for (const int depth : {32, 24, 16, 8}) {
            vistrel::imaging::Image image = picture.Clone();
            vistrel::imaging::ConvertDepth(image, depth);
            ok = ok && WriteAll(folder, std::string(name) + "-" + std::to_string(depth), image);
            ok = ok && vistrel::imaging::Resize(image, 301, -1) &&
                 WriteAll(folder, std::string(name) + "-" + std::to_string(depth) + "-reduced", image);
            ok = ok && vistrel::imaging::Resize(image, 700, 500) &&
                 WriteAll(folder, std::string(name) + "-" + std::to_string(depth) + "-enlarged", image);
        }
    }
    if (!ok) std::fprintf(stderr, "imaging_write_samples: a write failed\n");
    return ok ? 0 : 1;
}
