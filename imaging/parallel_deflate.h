#pragma once
// zlib compression on several threads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace imaging {

// Fills `out` with bytes [offset, offset + length) of the data; called from several threads at once.
using ByteSource = std::function<void(std::size_t offset, std::size_t length, std::uint8_t* out)>;

// One zlib stream (RFC 1950) of `size` bytes of data, in pieces to be written one after the other. The data is
// compressed in blocks of fixed size on several threads, each block primed with the 32 KiB before it, so the stream
// is nearly as small as a single-threaded one, and the same bytes however many threads ran.
// Throws std::bad_alloc on failure.
[[nodiscard]] std::vector<std::vector<std::uint8_t>> parallelDeflate(std::size_t size, const ByteSource& read,
                                                                     int level);

}  // namespace imaging
