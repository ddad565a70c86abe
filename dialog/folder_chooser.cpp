/*
 * Runs the shell's folder browser and turns the item list it returns into a path. Each way of
 * ending without a path gives nullopt.
 */
#include "dialog/folder_chooser.h"

#include <objbase.h>
#include <shlobj.h>

namespace vistrel::dialog {

namespace {

// Owns an item list from the shell and frees it on every return path. Copying is disabled because
// two owners would free the same list twice.
class ItemIdList {
public:
    explicit ItemIdList(PIDLIST_ABSOLUTE list) : list_(list) {}
    ~ItemIdList() { CoTaskMemFree(list_); }
    ItemIdList(const ItemIdList&) = delete;
    ItemIdList& operator=(const ItemIdList&) = delete;

    [[nodiscard]] PIDLIST_ABSOLUTE get() const { return list_; }

private:
    PIDLIST_ABSOLUTE list_;
};

}  // namespace

std::optional<std::wstring> ChooseFolder(HWND owner, std::wstring_view title) {
    // A string_view need not end in a null character, which lpszTitle requires.
    const std::wstring titleCopy(title);
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pidlRoot = nullptr;
    info.pszDisplayName = displayName;
    info.lpszTitle = titleCopy.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;

    const ItemIdList chosen(SHBrowseForFolderW(&info));
    if (chosen.get() == nullptr) return std::nullopt;
    wchar_t path[MAX_PATH] = {};
    if (!SHGetPathFromIDListW(chosen.get(), path)) return std::nullopt;
    return std::wstring(path);
}

}  // namespace vistrel::dialog
