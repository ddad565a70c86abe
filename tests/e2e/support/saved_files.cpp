/*
 * Locates and reads what a save produced, polling until the writing program has let go of the
 * file.
 */
#include "saved_files.h"

#include <windows.h>

#include <cstdio>
#include <utility>

#include "image_file.h"
#include "wait.h"

namespace e2e {

fs::path DatedFolder(const fs::path& images) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t text[16];
    // Ten characters and the terminator fit into the 16; 5 March 2024 gives "2024-03-05".
    std::swprintf(text, 16, L"%04u-%02u-%02u", now.wYear, now.wMonth, now.wDay);
    return images / text;
}

std::set<std::wstring> FilesBelow(const fs::path& folder) {
    std::set<std::wstring> names;
    std::error_code error;
    // With the error code, a missing folder yields an empty set instead of an exception.
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file()) names.insert(entry.path().lexically_relative(folder).wstring());
    }
    return names;
}

::testing::AssertionResult Written(const fs::path& file) {
    if (WaitUntil([&] { return FileClosed(file); })) return ::testing::AssertionSuccess();
    // UTF-8 keeps a Japanese file name intact whatever the system's code page is.
    const std::u8string name = file.u8string();
    return ::testing::AssertionFailure() << std::string(name.begin(), name.end()) << " was not written";
}

std::optional<Pixels> WrittenPixels(const fs::path& file) {
    if (!Written(file)) return std::nullopt;
    std::optional<DecodedImage> image = DecodeImage(file);
    if (!image) return std::nullopt;
    return std::move(image->pixels);
}

}  // namespace e2e
