// Starts Vistrel.exe in a fresh folder, drags a selection and measures, per format, the time from the save key
// (Ctrl+B/J/G/P for the selection, Ctrl+Shift+B/J/G/P for the whole screen) to the moment the new file exists and
// Vistrel.exe has closed it, polled every millisecond.
//
//   save_bench.exe [--rounds N] [--selection X Y W H]
//
// Default: 7 rounds after 1 warm-up round per case, and a 1920 x 1080 selection in the middle of the screen
// (on a smaller screen, the screen less 8 pixels on each side). Besides the table it prints one line per case for
// scripts:
//   RESULT <selection|screen> <bmp|jpg|gif|png> <width>x<height> <median ms> <min ms> <max ms>
//
// A second table splits the time into the phases Vistrel.exe marks in its debug output ("Vistrel save: <phase>
// <performance counter>"), read here as a debug-output viewer reads it.
#include <windows.h>
#include <mmsystem.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "debug_output_monitor.h"
#include "support/frame.h"
#include "support/input.h"
#include "support/run_folder.h"
#include "support/settings_file.h"
#include "support/vistrel_app.h"
#include "win32/scoped.h"

namespace {

using namespace e2e;

double TicksToMs(long long ticks) {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    return 1000.0 * static_cast<double>(ticks) / frequency;
}

double NowMs() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return TicksToMs(t.QuadPart);
}

// The phases of one save in milliseconds, by the name of the column they are shown in.
using Phases = std::map<std::string, double>;

// The columns of the phase table and the program's mark that ends each ("" for the bench's own moments).
struct Column {
    const char* title;
    const char* mark;
};
constexpr Column kColumns[] = {
    {"key", "command"},       {"path", "path"}, {"hide", "hidden"}, {"settle", "settled"}, {"grab", "grabbed"},
    {"convert", "converted"}, {"write", ""},    {"seen", ""},       {"restore", "shown"},  {"mode", "done"}};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<std::size_t>(p * static_cast<double>(v.size()) + 0.999999);
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

std::wstring Today() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    wchar_t text[16];
    std::swprintf(text, 16, L"%04u-%02u-%02u", t.wYear, t.wMonth, t.wDay);
    return text;
}

struct Format {
    const char* name;
    const wchar_t* extension;
    WORD key;
};
constexpr Format kFormats[] = {
    {"bmp", L".bmp", 'B'}, {"jpg", L".jpg", 'J'}, {"gif", L".gif", 'G'}, {"png", L".png", 'P'}};

class Bench {
public:
    Bench(const RunFolder& folder, RECT selection) : folder_(folder), selection_(selection) {}

    // The phases of the last save.
    [[nodiscard]] const Phases& phases() const { return phases_; }

    void Start() {
        app_.emplace(folder_);
        if (!PressKeys({VK_CONTROL, VK_SHIFT, 'E'})) throw std::runtime_error("SendInput failed");
        overlay_ = WaitForVisibleWindow(kOverlayClass, app_->id());
        if (overlay_ == nullptr || !InFront()) throw std::runtime_error("selection mode did not start");
        if (!Drag({selection_.left, selection_.top}, {selection_.right, selection_.bottom}))
            throw std::runtime_error("the drag failed");
        const ::testing::AssertionResult framed = WaitForFrame(app_->id(), selection_);
        if (!framed) throw std::runtime_error(framed.message());
    }

    // Milliseconds from the key press to the closed file.
    double Save(const Format& format, bool whole_screen) {
        const fs::path file = folder_.file(L"images") / Today() / (Number(++serial_) + format.extension);
        if (!InFront()) throw std::runtime_error("the overlay is not in the front");
        monitor_.Clear();
        const double start = NowMs();
        const bool pressed =
            whole_screen ? PressKeys({VK_CONTROL, VK_SHIFT, format.key}) : PressKeys({VK_CONTROL, format.key});
        if (!pressed) throw std::runtime_error("SendInput failed");
        for (;;) {
            if (GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES && FileClosed(file)) break;
            if (NowMs() - start > 60000) throw std::runtime_error("no file " + file.string());
            Sleep(1);
        }
        const double elapsed = NowMs() - start;
        // The program shows its windows again after the file; let it finish before the next key.
        if (!WaitUntil([&] { return IsWindowVisible(overlay_) != FALSE; }) || !InFront())
            throw std::runtime_error("selection mode did not come back after the save");
        // Its last mark, so that no mark of this save is taken for one of the next.
        std::vector<DebugLine> lines;
        const double waited = NowMs();
        while (std::none_of(lines.begin(), lines.end(), [&](const DebugLine& l) { return IsMark(l, "done"); })) {
            if (NowMs() - waited > 10000) throw std::runtime_error("no mark of the end of the save");
            Sleep(5);
            for (DebugLine& line : monitor_.Take()) lines.push_back(std::move(line));
        }
        Sleep(100);
        std::error_code ignored;
        fs::remove(file, ignored);
        phases_ = PhasesOf(lines, format, start, start + elapsed);
        return elapsed;
    }

