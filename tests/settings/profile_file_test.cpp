#include "settings/profile_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/scratch_folder.h"
#include "settings/key_codes.h"
#include "settings/settings_schema.h"
#include "win32/scoped.h"

namespace vistrel {
namespace {

using namespace testing_support;

TEST(ProfileFile, EveryStorableKeyCodeReadsBack) {
    const ScratchFolder dir;
    ProfileFile file(dir.Folder() + L"Vistrel.ini");
    std::vector<int> lost;
    for (int code = 1; code < 256; ++code) {
        if (code == '\r' || code == '\n') continue;  // a line break cannot stand in a line of the file
        file.WriteText(L"HotKey_Change", L"key", KeyTextFromCode(static_cast<std::uint8_t>(code)));
        if (ReadSettings(file, {L"C:\\"}).hotKey != code) lost.push_back(code);
    }
    EXPECT_TRUE(lost.empty()) << testing::PrintToString(lost);
}

TEST(ProfileFile, ReadsLongValuesWholeOnlyWhenAsked) {
    const ScratchFolder dir;
    ProfileFile file(dir.Folder() + L"Vistrel.ini");
    const std::wstring value(5000, L'7');
    file.WriteText(L"ImgSetting", L"SaveScaleDatas", value);
    EXPECT_EQ(file.ReadText(L"ImgSetting", L"SaveScaleDatas", L"", SettingsStore::kWhole), value);
    EXPECT_EQ(file.ReadText(L"ImgSetting", L"SaveScaleDatas", L"", 1024), value.substr(0, 1024));
    EXPECT_EQ(file.ReadText(L"ImgSetting", L"Missing", L"fallback", SettingsStore::kWhole), L"fallback");
}

// Text that the system's ANSI code page holds, in that code page.
std::string Ansi(const std::wstring& text) {
    BOOL lost = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, &lost);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()), bytes.data(), n,
                        nullptr, &lost);
    EXPECT_FALSE(lost) << "the code page cannot hold the file's own text";
    return bytes;
}

// A file made by hand or by an older version, in the ANSI code page: converted to UTF-16LE before its first
// write, every line kept, so that key characters 0x80..0xFF and texts the code page lacks survive. Run under
// the Japanese code page (932) and under 1252; VISTREL_EXPECT_ACP names the one a run is meant for.
TEST(ProfileFile, FileWithoutByteOrderMarkIsConvertedBeforeItsFirstWrite) {
    if (const char* expected = std::getenv("VISTREL_EXPECT_ACP")) {
        ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
    }
    // Each code page's own letters in the hand-written lines; the written texts hold what it lacks.
    const std::wstring own = GetACP() == 932 ? L"写真" : L"caf\u00E9";
    const std::wstring lines =
        L"; made by hand\r\n[SaveDir]\r\npath=C:\\" + own + L"\\\r\n\r\n[Extra]\r\nnote=" + own + L"\r\n";
    const ScratchFolder dir;
    const std::wstring path = dir.Folder() + L"Vistrel.ini";
    {
        std::ofstream out(std::filesystem::path(path), std::ios::binary);
        out << Ansi(lines);
    }
    ProfileFile file(path);
    ASSERT_EQ(file.ReadText(L"SaveDir", L"path", L"", kTextChars), L"C:\\" + own + L"\\");

    const std::wstring foreign = L"\u5199\u771F\u00E9\u00BA\u0416";  // 写真éºЖ: no ANSI code page holds all
    ASSERT_TRUE(file.WriteText(L"HotKey_Change", L"key", KeyTextFromCode(0xBA)));
    ASSERT_TRUE(file.WriteText(L"SaveDir", L"DirFormat", foreign));

    const std::string bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    const std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / sizeof(wchar_t));
    const std::wstring kept[] = {L"; made by hand\r\n", L"path=C:\\" + own + L"\\\r\n", L"note=" + own + L"\r\n"};
    for (const std::wstring& line : kept)
        EXPECT_NE(text.find(line), std::wstring::npos) << testing::PrintToString(line);
    EXPECT_EQ(ReadSettings(file, {L"C:\\"}).hotKey, 0xBA);
    EXPECT_EQ(file.ReadText(L"SaveDir", L"DirFormat", L"", kTextChars), foreign);

    // Converted once: the next write leaves the earlier ones alone.
    ASSERT_TRUE(file.WriteText(L"SaveDir", L"FileFormat", L"%n4"));
    EXPECT_EQ(file.ReadText(L"SaveDir", L"DirFormat", L"", kTextChars), foreign);
}

// A file that refuses writes (here: held open by another program that shares nothing) is reported, whatever
// its encoding, and stays as it was.
TEST(ProfileFile, FileThatRefusesTheWriteIsReported) {
    const ScratchFolder dir;
    const std::wstring path = dir.Folder() + L"Vistrel.ini";
    for (const std::string& bytes : {std::string("\xFF\xFE"), std::string("[SaveDir]\r\n")}) {
        {
            std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        {
            const win32::FileHandle held(
                CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(held);
            ProfileFile file(path);
            EXPECT_FALSE(file.WriteText(L"SaveDir", L"FileFormat", L"%n4"));
        }
        EXPECT_EQ(ReadBytes(path), bytes);
    }
}

}  // namespace
}  // namespace vistrel
