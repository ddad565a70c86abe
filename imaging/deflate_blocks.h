#pragma once
// The block structure of a raw deflate stream (RFC 1951), for joining separately compressed streams into one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vistrel::imaging {

// Bit positions in a stream, counted from the least significant bit of its first byte.
struct FinalBlock {
    std::size_t headerBit = 0;  // the block's first header bit, its "final" flag
    std::size_t endBit = 0;     // just past its end-of-block code
};

// Walks the blocks of a complete stream to its final block. Nothing when the bytes are not a valid stream or hold
// anything but padding after the final block.
[[nodiscard]] std::optional<FinalBlock> FindFinalBlock(std::span<const std::uint8_t> stream);

// Appends a complete stream to `out` as the opening part of a longer one: with the final flag cleared and an empty
// stored block after it, so that it ends on a byte boundary and another stream's blocks can follow (zlib's sync
// flush ends the same way). Returns false, appending nothing, when the bytes are not a valid stream.
[[nodiscard]] bool AppendOpened(std::span<const std::uint8_t> stream, std::vector<std::uint8_t>& out);

}  // namespace vistrel::imaging
