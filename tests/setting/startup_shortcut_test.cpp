#include "setting/startup_shortcut.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include "setting/resources/resource_ids.h"
#include "tests/support/scratch_folder.h"
#include "win32/com_apartment.h"
#include "win32/scoped.h"

namespace vistrel {
namespace {

// The target path stored in a shortcut file, read through the shell link object.
std::wstring ShortcutTarget(const std::wstring& shortcut) {
    const win32::ComApartment com;
    win32::ComPtr<IShellLinkW> link;
    win32::ComPtr<IPersistFile> file;
    wchar_t target[MAX_PATH] = {};
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.put()))) ||
        FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.put()))) ||
        FAILED(file->Load(shortcut.c_str(), STGM_READ)) ||
        FAILED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)))
        return L"(unreadable)";
    return target;
}

std::wstring StartupFolder() {
    wchar_t folder[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, folder, CSIDL_STARTUP, TRUE);  // a fresh prefix may not have it yet
    return folder;
}

class StartupShortcut : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(StartupFolder().empty());
        DeleteFileW((StartupFolder() + L"\\Vistrel.lnk").c_str());
        folder_ = scratch_.Folder();
        testing_support::WriteUnicodeFile(folder_ + L"Vistrel.exe", L"");
    }
    void TearDown() override { DeleteFileW((StartupFolder() + L"\\Vistrel.lnk").c_str()); }

    testing_support::ScratchFolder scratch_;
    std::wstring folder_;  // ends with a backslash
};

TEST_F(StartupShortcut, CreateThenDelete) {
    const std::wstring shortcut = StartupFolder() + L"\\Vistrel.lnk";
    ASSERT_EQ(StartupShortcutPath(), shortcut);
    EXPECT_FALSE(StartupShortcutExists());

    EXPECT_EQ(ApplyStartupShortcut(true, folder_), ShortcutOutcome::kCreated);
    EXPECT_TRUE(StartupShortcutExists());
    EXPECT_EQ(ShortcutTarget(shortcut), folder_ + L"Vistrel.exe");

    // A folder without its final backslash, and a second save over the first.
    EXPECT_EQ(ApplyStartupShortcut(true, folder_.substr(0, folder_.size() - 1)), ShortcutOutcome::kCreated);
    EXPECT_EQ(ShortcutTarget(shortcut), folder_ + L"Vistrel.exe");

    EXPECT_EQ(ApplyStartupShortcut(false, folder_), ShortcutOutcome::kDeleted);
    EXPECT_FALSE(StartupShortcutExists());
    EXPECT_EQ(ApplyStartupShortcut(false, folder_), ShortcutOutcome::kDeleteFailed);
}

TEST_F(StartupShortcut, ShortcutPlacedByHandCounts) {
    testing_support::WriteUnicodeFile(StartupFolder() + L"\\Vistrel.lnk", L"");
    EXPECT_TRUE(StartupShortcutExists());
    EXPECT_EQ(ApplyStartupShortcut(true, folder_), ShortcutOutcome::kCreated);
    EXPECT_EQ(ShortcutTarget(StartupFolder() + L"\\Vistrel.lnk"), folder_ + L"Vistrel.exe");
}

TEST_F(StartupShortcut, TargetPathTooLongFails) {
    const std::wstring longFolder = L"C:\\" + std::wstring(250, L'a');
    EXPECT_EQ(ApplyStartupShortcut(true, longFolder), ShortcutOutcome::kCreateFailed);
    EXPECT_FALSE(StartupShortcutExists());
    EXPECT_EQ(ApplyStartupShortcut(true, L""), ShortcutOutcome::kCreateFailed);
    EXPECT_FALSE(StartupShortcutExists());
}

// The Startup folder of the user's shell folders, changed for one test and put back afterwards.
class StartupFolderValue {
public:
    static constexpr wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    StartupFolderValue() {
        DWORD size = sizeof(old_);
        had_ = RegGetValueW(HKEY_CURRENT_USER, kKey, L"Startup", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                            &type_, old_, &size) == ERROR_SUCCESS;
    }
    ~StartupFolderValue() {
        if (had_) {
            Set(old_, type_);
        } else {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"Startup");
        }
    }
    bool Set(const std::wstring& value, DWORD type = REG_SZ) {
        return RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"Startup", type, value.c_str(),
                               static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }

private:
    bool had_ = false;
    DWORD type_ = REG_SZ;
    wchar_t old_[1024] = {};
};

TEST_F(StartupShortcut, StartupFolderWithoutRoomForTheShortcutFails) {
    // An existing folder whose path leaves no room for "\Vistrel.lnk" within MAX_PATH.
    std::wstring deep = folder_ + L"deep";
    while (deep.size() < 252) deep += L"\\" + std::wstring(std::min<std::size_t>(60, 251 - deep.size()), L'd');
    ASSERT_EQ(SHCreateDirectoryExW(nullptr, (L"\\\\?\\" + deep).c_str(), nullptr), ERROR_SUCCESS);
    StartupFolderValue value;
    ASSERT_TRUE(value.Set(deep));
    ASSERT_EQ(StartupFolder(), deep) << "the shell does not take the changed Startup folder";

    EXPECT_FALSE(StartupShortcutPath());
    EXPECT_FALSE(StartupShortcutExists());
    EXPECT_EQ(ApplyStartupShortcut(true, folder_), ShortcutOutcome::kCreateFailed);
    EXPECT_EQ(ApplyStartupShortcut(false, folder_), ShortcutOutcome::kDeleteFailed);
}

TEST(StartupShortcutText, Outcomes) {
    EXPECT_EQ(ShortcutOutcomeTextId(ShortcutOutcome::kCreated), IDS_SHORTCUT_CREATED);
    EXPECT_EQ(ShortcutOutcomeTextId(ShortcutOutcome::kCreateFailed), IDS_SHORTCUT_CREATE_FAILED);
    EXPECT_EQ(ShortcutOutcomeTextId(ShortcutOutcome::kDeleted), IDS_SHORTCUT_DELETED);
    EXPECT_EQ(ShortcutOutcomeTextId(ShortcutOutcome::kDeleteFailed), IDS_SHORTCUT_DELETE_FAILED);
}

}  // namespace
}  // namespace vistrel
