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

// The reason of a failed rename.
WriteError MoveError() noexcept {
#ifdef _WIN32
    switch (GetLastError()) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return WriteError::DiskFull;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_DIRECTORY: return WriteError::NoFolder;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_SHARING_VIOLATION: return WriteError::Denied;
        case ERROR_FILENAME_EXCED_RANGE: return WriteError::NameTooLong;
        default: return WriteError::Other;
    }
#else
    return WriteErrorFromErrno(errno);
#endif
}

bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) noexcept {
#ifdef _WIN32
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

WriteError WriteErrorFromErrno(int number) noexcept {
    switch (number) {
        case ENOSPC: return WriteError::DiskFull;
        case ENOENT:
        case ENOTDIR: return WriteError::NoFolder;
        case EACCES:
        case EPERM:
        case EROFS: return WriteError::Denied;
        case ENAMETOOLONG: return WriteError::NameTooLong;
        default: return WriteError::Other;
    }
}

OutputFile::OutputFile(const std::filesystem::path& path, WriteError* why) : path_(path), error_(why) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // A device is written in place; a folder fails to open.
        written_ = path;
        file_ = OpenForWriting(path);
    } else {
        temporary_ = true;
        errno = EEXIST;  // every name taken, if none is tried
        for (int attempt = 0; attempt < kTemporaryNames && !file_; ++attempt) {
            written_ = TemporaryName(path, attempt);
            file_ = CreateNew(written_);
            if (!file_ && errno != EEXIST) break;
        }
    }
    if (file_) {
        std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
    } else {
        Fail(WriteErrorFromErrno(errno));
    }
}

OutputFile::~OutputFile() {
    if (file_) Discard();
}

void OutputFile::Write(const void* data, std::size_t size) noexcept {
    if (failed_ || !file_) {
        failed_ = true;
        return;
    }
    if (size != 0 && std::fwrite(data, 1, size, file_) != size) Fail(WriteErrorFromErrno(errno));
}

bool OutputFile::Commit() noexcept {
    if (!file_) return false;
    if (!failed_ && (std::fflush(file_) != 0 || std::ferror(file_))) Fail(WriteErrorFromErrno(errno));
    if (failed_) {
        Discard();
        return false;
    }
    const bool closed = std::fclose(file_) == 0;
    if (!closed) Fail(WriteErrorFromErrno(errno));
    file_ = nullptr;
    if (closed && (!temporary_ || MoveOver(written_, path_))) return true;
    if (closed) Fail(MoveError());
    if (temporary_) {
        std::error_code ignored;
        std::filesystem::remove(written_, ignored);
    }
    return false;
}

void OutputFile::Fail(WriteError why) noexcept {
    failed_ = true;
    if (error_ && !errorTold_) *error_ = why;
    errorTold_ = true;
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