    int Close() { return app_->close(overlay_).value_or(1) == 0 ? 0 : 1; }

    // The program's working set and private bytes in MB; negative when they cannot be read.
    [[nodiscard]] std::pair<double, double> memory() const {
        const vistrel::win32::KernelHandle process(
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ, FALSE, app_->id()));
        if (!process) return {-1, -1};
        PROCESS_MEMORY_COUNTERS_EX counters{};
        counters.cb = sizeof counters;
        if (!GetProcessMemoryInfo(process.get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                  sizeof counters))
            return {-1, -1};
        return {static_cast<double>(counters.WorkingSetSize) / 1048576.0,
                static_cast<double>(counters.PrivateUsage) / 1048576.0};
    }

private:
    // From the marks of the save: each phase from the mark before it.
    Phases PhasesOf(const std::vector<DebugLine>& lines, const Format& format, double key, double seen) const {
        std::map<std::string, double> marks;
        for (const DebugLine& line : lines) {
            char name[32];
            long long ticks = 0;
            if (line.process != app_->id() ||
                std::sscanf(line.text.c_str(), "Vistrel save: %31s %lld", name, &ticks) != 2)
                continue;
            if (std::string(name) == "command") marks.clear();
            marks[name] = TicksToMs(ticks);
        }
        Phases phases;
        double last = key;
        const auto end = [&](const char* column, const std::string& mark) {
            const auto at = marks.find(mark);
            if (at == marks.end()) return;
            phases[column] = at->second - last;
            last = at->second;
        };
        // A save whose wait for the screen ended by its time limit.
        if (marks.count("capped")) phases["capped"] = 1;
        for (const Column& column : kColumns) {
            if (std::string(column.title) == "write") {
                end("write", format.name);
            } else if (std::string(column.title) == "seen") {
                phases["seen"] = seen - last;
                // Restoring the windows begins when the file is written.
                if (marks.count(format.name)) last = marks[format.name];
            } else {
                end(column.title, column.mark);
            }
        }
        return phases;
    }

    [[nodiscard]] bool IsMark(const DebugLine& line, const char* phase) const {
        return line.process == app_->id() && line.text.starts_with(std::string("Vistrel save: ") + phase + " ");
    }

    bool InFront() {
        return WaitUntil([&] { return GetForegroundWindow() == overlay_; });
    }
    static std::wstring Number(int n) {
        wchar_t text[16];
        std::swprintf(text, 16, L"%04d", n);
        return text;
    }

    const RunFolder& folder_;
    RECT selection_;
    DebugOutputMonitor monitor_;
    Phases phases_;
    std::optional<VistrelApp> app_;
    HWND overlay_ = nullptr;
    int serial_ = 0;
};

