#include "setting/name_examples.h"

#include "capture/output/output_path.h"

namespace vistrel {

namespace {

// The capture program makes every expanded name safe before it uses it.
std::wstring Example(const std::wstring& name, std::wstring_view extension) {
    if (name.empty()) return {};
    return MakeSafeName(name) + std::wstring(extension);
}

}  // namespace

std::wstring FolderNameExample(std::wstring_view folderTemplate, const LocalTime& time, const DateNames& names) {
    // The folders as the capture program makes them, without the final backslash. None (from "..", or from an
    // expansion that does not fit) leaves the example empty: the files then go straight into the image folder.
    std::wstring folders = FolderBelowImageFolder(folderTemplate, time, names);
    if (!folders.empty()) folders.pop_back();
    return folders;
}

std::wstring FileNameExample(std::wstring_view fileTemplate, const LocalTime& time, const DateNames& names) {
    const std::wstring pattern = FormatTime(fileTemplate, time, names);
    return pattern.empty() ? std::wstring() : Example(FormatSerial(pattern, 1), L".bmp");
}

}  // namespace vistrel
