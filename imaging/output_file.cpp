#include "imaging/output_file.h"

#include <fcntl.h>

#include <cerrno>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace vistrel::imaging {

namespace {

constexpr std::size_t kBufferSize = 1 << 18;
// Temporary names tried before the write gives up; each is taken only by a write that was cut off.
constexpr int kTemporaryNames = 10;

std::FILE* OpenForWriting(const std::filesystem::path& path) noexcept {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wb");
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

// A file that did not exist before; null with errno EEXIST when the name is taken.
std::FILE* CreateNew(const std::filesystem::path& path) noexcept {
#ifdef _WIN32
    const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    std::FILE* file = _fdopen(fd, "wb");
    if (!file) _close(fd);
#else
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "wb");
    if (!file) close(fd);
#endif
    return file;
}

// The temporary name of the attempt beside the final one: its extension replaced by "~" and a digit, so that it is
// no longer than the final name (paths near the length limit still work) and starts like it.
std::filesystem::path TemporaryName(const std::filesystem::path& path, int attempt) {
    std::filesystem::path name = path.parent_path() / path.stem();
    name += ".~" + std::to_string(attempt);
    return name;
}

bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) noexcept {
#ifdef _WIN32
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

OutputFile::OutputFile(const std::filesystem::path& path) : path_(path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // A device is written in place; a folder fails to open.
        written_ = path;
        file_ = OpenForWriting(path);
    } else {
        temporary_ = true;
        for (int attempt = 0; attempt < kTemporaryNames && !file_; ++attempt) {
            written_ = TemporaryName(path, attempt);
            file_ = CreateNew(written_);
            if (!file_ && errno != EEXIST) break;
        }
    }
    if (file_) std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
}

OutputFile::~OutputFile() {
    if (file_) Discard();
}

void OutputFile::Write(const void* data, std::size_t size) noexcept {
    if (failed_ || !file_) {
        failed_ = true;
        return;
    }
    if (size != 0 && std::fwrite(data, 1, size, file_) != size) failed_ = true;
}

bool OutputFile::Commit() noexcept {
    if (!file_) return false;
    if (std::fflush(file_) != 0 || std::ferror(file_)) failed_ = true;
    if (failed_) {
        Discard();
        return false;
    }
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (closed && (!temporary_ || MoveOver(written_, path_))) return true;
    failed_ = true;
    if (temporary_) {
        std::error_code ignored;
        std::filesystem::remove(written_, ignored);
    }
    return false;
}

void OutputFile::Discard() noexcept {
    std::fclose(file_);
    file_ = nullptr;
    failed_ = true;
    if (temporary_) {
        std::error_code ignored;
        std::filesystem::remove(written_, ignored);
    }
}

}  // namespace vistrel::imaging
