/*
 * Plans where a capture is saved: the folder from the image folder and a dated template, then the
 * first base name there that is free. The folder comes first because a new one restarts the
 * numbering. The file system is reached only through the two probes passed in. SerialToStore
 * decides afterwards, from what was really made, whether the planned number is to be kept.
 */
#include "capture/output/output_path.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "imaging/write_error.h"

namespace vistrel {
namespace {

constexpr std::wstring_view kForbidden = L"\\/:*?\"<>|";
// Windows takes a slash for a backslash.
constexpr std::wstring_view kSeparators = L"\\/";
constexpr std::wstring_view kDefaultFileTemplate = L"%n4";

wchar_t AsciiUpper(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view upper) {
    if (a.size() != upper.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != upper[i]) return false;
    }
    return true;
}

// Windows opens a device instead of a file for these names, with any extension.
bool IsDeviceName(std::wstring_view name) {
    // Without a dot, find returns npos and the whole name is the stem. Spaces before the dot are
    // dropped next, so "NUL .txt" matches too.
    std::wstring_view stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ') stem.remove_suffix(1);
    for (std::wstring_view device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
        if (EqualsIgnoringCase(stem, device)) return true;
    }
    if (stem.size() != 4) return false;
    const std::wstring_view prefix = stem.substr(0, 3);
    if (!EqualsIgnoringCase(prefix, L"COM") && !EqualsIgnoringCase(prefix, L"LPT")) return false;
    const wchar_t n = stem[3];
    return (n >= L'0' && n <= L'9') || n == L'\u00B9' || n == L'\u00B2' || n == L'\u00B3';
}

int64_t NextSerial(int64_t serial) {
    // The numbers start again from 1 after the top of the range.
    return serial >= std::numeric_limits<int32_t>::max() ? 1 : serial + 1;
}

std::wstring WithBackslash(std::wstring_view folder) {
    std::wstring out(folder);
    if (out.empty() || out.back() != L'\\') out += L'\\';
    return out;
}

}  // namespace

// Characters are replaced one for one; only a device name grows, by the underscore put in front:
// NUL.txt becomes _NUL.txt.
std::wstring MakeSafeName(std::wstring_view name) {
    std::wstring out(name);
    for (wchar_t& c : out) {
        if (c < 0x20 || kForbidden.find(c) != std::wstring_view::npos) c = L'_';
    }
    // Windows drops dots and spaces at the end of a name, so the file would not carry the name
    // that was probed.
    for (std::size_t i = out.size(); i > 0 && (out[i - 1] == L'.' || out[i - 1] == L' '); --i) out[i - 1] = L'_';
    if (IsDeviceName(out)) out.insert(0, 1, L'_');
    return out;
}

OutputPath PlanOutputPath(const OutputPathRequest& request, const PathProbe& folderExists, const PathProbe& nameTaken) {
    OutputPath result;
    result.serial = request.storedSerial;
    // A refused path uses up no serial number.
    const auto fail = [&result, &request](OutputPathStatus status) {
        result.status = status;
        result.createFolder = false;
        result.serial = request.storedSerial;
        result.basePath.clear();
        return result;
    };
    // Limits matter only for files; a clipboard-only command writes nothing with the path.
    const auto tooLong = [&request](std::size_t length, std::size_t limit) {
        return request.writesFile && length > limit;
    };

    if (request.writesFile && request.imageFolder.empty()) return fail(OutputPathStatus::EmptyImageFolder);

    result.folder = WithBackslash(request.imageFolder) +
                    FolderBelowImageFolder(request.folderTemplate, request.time, request.dateNames);
    if (tooLong(result.folder.size(), kMaxBasePath)) return fail(OutputPathStatus::TooLong);

    result.createFolder = request.writesFile && !folderExists(result.folder);
    // The limit for a new folder applies to its path without the closing backslash.
    if (result.createFolder && tooLong(result.folder.size() - 1, kMaxNewFolder)) return fail(OutputPathStatus::TooLong);
    // A new folder starts at 0, which NextSerial turns into 1 for its first name.
    int64_t serial = result.createFolder ? 0 : request.storedSerial;

    std::wstring pattern = FormatTime(request.fileTemplate, request.time, request.dateNames);
    if (pattern.empty()) pattern = kDefaultFileTemplate;
    const bool serialInName = HasSerialToken(pattern);
    // Without a token the number still advances, once for the whole plan; the names tried then
    // differ by _2, _3 and so on.
    if (!serialInName) {
        serial = NextSerial(serial);
        result.serial = static_cast<int32_t>(serial);
    }

    // Candidates grow longer as the search goes on (until the numbers start
    // again from 1), so the first one that does not fit ends it.
    for (int probe = 1; probe <= kMaxNameProbes; ++probe) {
        std::wstring name;
        if (serialInName) {
            serial = NextSerial(serial);
            result.serial = static_cast<int32_t>(serial);
            name = FormatSerial(pattern, serial);
        } else {
            name = probe == 1 ? pattern : pattern + L'_' + std::to_wstring(probe);
        }
        // Made safe only after the serial is in: COM%n1 with serial 1 would otherwise yield the
        // device name COM1.
        std::wstring path = result.folder + MakeSafeName(name);
        if (tooLong(path.size(), kMaxBasePath)) return fail(OutputPathStatus::TooLong);
        if (!nameTaken(path)) {
            result.basePath = std::move(path);
            return result;
        }
    }
    return fail(OutputPathStatus::NoFreeName);
}

bool HoldsName(std::wstring_view fileName) {
    return !imaging::IsWriterTemporary(fileName);
}

std::optional<int32_t> SerialToStore(const OutputPath& plan, const OutputsMade& made) {
    if (!plan.ok()) return std::nullopt;
    // When files were asked for, a bitmap on the clipboard alone uses up no number; in a
    // clipboard-only save it does.
    if (made.file || (!made.filesAsked && made.clipboard)) return plan.serial;
    return std::nullopt;
}

// A template that expands beyond kMaxExpansion gives the empty text, which leaves the image folder
// itself.
std::wstring FolderBelowImageFolder(std::wstring_view folderTemplate, const LocalTime& time, const DateNames& names) {
    return SafeFolderPath(FormatTime(folderTemplate, time, names));
}

std::wstring SafeFolderPath(std::wstring_view expanded) {
    std::wstring out;
    std::size_t start = 0;
    while (start <= expanded.size()) {
        std::size_t end = expanded.find_first_of(kSeparators, start);
        if (end == std::wstring_view::npos) end = expanded.size();
        const std::wstring_view part = expanded.substr(start, end - start);
        // Dropping ".." and replacing the colon keep the result below the folder it is appended
        // to: a/../D:b becomes a\D_b\.
        if (!part.empty() && part != L"..") out += MakeSafeName(part) + L'\\';
        start = end + 1;
    }
    return out;
}

std::vector<std::wstring> FolderChain(std::wstring_view path) {
    std::vector<std::wstring> chain;
    for (std::size_t i = path.find_first_of(kSeparators); i != std::wstring_view::npos;
         i = path.find_first_of(kSeparators, i + 1)) {
        // A separator at the start, after another one or after a drive colon ends no folder name.
        const bool root = i == 0 || kSeparators.find(path[i - 1]) != std::wstring_view::npos || path[i - 1] == L':';
        if (!root) chain.emplace_back(path.substr(0, i));
    }
    return chain;
}

}  // namespace vistrel
