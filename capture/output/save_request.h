// One output of a save command: the file format or the clipboard, with its encoder and size options.
#pragma once

#include <cstdint>

#include "settings/stored_settings.h"

namespace vistrel {

// Output kinds; the same values as the bits of the setting "Kind".
inline constexpr std::int32_t kSaveBmp = kind_bit::kBmp;
inline constexpr std::int32_t kSaveJpeg = kind_bit::kJpg;
inline constexpr std::int32_t kSaveGif = kind_bit::kGif;
inline constexpr std::int32_t kSavePng = kind_bit::kPng;
inline constexpr std::int32_t kSaveClipboard = kind_bit::kClipboard;

// Bits of SaveRequest::sizeMode.
inline constexpr std::int32_t kSizeFixed = size_mode_bit::kFixedSize;    // width × height
inline constexpr std::int32_t kSizePercent = size_mode_bit::kScale;      // scale, only without kSizeFixed
inline constexpr std::int32_t kSizeLongSide = size_mode_bit::kLongSide;  // with kSizeFixed: only the long side is fixed

// Every field starts at 0; a request receives only the fields of its kind.
struct SaveRequest {
    std::int32_t kind = 0;              // one of the kinds above
    std::int32_t colorDepth = 0;        // bits per pixel: 32, 24, 16 or 8; anything else keeps the capture's depth
    std::int32_t transparentOn = 0;     // GIF, PNG
    std::int32_t transparentColor = 0;  // COLORREF 0x00BBGGRR
    std::int32_t backgroundOn = 0;      // GIF, PNG; used only together with the transparent colour
    std::int32_t backgroundColor = 0;   // COLORREF
    std::int32_t jpegQuality = 0;
    std::int32_t sizeMode = 0;     // kSize* bits
    std::int32_t scale = 0;        // percent
    std::int32_t width = 0;        // pixels
    std::int32_t height = 0;       // pixels
    std::int32_t progressive = 0;  // JPEG progressive, GIF and PNG interlaced
};

// The flag fields (transparentOn, backgroundOn, progressive) count as on only when they hold exactly 1.
[[nodiscard]] constexpr bool FlagOn(std::int32_t field) noexcept {
    return field == 1;
}

}  // namespace vistrel