int Run(int rounds, RECT selection) {
    RunFolder folder(L"bench-save");
    WriteSettingsFile(folder.settings(), {{L"SaveDir", L"path", folder.file(L"images").wstring()}});
    Bench bench(folder, selection);
    bench.Start();
    Sleep(1000);
    const auto before = bench.memory();

    const int screen_w = GetSystemMetrics(SM_CXVIRTUALSCREEN), screen_h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    std::printf(
        "Save latency of Vistrel.exe: from the SendInput call of the save key to the new file existing and\n"
        "closed (polled every 1 ms); median of %d rounds after 1 warm-up round; default settings\n"
        "(32-bit BMP/PNG, JPEG quality 100, GIF reduced to 256 colours).\n\n",
        rounds);
    std::printf("  %-10s %-6s %-11s %9s %9s %9s\n", "area", "format", "size", "median ms", "min ms", "max ms");
    std::vector<std::string> results;
    std::vector<std::string> breakdown;
    for (const bool whole : {false, true}) {
        const int w = whole ? screen_w : selection.right - selection.left;
        const int h = whole ? screen_h : selection.bottom - selection.top;
        for (const Format& format : kFormats) {
            bench.Save(format, whole);  // a first round that warms the caches is not counted
            std::vector<double> ms;
            std::map<std::string, std::vector<double>> phases;
            for (int i = 0; i < rounds; ++i) {
                ms.push_back(bench.Save(format, whole));
                for (const auto& [column, value] : bench.phases()) phases[column].push_back(value);
            }
            const char* area = whole ? "screen" : "selection";
            const std::string size = std::to_string(w) + "x" + std::to_string(h);
            std::printf("  %-10s %-6s %-11s %9.1f %9.1f %9.1f\n", area, format.name, size.c_str(), Percentile(ms, 0.5),
                        Percentile(ms, 0), Percentile(ms, 1));
            char row[400];
            int used = std::snprintf(row, sizeof row, "  %-10s %-6s", area, format.name);
            for (const Column& column : kColumns) {
                const auto at = phases.find(column.title);
                if (at == phases.end() || at->second.empty()) {
                    used += std::snprintf(row + used, sizeof row - used, " %8s", "-");
                } else {
                    used += std::snprintf(row + used, sizeof row - used, " %8.1f", Percentile(at->second, 0.5));
                }
            }
            const auto capped = phases.find("capped");
            std::snprintf(row + used, sizeof row - used, " %5zu/%d", capped == phases.end() ? 0 : capped->second.size(),
                          rounds);
            breakdown.emplace_back(row);
            char line[160];
            std::snprintf(line, sizeof line, "RESULT %s %s %s %.1f %.1f %.1f", area, format.name, size.c_str(),
                          Percentile(ms, 0.5), Percentile(ms, 0), Percentile(ms, 1));
            results.emplace_back(line);
        }
    }
    // After the last whole-screen save, and once the program has been idle for a while.
    const auto after = bench.memory();
    Sleep(10000);
    const auto idle = bench.memory();
    std::printf(
        "\nMemory of Vistrel.exe (MB, working set / private bytes): in selection mode before the first save %.1f / "
        "%.1f; right after the last whole-screen save %.1f / %.1f; 10 s later %.1f / %.1f.\n",
        before.first, before.second, after.first, after.second, idle.first, idle.second);
    std::printf(
        "\nPhases (median ms of the same rounds), from the program's marks: key = save key to the command in the\n"
        "program; path = output path and serial number; hide = overlay and frame made invisible; settle = wait for\n"
        "the screen to show that; grab = screen to image; convert = depth and size; write = encoder and file, closed\n"
        "and renamed; seen = until this program saw the closed file. The windows come back after the file:\n"
        "restore = from the written file to the windows shown again, mode = selection-mode handling after that;\n"
        "capped = rounds whose wait for the screen ended by its time limit, not by seeing the frame gone.\n\n");
    std::printf("  %-10s %-6s", "area", "format");
    for (const Column& column : kColumns) std::printf(" %8s", column.title);
    std::printf("  capped\n");
    for (const std::string& line : breakdown) std::printf("%s\n", line.c_str());
    std::printf("\n");
    for (const std::string& line : results) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return bench.Close();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int rounds = 7;
    const int sw = GetSystemMetrics(SM_CXVIRTUALSCREEN), sh = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const int sx = GetSystemMetrics(SM_XVIRTUALSCREEN), sy = GetSystemMetrics(SM_YVIRTUALSCREEN);
    // The drag ends on the bottom-right corner, which must lie on the screen.
    const int w = std::min(1920, sw - 16), h = std::min(1080, sh - 16);
    RECT selection{sx + (sw - w) / 2, sy + (sh - h) / 2, sx + (sw - w) / 2 + w, sy + (sh - h) / 2 + h};
    for (int i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, _wtoi(argv[++i]));
        } else if (std::wcscmp(argv[i], L"--selection") == 0 && i + 4 < argc) {
            const int x = _wtoi(argv[i + 1]), y = _wtoi(argv[i + 2]);
            selection = {x, y, x + _wtoi(argv[i + 3]), y + _wtoi(argv[i + 4])};
            i += 4;
        } else {
            std::fprintf(stderr, "usage: save_bench [--rounds N] [--selection X Y W H]\n");
            return 2;
        }
    }
    timeBeginPeriod(1);
    int result = 1;
    try {
        result = Run(rounds, selection);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "save_bench: %s\n", e.what());
    }
    timeEndPeriod(1);
    return result;
}
