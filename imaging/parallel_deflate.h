#pragma once
// Deflate compression on several threads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace vistrel::imaging {

// Fills `out` with bytes [offset, offset + length) of the data; called from several threads at once.
using ByteSource = std::function<void(std::size_t offset, std::size_t length, std::uint8_t* out)>;

// One zlib stream (RFC 1950) of `size` bytes of data, in pieces to be written one after the other. The data is
// compressed by libdeflate in pieces of fixed size on several threads and the pieces' streams are joined into one,
// so the bytes are the same however many threads ran. `level` is libdeflate's, 1 to 12.
// Throws when memory runs out or libdeflate fails.
[[nodiscard]] std::vector<std::vector<std::uint8_t>> ParallelDeflate(std::size_t size, const ByteSource& read,
                                                                     int level);

// Frees the workspaces parallelDeflate keeps from call to call for its threads (about 3 MB each); the next call
// makes new ones.
void ReleaseDeflateWorkspaces() noexcept;

}  // namespace vistrel::imaging
