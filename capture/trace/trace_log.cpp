/*
 * Appends trace lines to a file that is opened and closed for each line. WriteLogW converts and
 * cuts its text, then passes it to WriteLog, which stamps and writes it. Both turn an exception
 * into false.
 */
#include "capture/trace/trace_log.h"

#include <windows.h>

#include "capture/trace/trace_line.h"
#include "win32/scoped.h"

namespace vistrel {

namespace {
constexpr UINT kJapaneseCodePage = 932;
constexpr std::size_t kMaxConvertedBytes = 259;
}  // namespace

bool WriteLog(const std::wstring& logPath, std::string_view text) {
    try {
        SYSTEMTIME st;
        GetLocalTime(&st);
        const std::string line =
            FormatTraceLine({st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond}, text);

        // Share mode 0 makes the open fail while another handle to the file is open, and that line
        // is lost. A missing file is created.
        win32::FileHandle file(
            CreateFileW(logPath.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        // A newly opened file is positioned at its start, so without this the line would overwrite
        // the oldest ones.
        SetFilePointer(file.get(), 0, nullptr, FILE_END);
        DWORD written = 0;
        return WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
               written == line.size();
    } catch (...) {
        return false;
    }
}

bool WriteLogW(const std::wstring& logPath, std::wstring_view text) {
    try {
        std::string converted;
        // The conversion fails on a zero length; an empty text still gets its stamped line.
        if (!text.empty()) {
            const int n = WideCharToMultiByte(kJapaneseCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                              0, nullptr, nullptr);
            if (n > 0) {
                converted.resize(static_cast<std::size_t>(n));
                WideCharToMultiByte(kJapaneseCodePage, 0, text.data(), static_cast<int>(text.size()), converted.data(),
                                    n, nullptr, nullptr);
            }
        }
        // The limit covers the text alone: stamp, spaces and CR LF can bring the line to 19 + 10 +
        // 259 + 2 = 290 bytes.
        return WriteLog(logPath, CutCp932(std::move(converted), kMaxConvertedBytes));
    } catch (...) {
        return false;
    }
}

void RemoveFile(const std::wstring& path) {
    DeleteFileW(path.c_str());
}

}  // namespace vistrel
