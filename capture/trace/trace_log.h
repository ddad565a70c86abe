// Trace log: one appended line per traced call, in code page 932.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vistrel {

// Appends one time-stamped line. False when the line did not reach the file (it could not be opened, or a
// failure inside): the line is lost.
bool WriteLog(const std::wstring& logPath, std::string_view text);
// Converts the text to code page 932 (cut at 259 bytes), then WriteLog.
bool WriteLogW(const std::wstring& logPath, std::wstring_view text);
void RemoveFile(const std::wstring& path);

// The path and switch that every traced object keeps. A line the file does not take is lost: tracing never
// changes what the program does.
class TraceLog {
public:
    TraceLog() = default;
    TraceLog(std::wstring path, bool on) : path_(std::move(path)), on_(on) {}

    [[nodiscard]] bool on() const { return on_; }
    [[nodiscard]] const std::wstring& path() const { return path_; }
    void Line(std::string_view text) const {
        if (on_) WriteLog(path_, text);
    }
    void Error() const {
        if (on_) WriteLogW(path_, L"エラー");
    }

private:
    std::wstring path_;
    bool on_ = false;
};

// Runs a body that is not traced, turning any exception into the fallback result.
template <class Body, class Result = std::invoke_result_t<Body>>
Result Caught(Body&& body, Result fallback = Result{}) noexcept {
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

// Runs a traced method body: writes "Class::Method" first, and turns any
// exception into the error line and the fallback result.
template <class Body, class Result = std::invoke_result_t<Body>>
Result Traced(const TraceLog& log, std::string_view name, Body&& body, Result fallback = Result{}) {
    log.Line(name);
    try {
        return body();
    } catch (...) {
        log.Error();
        return fallback;
    }
}

// The same for a body with no result (a constructor's or destructor's).
template <class Body, std::enable_if_t<std::is_void_v<std::invoke_result_t<Body>>, int> = 0>
void Traced(const TraceLog& log, std::string_view name, Body&& body) {
    log.Line(name);
    try {
        body();
    } catch (...) {
        log.Error();
    }
}

}  // namespace vistrel
