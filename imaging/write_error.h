// Why a file writer could not write its file, as far as the file system told.
#pragma once

#include <string_view>

namespace vistrel::imaging {

enum class WriteError {
    None,
    DiskFull,     // no space left on the disk
    NoFolder,     // the folder does not exist, or a part of its path is a file
    Denied,       // the folder or the file may not be written
    NameTooLong,  // the file system refused the length of the path or of a name in it
    Other,        // anything else, the encoder's own failures among them
};

// The C library's error number of a failed open, write or close.
[[nodiscard]] WriteError WriteErrorFromErrno(int number) noexcept;

// The name of a writer's temporary file: the final name's extension replaced by "~" and one digit ("0001.~0").
// A save that was killed or crashed leaves it behind; no other program makes such names.
[[nodiscard]] constexpr bool IsWriterTemporary(std::wstring_view fileName) noexcept {
    const std::size_t n = fileName.size();
    return n >= 4 && fileName[n - 3] == L'.' && fileName[n - 2] == L'~' && fileName[n - 1] >= L'0' &&
           fileName[n - 1] <= L'9';
}

}  // namespace vistrel::imaging
