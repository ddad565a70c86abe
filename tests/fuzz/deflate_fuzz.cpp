// Raw deflate streams through the block walker that joins the PNG writer's pieces, against zlib: the walker takes
// a stream exactly when zlib reads it whole, and a stream it opens, joined to itself and closed, reads back as its
// data twice.
#include <vector>

#include <zlib.h>

#include "imaging/deflate_blocks.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The data of a complete raw stream that fills `stream` (up to the padding of its last byte), or nothing.
bool Inflate(const std::uint8_t* stream, std::size_t size, Bytes& data) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(stream);
    z.avail_in = static_cast<uInt>(size);
    data.clear();
    int result = Z_OK;
    // Deflate expands at most 1032 times; anything beyond that cannot be a complete stream of this size.
    while (result == Z_OK && data.size() <= size * 1032 + 1024) {
        std::uint8_t chunk[1 << 14];
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        result = inflate(&z, Z_NO_FLUSH);
        data.insert(data.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        if (result == Z_BUF_ERROR) break;
    }
    const bool whole = result == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return whole;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> stream(data, size);
    Bytes plain;
    const bool zlibReads = Inflate(data, size, plain);
    const bool walkerTakes = vistrel::imaging::FindFinalBlock(stream).has_value();
    FUZZ_CHECK(walkerTakes == zlibReads);

    Bytes joined{0x55};
    const bool opened = vistrel::imaging::AppendOpened(stream, joined);
    FUZZ_CHECK(opened == walkerTakes);
    if (!opened) {
        FUZZ_CHECK(joined == Bytes{0x55});
        return 0;
    }
    FUZZ_CHECK(vistrel::imaging::AppendOpened(stream, joined));
    joined.insert(joined.end(), {0x03, 0x00});  // a final block of fixed codes holding nothing
    Bytes twice;
    FUZZ_CHECK(Inflate(joined.data() + 1, joined.size() - 1, twice));
    Bytes expected = plain;
    expected.insert(expected.end(), plain.begin(), plain.end());
    FUZZ_CHECK(twice == expected);
    return 0;
}
