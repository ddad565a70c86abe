/*
 * Writes an image as an uncompressed BMP: file header, info header, palette if there is one, then
 * the pixel rows. WriteBmp opens the file, lets WriteHeaders write all that precedes the pixels,
 * then adds the rows and commits. The row loop stops once the file reports a failure, and a
 * standard exception becomes a false result.
 */
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/output_file.h"
#include "imaging/writers.h"

namespace vistrel::imaging {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

// Stores the low byte first, as the format demands, whatever the machine's byte order. It moves p
// past the bytes written, so the calls must follow the order of the header's fields.
void Put16(std::uint8_t*& p, std::uint32_t v) {
    *p++ = static_cast<std::uint8_t>(v);
    *p++ = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t*& p, std::uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p, v >> 16);
}

void WriteHeaders(OutputFile& file, const Image& image) {
    const auto palette = image.palette();
    const auto paletteBytes = static_cast<std::uint32_t>(palette.size() * 4);
    const auto pixelBytes = static_cast<std::uint32_t>(image.ByteSize());
    // Where the pixels start: 14 + 40 = 54 without a palette, and 54 + 256 * 4 = 1078 with 256
    // colours.
    const auto offset = static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize) + paletteBytes;

    std::array<std::uint8_t, kFileHeaderSize + kInfoHeaderSize> header{};
    std::uint8_t* p = header.data();
    *p++ = 'B';
    *p++ = 'M';
    Put32(p, offset + pixelBytes);
    Put32(p, 0);  // reserved
    Put32(p, offset);
    Put32(p, kInfoHeaderSize);
    Put32(p, static_cast<std::uint32_t>(image.width()));
    Put32(p, static_cast<std::uint32_t>(image.height()));  // positive: rows from the bottom
    Put16(p, 1);                                           // planes
    Put16(p, static_cast<std::uint32_t>(image.bitsPerPixel()));
    Put32(p, 0);  // BI_RGB (16 bpp BI_RGB means 5-5-5)
    Put32(p, pixelBytes);
    Put32(p, 0);  // pixels per metre, horizontal and vertical: unspecified
    Put32(p, 0);
    Put32(p, static_cast<std::uint32_t>(palette.size()));  // colours used; 0 for true colour
    Put32(p, 0);                                           // colours important: all
    file.Write(header.data(), header.size());
    if (!palette.empty()) file.Write(palette.data(), paletteBytes);
}

}  // namespace

bool WriteBmp(const std::filesystem::path& path, const Image& image, WriteError* error) {
    try {
        if (image.empty()) return false;
        OutputFile file(path, error);
        if (!file.IsOpen()) return false;
        WriteHeaders(file, image);
        std::vector<std::uint8_t> opaque;
        // One buffer serves all rows; at other depths it stays empty and the rows are written
        // straight from the image.
        if (image.bitsPerPixel() == 32) opaque.resize(image.stride());
        // The last row goes first, to match the positive height in the header.
        for (int y = image.height() - 1; y >= 0 && !file.failed(); --y) {
            const std::uint8_t* row = image.row(y);
            if (image.bitsPerPixel() == 32) {
                // Readers that take the fourth byte for alpha must see an opaque picture.
                std::memcpy(opaque.data(), row, opaque.size());
                // Bytes 3, 7, 11 and so on are the fourth of each pixel. They are changed in the
                // copy, so the image stays as it was.
                for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
                row = opaque.data();
            }
            // Writes the whole stride, padding included, since BMP rows fill a multiple of four
            // bytes.
            file.Write(row, image.stride());
        }
        return file.Commit();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace vistrel::imaging
