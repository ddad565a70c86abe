// A fresh folder per test with the capture program copied in, plus small file helpers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace e2e {

namespace fs = std::filesystem;

// Folder of the running test executable (Vistrel.exe is built beside it).
[[nodiscard]] fs::path TestExeFolder();

class RunFolder {
public:
    // <test exe folder>/e2e-runs/<name>/, emptied, with Vistrel.exe copied in.
    // Throws std::runtime_error when the folder cannot be made or the program is missing.
    explicit RunFolder(std::wstring_view name);

    // Named after the running GoogleTest test: "<suite>.<test>".
    [[nodiscard]] static RunFolder for_current_test();

    [[nodiscard]] const fs::path& path() const { return path_; }
    [[nodiscard]] fs::path file(std::wstring_view name) const { return path_ / name; }
    [[nodiscard]] fs::path exe() const { return file(L"Vistrel.exe"); }
    [[nodiscard]] fs::path settings() const { return file(L"Vistrel.ini"); }
    [[nodiscard]] fs::path log() const { return file(L"Vistrel.log"); }

    // Copies another file of the test exe folder in (for example "VistrelSetting.exe").
    void copy_from_build(std::wstring_view name) const;

private:
    fs::path path_;
};

// True when `file` exists and no program has it open any more: an open that shares nothing succeeds.
[[nodiscard]] bool FileClosed(const fs::path& file);

// Whole-file byte helpers. read_file gives nullopt when the file does not exist or cannot be read.
void WriteWholeFile(const fs::path& file, std::string_view bytes);
[[nodiscard]] std::optional<std::string> ReadWholeFile(const fs::path& file);

}  // namespace e2e
