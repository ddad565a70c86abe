#pragma once
// Image file writers.
//
// Paths are std::filesystem::path, so a std::wstring (UTF-16 on Windows, opened with the wide API) or a
// std::u16string (converted to UTF-8 elsewhere) both work, with any characters the file system accepts.
// Every writer returns true only when the whole file was written. The bytes go to a temporary name beside the path,
// which is renamed to the path once complete, replacing an existing file. On failure (empty image, a folder that does
// not exist, a path that is a folder, a full disk, an encoder error) it returns false, removes its temporary file,
// leaves an existing file at the path as it was, and does not throw. A device path is written in place. `error`, when
// given, gets the reason when the file itself failed (the disk, the folder, the name) and is left alone when the
// picture could not be encoded.
//
// Screens have no alpha: every file is opaque (the X byte of 32 bpp pixels is never used as alpha), except for
// the one colour that GIF and PNG options explicitly mark transparent.
#include <filesystem>
#include <optional>

#include "imaging/image.h"
#include "imaging/write_error.h"

namespace vistrel::imaging {

// The largest width or height each writer encodes; a larger image makes it fail. The size an image is saved at is
// decided with these.
inline constexpr int kBmpMaxSide = Image::kMaxSide;
inline constexpr int kJpegMaxSide = 65500;  // libjpeg's JPEG_MAX_DIMENSION
inline constexpr int kGifMaxSide = Image::kMaxSide;
inline constexpr int kPngMaxSide = Image::kMaxSide;

// BMP of the image's own depth (32, 24, 16 as 5-5-5, or 8 with its palette), bottom-up, uncompressed; the fourth
// byte of 32 bpp pixels is written as 255.
[[nodiscard]] bool WriteBmp(const std::filesystem::path& path, const Image& image, WriteError* error = nullptr);

// JPEG at `quality` (clamped to 1..100), baseline or progressive. 8 and 16 bpp images are encoded as true colour.
// Chroma is subsampled 2×2 below quality 90 and kept whole from 90 on.
[[nodiscard]] bool WriteJpeg(const std::filesystem::path& path, const Image& image, int quality, bool progressive,
                             WriteError* error = nullptr);

struct GifOptions {
    bool interlaced = false;
    // The palette entry of exactly this colour becomes transparent; if the image has no pixel of this colour,
    // nothing is transparent.
    std::optional<ColorRef> transparent;
    // Logical screen background: the palette entry of this colour (added to the palette if there is room, else
    // the nearest entry). Without it the background index is 0.
    std::optional<ColorRef> background;
};

// GIF of an 8 bpp image with its palette; an image of any other depth is quantised to 256 colours first.
[[nodiscard]] bool WriteGif(const std::filesystem::path& path, const Image& image, const GifOptions& options = {},
                            WriteError* error = nullptr);

struct PngOptions {
    bool interlaced = false;  // Adam7
    // tRNS: for a true-colour file this colour (after the same 5-5-5 rounding for a 16 bpp image); for a palette
    // file the palette entry of exactly this colour, and nothing if there is none.
    std::optional<ColorRef> transparent;
    // bKGD: this colour; in a palette file its entry (added to the palette if there is room, else the nearest).
    std::optional<ColorRef> background;
};

// PNG: palette for 8 bpp images, 8-bit RGB for 32, 24 and 16 bpp.
[[nodiscard]] bool WritePng(const std::filesystem::path& path, const Image& image, const PngOptions& options = {},
                            WriteError* error = nullptr);

}  // namespace vistrel::imaging
