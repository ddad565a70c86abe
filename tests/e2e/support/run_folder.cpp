/*
 * Gives each test its own folder beneath the test executable's, and offers the byte-level file
 * helpers that the other support code builds on. The folder is named after the running test, so a
 * repeat of that test empties and reuses it.
 */
#include "run_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "win32/scoped.h"

namespace e2e {

fs::path TestExeFolder() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        // The count equals the buffer size when the path was cut off, so only a smaller count is a
        // whole path; otherwise the buffer doubles, from 260 to 520 and so on.
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) throw std::runtime_error("GetModuleFileNameW failed");
        if (n < buffer.size()) return fs::path(std::wstring(buffer.data(), n)).parent_path();
        buffer.resize(buffer.size() * 2);
    }
}

RunFolder::RunFolder(std::wstring_view name) : path_(TestExeFolder() / L"e2e-runs" / name) {
    std::error_code error;
    // A folder that does not exist yet is no error here.
    fs::remove_all(path_, error);
    if (error) {
        throw std::runtime_error("cannot empty " + path_.string() +
                                 " (a program of an earlier run still in it?): " + error.message());
    }
    fs::create_directories(path_);
    copy_from_build(L"Vistrel.exe");
}

RunFolder RunFolder::for_current_test() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr) throw std::logic_error("RunFolder::for_current_test outside a test");
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        // A slash left in would nest folders: "Sizes/AreaTest.Moves/0" becomes
        // "Sizes_AreaTest.Moves_0".
        if (c == '/') c = '_';  // parameterised tests are named "Prefix/Suite.Test/N"
    }
    return RunFolder(std::wstring(name.begin(), name.end()));
}

void RunFolder::copy_from_build(std::wstring_view name) const {
    const fs::path source = TestExeFolder() / name;
    if (!fs::exists(source)) throw std::runtime_error(source.string() + " is missing: build it first");
    fs::copy_file(source, path_ / name, fs::copy_options::overwrite_existing);
}

bool FileClosed(const fs::path& file) {
    // Share mode 0 fails while another handle reads or writes the file, and OPEN_EXISTING fails
    // when it is missing; both give false.
    const vistrel::win32::FileHandle handle(
        CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(handle);
}

void WriteWholeFile(const fs::path& file, std::string_view bytes) {
    // Text mode would turn each LF into CR LF and so damage UTF-16 text.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace e2e
