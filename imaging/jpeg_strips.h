#pragma once
// Joining baseline JPEG streams of horizontal strips of one picture into one baseline stream, so that the strips can
// be encoded on several threads.
#include <cstdint>
#include <vector>

namespace vistrel::imaging {

// `strips` are complete baseline streams (SOI to EOI, one interleaved scan, no restart markers) of the picture's
// strips from the top, all with the same width, components, quantisation and Huffman tables; every strip but the last
// is the same whole number of MCU rows high. Returns one stream of the whole picture, `height` rows high: a restart
// interval of one strip (no restart markers for a single strip), the entropy-coded segments recoded with Huffman
// tables fitted to the whole picture's symbols, as a one-pass encoder with that restart interval and optimised
// tables writes them. Work runs on several threads. Throws std::runtime_error when the streams are not of this form.
[[nodiscard]] std::vector<std::uint8_t> JoinJpegStrips(const std::vector<std::vector<std::uint8_t>>& strips,
                                                       int height);

}  // namespace vistrel::imaging
