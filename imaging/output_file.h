#pragma once
// A file being written by an encoder: opened by a path of any characters the file system accepts (on Windows
// through the wide API). The bytes go to a temporary name in the same folder, which takes the final name only when
// the whole file has been written, so the final name never holds a part of a file and a failed write leaves a file
// that was there before untouched.
#include <cstddef>
#include <cstdio>
#include <filesystem>

#include "imaging/write_error.h"

namespace vistrel::imaging {

class OutputFile {
public:
    // `why`, when given, gets the reason of the first failure of the file itself (open, write, close, rename); it
    // is left alone otherwise.
    explicit OutputFile(const std::filesystem::path& path, WriteError* why = nullptr);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Without a successful commit() the temporary file is closed and removed.
    ~OutputFile();

    [[nodiscard]] bool IsOpen() const noexcept { return file_ != nullptr; }
    // Writes the bytes; after a failure further writes are ignored and commit() fails.
    void Write(const void* data, std::size_t size) noexcept;
    [[nodiscard]] bool failed() const noexcept { return failed_; }
    // Flushes and closes the file and gives it its final name, replacing a file of that name. False if anything
    // failed since the open; the temporary file is then removed.
    [[nodiscard]] bool Commit() noexcept;

private:
    void Discard() noexcept;
    void Fail(WriteError why) noexcept;

    std::filesystem::path path_;
    // Where the bytes go: a new file beside path_, or path_ itself when that is a device (such as /dev/null or NUL),
    // which is written in place and never removed or renamed.
    std::filesystem::path written_;
    bool temporary_ = false;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    WriteError* error_ = nullptr;
    bool errorTold_ = false;
};

}  // namespace vistrel::imaging
