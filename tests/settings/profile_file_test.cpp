#include "settings/profile_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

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
        const auto read = file.Read();
        if (!read || ReadSettings(*read, {L"C:\\"}).hotKey != code) lost.push_back(code);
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
            EXPECT_FALSE(file.Read()) << "a file that cannot be read is not an empty one";
            EXPECT_FALSE(file.View([](const SettingsStore&) { ADD_FAILURE() << "read nothing"; }));
        }
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_FALSE(std::filesystem::exists(path + L".new"));
    }
}

// A folder so deep that the file's path has MAX_PATH characters or more: the programs say so instead of reading
// defaults from a file they cannot reach, and nothing is written there.
TEST(ProfileFile, PathTooLongIsNeitherReadNorWritten) {
    const ScratchFolder dir;
    std::wstring folder = dir.Folder();
    while (folder.size() + std::wstring(L"Vistrel.ini").size() < MAX_PATH) folder += L"deeper\\";
    ASSERT_TRUE(std::filesystem::create_directories(folder));
    ProfileFile file(folder + L"Vistrel.ini");
    EXPECT_TRUE(file.PathTooLong());
    EXPECT_FALSE(file.Read());
    EXPECT_FALSE(file.WriteText(L"SaveDir", L"NowFileNo", L"1"));
    EXPECT_FALSE(std::filesystem::exists(folder + L"Vistrel.ini"));
    EXPECT_FALSE(ProfileFile(dir.Folder() + L"Vistrel.ini").PathTooLong());
}

// Writers that change the file at once, as the two programs and a third may: each change reads the file as the
// last one left it, so no key of any of them is lost, and a reader always finds the file whole.
TEST(ProfileFile, WritersAtOnceLoseNoKeys) {
    const ScratchFolder dir;
    const std::wstring path = dir.Folder() + L"Vistrel.ini";
    StoredSettings user = DefaultSettings(L"C:\\");
    user.hotKey = 'R';
    user.imageFolder = L"D:\\shots\\";
    ASSERT_TRUE(ProfileFile(path).Edit([&](SettingsStore& s) { return WriteSettings(s, user, kSettingsProgram); }));
    constexpr int kProbeWriters = 3, kRounds = 60;
    std::atomic<int> failures{0}, cutReads{0};
    std::atomic<bool> writing{true};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {  // the settings program's Apply: every key of its own, over and over
        ProfileFile file(path);
        for (int round = 0; round < kRounds; ++round)
            if (!file.Edit([&](SettingsStore& s) { return WriteSettings(s, user, kSettingsProgram); })) ++failures;
    });
    for (int w = 0; w < kProbeWriters; ++w) {
        threads.emplace_back([&, w] {  // one key at a time, as the capture program stores its serial number
            ProfileFile file(path);
            for (int round = 0; round < kRounds; ++round) {
                const std::wstring key = L"w" + std::to_wstring(w) + L"r" + std::to_wstring(round);
                if (!file.WriteText(L"Probe", key.c_str(), L"x")) ++failures;
            }
        });
    }
    std::thread reader([&] {
        const ProfileFile file(path);
        while (writing) {
            const auto read = file.Read();
            if (!read || read->ReadText(L"LogFile", L"OutputLogFlag", L"", 9).empty()) ++cutReads;
        }
    });
    for (std::thread& t : threads) t.join();
    writing = false;
    reader.join();

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(cutReads, 0) << "a reader met a file cut short or could not read it";
    const auto read = ProfileFile(path).Read();
    ASSERT_TRUE(read);
    const StoredSettings stored = ReadSettings(*read, {L"C:\\"});
    EXPECT_EQ(stored.hotKey, 'R');
    EXPECT_EQ(stored.imageFolder, user.imageFolder);
    std::vector<std::wstring> lost;
    for (int w = 0; w < kProbeWriters; ++w)
        for (int round = 0; round < kRounds; ++round) {
            const std::wstring key = L"w" + std::to_wstring(w) + L"r" + std::to_wstring(round);
            if (read->ReadText(L"Probe", key.c_str(), L"", 9) != L"x") lost.push_back(key);
        }
    EXPECT_TRUE(lost.empty()) << lost.size() << " keys lost, the first " << testing::PrintToString(lost.front());
    EXPECT_FALSE(std::filesystem::exists(path + L".new"));
}

// A disk without room for the new file: the change is refused and the file stays whole. Needs a small disk of its
// own, which tests/support/with_small_disk.sh mounts and names in VISTREL_SMALL_DISK.
TEST(ProfileFile, FullDiskLeavesTheFileWhole) {
    const char* disk = std::getenv("VISTREL_SMALL_DISK");
    if (!disk) GTEST_SKIP() << "no small disk of its own (tests/support/with_small_disk.sh)";
    const std::filesystem::path folder(disk);
    const std::wstring path = (folder / L"Vistrel.ini").wstring();
    ProfileFile file(path);
    ASSERT_TRUE(file.Edit([](SettingsStore& s) {
        return WriteSettings(s, DefaultSettings(L"C:\\"), Writer(kSettingsProgram | kCaptureProgram));
    }));
    const std::string before = ReadBytes(path);
    {
        std::ofstream filler(folder / L"filler", std::ios::binary);
        const std::string block(1 << 16, 'x');
        for (int i = 0; i < 4096 && filler.write(block.data(), block.size()).flush(); ++i) {
        }
    }
    EXPECT_FALSE(file.WriteText(L"SaveDir", L"NowFileNo", L"12345"));
    EXPECT_FALSE(file.Edit([](SettingsStore& s) {
        return WriteSettings(s, DefaultSettings(L"D:\\"), Writer(kSettingsProgram | kCaptureProgram));
    }));
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_FALSE(std::filesystem::exists(path + L".new"));

    std::filesystem::remove(folder / L"filler");
    EXPECT_TRUE(file.WriteText(L"SaveDir", L"NowFileNo", L"12345"));
    EXPECT_EQ(ReadSettings(file, {L"C:\\"}).nowFileNo, 12345);
}

}  // namespace
}  // namespace vistrel
