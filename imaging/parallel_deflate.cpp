#include "imaging/parallel_deflate.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <stdexcept>

#include <libdeflate.h>
#include <zlib.h>

#include "imaging/deflate_blocks.h"
#include "imaging/parallel.h"

namespace vistrel::imaging {

namespace {

// libdeflate keeps no history between calls, so every piece starts without the data before it. Measured on
// screenshots: 1 MiB pieces lose 0.2 % of the size to that (512 KiB pieces 0.5 %) and leave a 1080p screenshot six
// pieces to share between the threads.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// What one thread needs to compress a piece.
struct Workspace {
    explicit Workspace(int level) : level(level), compressor(libdeflate_alloc_compressor(level)) {
        if (!compressor) throw std::bad_alloc();
        streamCapacity = libdeflate_deflate_compress_bound(compressor.get(), kPieceSize);
        data.reset(new std::uint8_t[kPieceSize]);
        stream.reset(new std::uint8_t[streamCapacity]);
    }
    int level;
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor;
    std::unique_ptr<std::uint8_t[]> data, stream;  // left uninitialised
    std::size_t streamCapacity = 0;
};

// Workspaces kept from call to call, at most one a thread: fresh memory costs page faults of about 4 ms a megabyte
// under Wine here, and keeping them took a 1080p PNG save's write from 24 to 18 ms. Never destroyed, like the helper
// threads that use them.
class WorkspaceCache {
public:
    static WorkspaceCache& Instance() {
        static WorkspaceCache* const cache = new WorkspaceCache;
        return *cache;
    }

    std::unique_ptr<Workspace> Take(int level) {
        {
            const std::lock_guard lock(mutex_);
            for (auto it = free_.begin(); it != free_.end(); ++it) {
                if ((*it)->level != level) continue;
                std::unique_ptr<Workspace> workspace = std::move(*it);
                free_.erase(it);
                return workspace;
            }
        }
        return std::make_unique<Workspace>(level);
    }
    void Give(std::unique_ptr<Workspace> workspace) {
        const std::lock_guard lock(mutex_);
        free_.insert(free_.begin(), std::move(workspace));
        if (free_.size() > kMaxKept) free_.pop_back();
    }
    void Clear() noexcept {
        std::vector<std::unique_ptr<Workspace>> gone;
        const std::lock_guard lock(mutex_);
        gone.swap(free_);
    }

private:
    static constexpr std::size_t kMaxKept = 4;  // the most threads a call uses
    WorkspaceCache() = default;

    std::mutex mutex_;
    std::vector<std::unique_ptr<Workspace>> free_;  // the last given first
};

// The two header bytes libdeflate itself writes for this level.
void AppendZlibHeader(int level, std::vector<std::uint8_t>& out) {
    const unsigned levelFlags = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    unsigned header = 0x78u << 8 | levelFlags << 6;
    header += 31 - header % 31;
    out.push_back(static_cast<std::uint8_t>(header >> 8));
    out.push_back(static_cast<std::uint8_t>(header));
}

// Appends the raw deflate stream of the workspace's `size` bytes of data to `out`: complete if `last`, else open
// for the next piece's blocks.
void CompressPiece(Workspace& work, std::size_t size, bool last, std::vector<std::uint8_t>& out) {
    const std::size_t length = libdeflate_deflate_compress(work.compressor.get(), work.data.get(), size,
                                                           work.stream.get(), work.streamCapacity);
    if (length == 0) throw std::logic_error("deflate output exceeded its bound");
    const std::span<const std::uint8_t> stream(work.stream.get(), length);
    out.reserve(out.size() + length + 8);
    if (last) {
        out.insert(out.end(), stream.begin(), stream.end());
    } else if (!AppendOpened(stream, out)) {
        throw std::logic_error("unreadable deflate output");
    }
}

}  // namespace

void ReleaseDeflateWorkspaces() noexcept {
    WorkspaceCache::Instance().Clear();
}

std::vector<std::vector<std::uint8_t>> ParallelDeflate(std::size_t size, const ByteSource& read, int level) {
    const std::size_t count = std::max<std::size_t>(1, (size + kPieceSize - 1) / kPieceSize);
    std::vector<std::vector<std::uint8_t>> pieces(count);
    std::vector<std::uint32_t> checksums(count);
    AppendZlibHeader(level, pieces.front());

    WorkspaceCache& workspaces = WorkspaceCache::Instance();
    const bool ok = RunParallel(static_cast<int>(count), [&](int index) {
        const std::size_t i = static_cast<std::size_t>(index);
        const std::size_t begin = i * kPieceSize;
        const std::size_t length = std::min(kPieceSize, size - begin);
        std::unique_ptr<Workspace> work = workspaces.Take(level);
        read(begin, length, work->data.get());
        CompressPiece(*work, length, i + 1 == count, pieces[i]);
        checksums[i] = libdeflate_adler32(1, work->data.get(), length);
        workspaces.Give(std::move(work));
    });
    if (!ok) throw std::bad_alloc();

    uLong checksum = checksums.front();
    for (std::size_t i = 1; i < count; ++i) {
        const auto length = static_cast<z_off_t>(std::min(kPieceSize, size - i * kPieceSize));
        checksum = adler32_combine(checksum, checksums[i], length);
    }
    for (int shift = 24; shift >= 0; shift -= 8) pieces.back().push_back(static_cast<std::uint8_t>(checksum >> shift));
    return pieces;
}

}  // namespace vistrel::imaging
