// Name templates and output paths: whatever the templates, the time, the stored serial number and the files
// already there, a path stays inside the image folder and within the length limits, the name example shows the
// folder that is made, and a refused path uses up no serial number.
#include <climits>

#include "capture/output/output_path.h"
#include "setting/name_examples.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/templates/japanese_date_names.h"

namespace vistrel::fuzzing {
namespace {

constexpr std::wstring_view kTemplateCharacters = L"%%%%%%YymbBdwaAHIpMSjUWn123459x.. \\/:*?\"<>|-_cONLPT年";

bool IsSafeComponent(std::wstring_view name) {
    if (name.empty() || name.back() == L'.' || name.back() == L' ') return false;
    for (const wchar_t c : name)
        if (c < 0x20 || std::wstring_view(L"\\/:*?\"<>|").find(c) != std::wstring_view::npos) return false;
    return MakeSafeName(name) == name;  // no device name either
}

}  // namespace
}  // namespace vistrel::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vistrel;
    using namespace vistrel::fuzzing;
    FuzzInput in(data, size);
    const std::wstring folders[] = {L"C:\\Users\\me\\Pictures\\VistrelImage\\", L"D:\\shots",
                                    L"\\\\server\\share\\" + std::wstring(180, L'x'), L""};
    OutputPathRequest request;
    request.imageFolder = folders[in.Byte() % 4];
    request.folderTemplate = in.Text(140, kTemplateCharacters);
    request.fileTemplate = in.Text(140, kTemplateCharacters);
    request.time = MakeLocalTime(static_cast<int>(in.Number(1970, 3000)), static_cast<int>(in.Number(1, 12)),
                                 static_cast<int>(in.Number(1, 31)), static_cast<int>(in.Number(0, 23)),
                                 static_cast<int>(in.Number(0, 59)), static_cast<int>(in.Number(0, 60)));
    request.storedSerial = static_cast<int32_t>(in.Number(INT32_MIN, INT32_MAX));
    request.writesFile = in.Byte() & 1;
    request.dateNames = kJapaneseDateNames;
    const bool folderThere = in.Byte() & 1;
    const int takenNames = in.Byte() % 4;
    int probes = 0;

    const OutputPath path = PlanOutputPath(
        request, [&](const std::wstring&) { return folderThere; },
        [&](const std::wstring&) { return probes++ < takenNames; });

    FUZZ_CHECK(FormatTime(request.folderTemplate, request.time, request.dateNames).size() <= kMaxExpansion);
    if (!path.ok()) {
        FUZZ_CHECK(path.serial == request.storedSerial);
        FUZZ_CHECK(!path.createFolder);
        FUZZ_CHECK(path.basePath.empty());
        return 0;
    }
    std::wstring base = request.imageFolder;
    if (base.empty() || base.back() != L'\\') base += L'\\';
    FUZZ_CHECK(path.folder.compare(0, base.size(), base) == 0);
    FUZZ_CHECK(path.basePath.compare(0, path.folder.size(), path.folder) == 0);
    if (request.writesFile) {
        FUZZ_CHECK(path.basePath.size() <= kMaxBasePath);
        if (path.createFolder) FUZZ_CHECK(path.folder.size() - 1 <= kMaxNewFolder);
    }

    // Below the image folder: safe components only, each followed by one backslash.
    const std::wstring below = path.folder.substr(base.size());
    FUZZ_CHECK(below == FolderBelowImageFolder(request.folderTemplate, request.time, request.dateNames));
    for (std::size_t start = 0; start < below.size();) {
        const std::size_t end = below.find(L'\\', start);
        FUZZ_CHECK(end != std::wstring::npos);
        FUZZ_CHECK(IsSafeComponent(std::wstring_view(below).substr(start, end - start)));
        start = end + 1;
    }
    FUZZ_CHECK(IsSafeComponent(std::wstring_view(path.basePath).substr(path.folder.size())));

    // The settings program's example names the same folders.
    const std::wstring example = FolderNameExample(request.folderTemplate, request.time, request.dateNames);
    FUZZ_CHECK(example == below.substr(0, below.empty() ? 0 : below.size() - 1));
    return 0;
}
