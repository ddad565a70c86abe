#pragma once
// A file being written by an encoder: opened by a path of any characters the file system accepts (on Windows
// through the wide API), and removed again unless the whole file reached the disk.
#include <cstddef>
#include <cstdio>
#include <filesystem>

namespace imaging {

class OutputFile {
public:
    explicit OutputFile(const std::filesystem::path& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Without a successful commit() the file is closed and, if it is a regular file, removed.
    ~OutputFile();

    [[nodiscard]] bool isOpen() const noexcept { return file_ != nullptr; }
    // Writes the bytes; after a failure further writes are ignored and commit() fails.
    void write(const void* data, std::size_t size) noexcept;
    [[nodiscard]] bool failed() const noexcept { return failed_; }
    // Flushes and closes the file. False if anything failed since the open; the file is then removed.
    [[nodiscard]] bool commit() noexcept;

private:
    void discard() noexcept;

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace imaging
