#include "imaging/parallel_deflate.h"

#include <algorithm>
#include <new>
#include <span>

#include <zlib.h>

#include "imaging/parallel.h"

namespace imaging {

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 19;
constexpr std::size_t kWindowSize = std::size_t{1} << 15;

class RawDeflater {
public:
    explicit RawDeflater(int level) {
        if (deflateInit2(&stream_, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
    }
    RawDeflater(const RawDeflater&) = delete;
    RawDeflater& operator=(const RawDeflater&) = delete;
    ~RawDeflater() { deflateEnd(&stream_); }

    void prime(std::span<const std::uint8_t> dictionary) {
        if (!dictionary.empty() &&
            deflateSetDictionary(&stream_, dictionary.data(), static_cast<uInt>(dictionary.size())) != Z_OK) {
            throw std::bad_alloc();
        }
    }

    // Appends the compressed block to `out`: ended by a sync flush (byte-aligned, not final) or as the final block.
    void compress(std::span<const std::uint8_t> block, bool final, std::vector<std::uint8_t>& out) {
        const std::size_t start = out.size();
        out.resize(start + deflateBound(&stream_, static_cast<uLong>(block.size())) + 64);
        stream_.next_in = const_cast<Bytef*>(block.data());
        stream_.avail_in = static_cast<uInt>(block.size());
        for (;;) {
            const std::size_t used = start + stream_.total_out;
            if (used == out.size()) out.resize(out.size() + (std::size_t{1} << 16));
            stream_.next_out = out.data() + used;
            stream_.avail_out = static_cast<uInt>(out.size() - used);
            const int result = deflate(&stream_, final ? Z_FINISH : Z_SYNC_FLUSH);
            if (final ? result == Z_STREAM_END : stream_.avail_in == 0 && stream_.avail_out != 0) break;
            if (result != Z_OK && result != Z_BUF_ERROR) throw std::bad_alloc();
        }
        out.resize(start + stream_.total_out);
        out.shrink_to_fit();  // the bound reserved far more than screenshots need
    }

private:
    z_stream stream_{};
};

// The two header bytes zlib itself writes for this level.
std::vector<std::uint8_t> zlibHeader(int level) {
    const unsigned levelFlags = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    unsigned header = 0x78u << 8 | levelFlags << 6;
    header += 31 - header % 31;
    return {static_cast<std::uint8_t>(header >> 8), static_cast<std::uint8_t>(header)};
}

}  // namespace

std::vector<std::vector<std::uint8_t>> parallelDeflate(std::size_t size, const ByteSource& read, int level) {
    const std::size_t count = std::max<std::size_t>(1, (size + kBlockSize - 1) / kBlockSize);
    std::vector<std::vector<std::uint8_t>> pieces(count);
    std::vector<uLong> checksums(count);
    pieces.front() = zlibHeader(level);

    const bool ok = runParallel(static_cast<int>(count), [&](int index) {
        const std::size_t i = static_cast<std::size_t>(index);
        const std::size_t begin = i * kBlockSize;
        const std::size_t window = std::min(kWindowSize, begin);
        std::vector<std::uint8_t> data(window + std::min(kBlockSize, size - begin));
        read(begin - window, data.size(), data.data());
        const std::span<const std::uint8_t> block = std::span(data).subspan(window);
        RawDeflater deflater(level);
        deflater.prime(std::span(data).first(window));
        deflater.compress(block, i + 1 == count, pieces[i]);
        checksums[i] = adler32(adler32(0, nullptr, 0), block.data(), static_cast<uInt>(block.size()));
    });
    if (!ok) throw std::bad_alloc();

    uLong checksum = checksums.front();
    for (std::size_t i = 1; i < count; ++i) {
        const auto length = static_cast<z_off_t>(std::min(kBlockSize, size - i * kBlockSize));
        checksum = adler32_combine(checksum, checksums[i], length);
    }
    for (int shift = 24; shift >= 0; shift -= 8) pieces.back().push_back(static_cast<std::uint8_t>(checksum >> shift));
    return pieces;
}

}  // namespace imaging
