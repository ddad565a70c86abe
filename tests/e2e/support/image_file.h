// Picture files read back through the system's own decoders (Windows Imaging Component), independent of the
// encoders that wrote them; and screenshots written as PNG files for a person to look at.
#pragma once

#include <optional>

#include "pixels.h"
#include "run_folder.h"

namespace e2e {

enum class ImageFormat { bmp, png, gif, jpeg, unknown };

struct DecodedImage {
    ImageFormat format = ImageFormat::unknown;  // by the file's signature bytes
    Pixels pixels;
    bool opaque = true;  // no pixel with an alpha below 255
};

// nullopt when the file is missing or no decoder reads it.
[[nodiscard]] std::optional<DecodedImage> DecodeImage(const fs::path& file);

// Writes `pixels` as a PNG file (creating its folder); false on failure.
[[nodiscard]] bool WritePng(const fs::path& file, const Pixels& pixels);

}  // namespace e2e
