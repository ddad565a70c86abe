/*
 * Keeps one report for the whole process in a function-local static, which exists from its first
 * use.
 */
#include "win32/exception_barrier.h"

#include <utility>

namespace vistrel::win32 {

namespace {
std::function<void()>& Report() {
    static std::function<void()> report;
    return report;
}
}  // namespace

void SetFailureReport(std::function<void()> report) {
    Report() = std::move(report);
}

void ReportFailure() noexcept {
    try {
        // Calling an empty std::function would throw.
        if (Report()) Report()();
    } catch (...) {
    }
}

}  // namespace vistrel::win32
