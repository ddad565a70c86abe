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
    return Example(FormatTime(folderTemplate, time), L"");
}

std::wstring FileNameExample(std::wstring_view fileTemplate, const LocalTime& time) {
    const std::wstring pattern = FormatTime(fileTemplate, time);
    return pattern.empty() ? std::wstring(kExamplePrefix) : Example(FormatSerial(pattern, 1), L".bmp");
}

}  // namespace vistrel
