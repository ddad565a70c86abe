#include "imaging/output_file.h"

#include <system_error>

namespace imaging {

namespace {

constexpr std::size_t kBufferSize = 1 << 18;

std::FILE* openForWriting(const std::filesystem::path& path) noexcept {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wb");
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

// Only a file that a writer made is removed: never a device such as /dev/full or NUL.
void removeIfRegularFile(const std::filesystem::path& path) noexcept {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
}

}  // namespace

OutputFile::OutputFile(const std::filesystem::path& path) : path_(path), file_(openForWriting(path)) {
    if (file_) std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
}

OutputFile::~OutputFile() {
    if (file_) discard();
}

void OutputFile::write(const void* data, std::size_t size) noexcept {
    if (failed_ || !file_) {
        failed_ = true;
        return;
    }
    if (size != 0 && std::fwrite(data, 1, size, file_) != size) failed_ = true;
}

bool OutputFile::commit() noexcept {
    if (!file_) return false;
    if (std::fflush(file_) != 0 || std::ferror(file_)) failed_ = true;
    if (failed_) {
        discard();
        return false;
    }
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed) {
        failed_ = true;
        removeIfRegularFile(path_);
    }
    return closed;
}

void OutputFile::discard() noexcept {
    std::fclose(file_);
    file_ = nullptr;
    failed_ = true;
    removeIfRegularFile(path_);
}

}  // namespace imaging
