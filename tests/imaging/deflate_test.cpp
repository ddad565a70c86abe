// Deflate streams joined from separately compressed pieces, read back by zlib.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

#include "imaging/deflate_blocks.h"
#include "imaging/parallel_deflate.h"

namespace vistrel::imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;

// zlib's raw stream of `data`: stored blocks at level 0, fixed codes with Z_FIXED, else dynamic codes; `blockSize`
// above zero ends a block (with a sync flush) after every so many bytes.
Bytes ZlibRaw(const Bytes& data, int level, int strategy, std::size_t blockSize = 0) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy), Z_OK);
    Bytes out(deflateBound(&z, static_cast<uLong>(data.size())) + 64 + data.size() / 4);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    std::size_t at = 0;
    do {
        const std::size_t n = blockSize ? std::min(blockSize, data.size() - at) : data.size() - at;
        z.next_in = const_cast<Bytef*>(data.data() + at);
        z.avail_in = static_cast<uInt>(n);
        at += n;
        EXPECT_NE(deflate(&z, at == data.size() ? Z_FINISH : Z_SYNC_FLUSH), Z_STREAM_ERROR);
    } while (at < data.size());
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The data of a raw or zlib stream, or a message saying where inflating stopped.
std::string Inflated(const Bytes& stream, bool zlibWrapper, Bytes& data) {
    z_stream z{};
    if (inflateInit2(&z, zlibWrapper ? 15 : -15) != Z_OK) return "inflateInit2 failed";
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    data.clear();
    int result = Z_OK;
    while (result == Z_OK) {
        std::uint8_t chunk[1 << 16];
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        result = inflate(&z, Z_NO_FLUSH);
        data.insert(data.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        if (result == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    const std::string message = result == Z_STREAM_END ? (z.avail_in == 0 ? "" : "bytes after the stream")
                                                       : "inflate returned " + std::to_string(result);
    inflateEnd(&z);
    return message;
}

// Kinds of data that make every block type: long runs, text-like bytes, and noise that only stored blocks hold.
Bytes Sample(std::size_t size, int kind, unsigned seed = 1) {
    Bytes data(size);
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < size; ++i) {
        switch (kind) {
            case 0: data[i] = static_cast<std::uint8_t>(i / 5000 % 3); break;
            case 1: data[i] = static_cast<std::uint8_t>("screenshot pixels "[random() % 18] + (i / 777) % 5); break;
            default: data[i] = static_cast<std::uint8_t>(random()); break;
        }
    }
    return data;
}

TEST(DeflateBlocks, AnyEncodersStreamOpensForTheNextOne) {
    struct Case {
        const char* name;
        int level, strategy;
        std::size_t blockSize;
    };
    const Case cases[] = {{"stored", 0, Z_DEFAULT_STRATEGY, 0},   {"fixed", 6, Z_FIXED, 0},
                          {"dynamic", 6, Z_DEFAULT_STRATEGY, 0},  {"many blocks", 6, Z_DEFAULT_STRATEGY, 3000},
                          {"huffman only", 9, Z_HUFFMAN_ONLY, 0}, {"fixed blocks", 1, Z_FIXED, 700}};
    for (const Case& c : cases) {
        for (const int kind : {0, 1, 2}) {
            for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{70000}}) {
                SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(kind) + " size " + std::to_string(size));
                // This stream opened between two others, so that it starts and ends where they meet.
                const Bytes before = Sample(3000, 1, 2), data = Sample(size, kind, 1), after = Sample(5000, 1, 3);
                Bytes stream;
                ASSERT_TRUE(AppendOpened(ZlibRaw(before, 6, Z_DEFAULT_STRATEGY), stream));
                ASSERT_TRUE(AppendOpened(ZlibRaw(data, c.level, c.strategy, c.blockSize), stream));
                const Bytes last = ZlibRaw(after, 6, Z_DEFAULT_STRATEGY);
                stream.insert(stream.end(), last.begin(), last.end());
                Bytes back;
                ASSERT_EQ(Inflated(stream, false, back), "");
                Bytes expected = before;
                expected.insert(expected.end(), data.begin(), data.end());
                expected.insert(expected.end(), after.begin(), after.end());
                EXPECT_TRUE(back == expected);
            }
        }
    }
}

TEST(DeflateBlocks, RefuseWhatIsNotOneCompleteStream) {
    const Bytes data = Sample(20000, 1);
    const Bytes stream = ZlibRaw(data, 6, Z_DEFAULT_STRATEGY, 5000);
    const auto last = FindFinalBlock(stream);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(stream[last->headerBit / 8] >> (last->headerBit % 8) & 1, 1) << "the final flag";
    EXPECT_EQ((last->endBit + 7) / 8, stream.size());

    Bytes cut(stream.begin(), stream.end() - 1);
    Bytes longer = stream;
    longer.push_back(0);
    Bytes badType = stream;
    badType[0] |= 6;  // block type 3
    Bytes open;
    ASSERT_TRUE(AppendOpened(stream, open));
    // One dynamic block whose only distance code has length 2: an incomplete code, which zlib refuses.
    Bytes incompleteDistances{0x05, 0xc0, 0x01, 0x09, 0x00, 0x00, 0x00, 0x80, 0x20, 0xff, 0xaf, 0x36, 0x01};
    // Fixed codes whose copy reaches back before the stream's first byte: joined after another piece, it would copy
    // that piece's bytes.
    Bytes distanceBeforeStart{0x4b, 0x4c, 0x4a, 0x4e, 0x84, 0x21, 0x85, 0xb4, 0xcc, 0x3f,
                              0xd4, 0x14, 0x85, 0xe4, 0xfc, 0x94, 0xd4, 0x62, 0x00};
    for (const Bytes* refused : {&incompleteDistances, &distanceBeforeStart}) {
        Bytes inflatedData;
        EXPECT_NE(Inflated(*refused, false, inflatedData), "");
    }
    for (const Bytes* bad : {&cut, &longer, &badType, &open, &incompleteDistances, &distanceBeforeStart}) {
        EXPECT_FALSE(FindFinalBlock(*bad).has_value());
        Bytes out{7};
        EXPECT_FALSE(AppendOpened(*bad, out));
        EXPECT_TRUE(out == Bytes{7}) << "nothing appended";
    }
    EXPECT_FALSE(FindFinalBlock({}).has_value());
}

// Sizes around the piece size of the compressor (1 MiB) and past several pieces.
TEST(ParallelDeflate, PiecesJoinIntoOneZlibStream) {
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    for (const int kind : {0, 1, 2}) {
        for (const std::size_t size : {std::size_t{1}, kPiece - 1, kPiece, kPiece + 1, 3 * kPiece + 12345}) {
            if (kind == 2 && size > kPiece + 1) continue;  // noise is slow to compress and adds nothing here
            SCOPED_TRACE("kind " + std::to_string(kind) + " size " + std::to_string(size));
            const Bytes data = Sample(size, kind);
            const auto pieces = ParallelDeflate(
                size,
                [&](std::size_t offset, std::size_t length, std::uint8_t* out) {
                    std::memcpy(out, data.data() + offset, length);
                },
                6);
            Bytes stream;
            for (const Bytes& piece : pieces) stream.insert(stream.end(), piece.begin(), piece.end());
            Bytes back;
            ASSERT_EQ(Inflated(stream, true, back), "");
            EXPECT_TRUE(back == data);
        }
    }
}

}  // namespace
}  // namespace vistrel::imaging
