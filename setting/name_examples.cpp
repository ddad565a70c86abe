#include "setting/name_examples.h"

#include "capture/output/output_path.h"

namespace vistrel {

namespace {

// The capture program makes every expanded name safe before it uses it.
std::wstring Example(const std::wstring& name, std::wstring_view extension) {
    std::wstring example(kExamplePrefix);
    if (name.empty()) return example;
    example += MakeSafeName(name);
    example += extension;
    return example;
}

}  // namespace

std::wstring FolderNameExample(std::wstring_view folderTemplate, const LocalTime& time) {
    // The folders as the capture program makes them, without the final backslash. None (from "..", or from an
    // expansion that does not fit) leaves the prefix alone: the files then go straight into the image folder.
    std::wstring folders = FolderBelowImageFolder(folderTemplate, time);
    if (!folders.empty()) folders.pop_back();
    return std::wstring(kExamplePrefix) + folders;
}

std::wstring FileNameExample(std::wstring_view fileTemplate, const LocalTime& time) {
    const std::wstring pattern = FormatTime(fileTemplate, time);
    return pattern.empty() ? std::wstring(kExamplePrefix) : Example(FormatSerial(pattern, 1), L".bmp");
}

}  // namespace vistrel
