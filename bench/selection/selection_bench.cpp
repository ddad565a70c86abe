// Starts Vistrel.exe in a fresh folder and measures how long the hotkey Ctrl+Shift+E takes to turn
// selection mode on and off: from the SendInput call to the overlay window's change of state, polled
// every millisecond; once as configured by default and once with the still-image backdrop (which
// grabs the whole screen first), each with presses 50 ms after the last change was seen and with
// presses once the program and the display are idle. Then, in selection mode, how long the frame takes to follow the
// mouse while dragging: from the SendInput call of a move to the frame's new rectangle.
// Under the first hotkey table of each kind, the steps of the switch that Vistrel.exe marks in its debug output
// ("Vistrel mode: <step> <QueryPerformanceCounter value>"), read as a debug-output viewer does, each from the mark
// before it.
//
//   selection_bench.exe [--rounds N] [--moves M]   (default 100 rounds after 3 of warm-up, 300 moves)
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../save/debug_output_monitor.h"

#include "support/input.h"
#include "support/run_folder.h"
#include "support/settings_file.h"
#include "support/vistrel_app.h"
#include "support/window_query.h"

namespace {

using namespace e2e;

class Stopwatch {
public:
    Stopwatch() {
        QueryPerformanceFrequency(&frequency_);
        QueryPerformanceCounter(&start_);
    }
    [[nodiscard]] double ElapsedMs() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return MsAt(now.QuadPart);
    }
    [[nodiscard]] long long startTicks() const { return start_.QuadPart; }
    // A QueryPerformanceCounter value of any process, in milliseconds since the start.
    [[nodiscard]] double MsAt(long long ticks) const {
        return 1000.0 * static_cast<double>(ticks - start_.QuadPart) / static_cast<double>(frequency_.QuadPart);
    }

private:
    LARGE_INTEGER frequency_{};
    LARGE_INTEGER start_{};
};

// Milliseconds until `done` holds, polling every millisecond; negative after `limit_ms`.
template <class Condition>
double TimeUntil(const Stopwatch& clock, Condition done, double limit_ms = 10000) {
    for (;;) {
        const double t = clock.ElapsedMs();
        if (done()) return t;
        if (t > limit_ms) return -1;
        Sleep(1);
    }
}

struct Series {
    const char* what;
    std::vector<double> ms;
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<std::size_t>(p * static_cast<double>(v.size()) + 0.999999);  // nearest rank
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

void Print(const Series& s) {
    std::printf("  %-46s %8.2f %8.2f %8.2f %8.2f %8.2f\n", s.what, Percentile(s.ms, 0.5), Percentile(s.ms, 0.0),
                Percentile(s.ms, 0.9), Percentile(s.ms, 0.95), Percentile(s.ms, 1.0));
}

void PrintHeader() {
    std::printf("  %-46s %8s %8s %8s %8s %8s\n", "ms", "median", "min", "p90", "p95", "max");
}

// One mouse move to `to` as a mouse sends it, straight into the system's input. The test library's MoveMouse also
// moves the X pointer through a helper process, which alone takes some 30 ms under Wine: a figure of the harness,
// not of the program.
bool InjectMove(POINT to) {
    const int x0 = GetSystemMetrics(SM_XVIRTUALSCREEN), y0 = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int w = GetSystemMetrics(SM_CXVIRTUALSCREEN), h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = static_cast<LONG>((to.x - x0) * 65535LL / (w - 1));
    in.mi.dy = static_cast<LONG>((to.y - y0) * 65535LL / (h - 1));
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    return SendInput(1, &in, sizeof in) == 1;
}

// The frame following the mouse: the button pressed near the top left, then `moves` moves along a zigzag over the
// screen, each timed until the frame's windows cover the rectangle from the press to the pointer.
int FrameFollow(VistrelApp& app, HWND overlay, int moves) {
    if (!PressKeys({VK_CONTROL, VK_SHIFT, 'E'})) return std::fprintf(stderr, "SendInput failed\n"), 1;
    Stopwatch on;
    if (TimeUntil(on, [&] { return IsWindowVisible(overlay) != FALSE; }) < 0)
        return std::fprintf(stderr, "the overlay did not come up\n"), 1;
    Sleep(200);
    // Found once: polling asks the system for as little as it can.
    const std::vector<HWND> frame = FindProgramWindows(kAreaClass, app.id());
    const int x0 = GetSystemMetrics(SM_XVIRTUALSCREEN), y0 = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int w = GetSystemMetrics(SM_CXVIRTUALSCREEN), h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const POINT from{x0 + 40, y0 + 40};
    if (!MouseDown(from)) return std::fprintf(stderr, "SendInput failed\n"), 1;
    Sleep(100);
    Series follow{"frame at the new rectangle after a move", {}};
    int missed = 0;
    for (int i = 0; i < moves; ++i) {
        // Across the whole screen and back, in steps of a few dozen pixels, as a hand drags.
        const int phase = i % 100;
        const int along = phase < 50 ? phase : 100 - phase;
        const POINT to{from.x + 100 + (w - 200) * along / 50, from.y + 100 + (h - 200) * ((i / 7) % 10) / 10};
        Stopwatch move;
        if (!InjectMove(to)) return std::fprintf(stderr, "SendInput failed\n"), 1;
        const double ms = TimeUntil(
            move,
            [&] {
                const std::optional<RECT> r = BoundingBox(frame);
                return r && r->left == from.x && r->top == from.y && r->right == to.x && r->bottom == to.y;
            },
            2000);
        if (ms < 0) {
            ++missed;
        } else {
            follow.ms.push_back(ms);
        }
    }
    if (!MouseUp(from)) std::fprintf(stderr, "the mouse button could not be released\n");
    Sleep(100);
    if (!PressKeys({VK_CONTROL, VK_SHIFT, 'E'})) std::fprintf(stderr, "the hotkey could not be pressed\n");
    std::printf("\nFrame follow while dragging on %dx%d, %d moves:\n", w, h, moves);
    PrintHeader();
    if (!follow.ms.empty()) Print(follow);
    // Under Wine the X pointer stays where it was when another program injects a move, and now and then the
    // program is told of the X pointer's place afterwards: the frame goes back there, and that move is counted here.
    if (missed > 0) std::printf("  %d moves not followed within 2 s (rectangle not as expected)\n", missed);
    return 0;
}

// Until the program's thread answers a message and a one-pixel read of the screen comes back quickly twice in a
// row: the program and the display (the compositor's work included) are done with the last switch. Under Wine on a
// large screen the X server keeps composing a full-screen change for a few hundred milliseconds after the program
// has made it; a press during that time waits for it. False after a few seconds.
bool WaitUntilIdle(HWND overlay) {
    const Stopwatch clock;
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(overlay, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer)) return false;
    const HDC screen = GetDC(nullptr);
    if (screen == nullptr) return false;
    int quick = 0;
    while (quick < 2 && clock.ElapsedMs() < 5000) {
        const Stopwatch read;
        GetPixel(screen, 0, 0);
        quick = read.ElapsedMs() < 2 ? quick + 1 : 0;
        Sleep(5);
    }
    ReleaseDC(nullptr, screen);
    return quick == 2;
}

enum class Pacing { Apart50Ms, WhenIdle };

// A step of a switch that the program marked: its name and when, in QueryPerformanceCounter ticks.
struct Mark {
    std::string name;
    long long ticks;
};

std::vector<Mark> MarksOf(const std::vector<DebugLine>& lines, DWORD program) {
    std::vector<Mark> marks;
    for (const DebugLine& line : lines) {
        char name[32];
        long long ticks = 0;
        if (line.process == program && std::sscanf(line.text.c_str(), "Vistrel mode: %31s %lld", name, &ticks) == 2)
            marks.push_back({name, ticks});
    }
    return marks;
}

// The steps of the switch that began between `from` and `to` (ticks) as the program marked them, from its "begin" to
// the next switch's (a switch may go on after the next press), each in milliseconds from the mark before it (the
// first from the press); `front`: when the overlay came to the front.
struct Steps {
    std::vector<std::pair<std::string, double>> each;
    std::optional<double> front;
};

Steps StepsOf(const std::vector<Mark>& marks, const Stopwatch& press, long long to) {
    Steps steps;
    const auto begin = std::find_if(marks.begin(), marks.end(), [&](const Mark& m) {
        return m.name == "begin" && press.MsAt(m.ticks) >= 0 && m.ticks < to;
    });
    double last = 0;
    for (auto mark = begin; mark != marks.end(); ++mark) {
        if (mark != begin && mark->name == "begin") break;
        const double at = press.MsAt(mark->ticks);
        steps.each.emplace_back(mark->name, at - last);
        if (mark->name == "front") steps.front = at;
        last = at;
    }
    return steps;
}

// The medians and 95th percentiles of the steps over the rounds, in the order of their first round.
class StepTable {
public:
    explicit StepTable(const char* what) : what_(what) {}
    void Add(const Steps& steps) {
        for (const auto& [name, ms] : steps.each) {
            if (!ms_.contains(name)) order_.push_back(name);
            ms_[name].push_back(ms);
        }
    }
    void Add(const std::string& name, double ms) { Add(Steps{{{name, ms}}, {}}); }
    void Print() const {
        if (order_.empty()) return;
        std::printf("\n  %s, each step from the one before (the first from the press):\n", what_);
        std::printf("  %-20s %8s %8s %8s\n", "step", "median", "p95", "rounds");
        for (const std::string& name : order_) {
            const std::vector<double>& v = ms_.at(name);
            std::printf("  %-20s %8.2f %8.2f %8zu\n", name.c_str(), Percentile(v, 0.5), Percentile(v, 0.95), v.size());
        }
    }

private:
    const char* what_;
    std::vector<std::string> order_;
    std::map<std::string, std::vector<double>> ms_;
};

// `rounds` presses that turn selection mode on and off again (after a few not counted), each timed until the
// overlay's state changes; then the figures.
// With a `monitor`, the table of the steps the program marked follows; listening costs the program a little at each
// mark (the debug output waits until the listener has taken the line).
int HotkeyRounds(HWND overlay, DWORD program, DebugOutputMonitor* monitor, int rounds, Pacing pacing,
                 bool still_image) {
    const auto settle = [&] {
        if (pacing == Pacing::Apart50Ms) {
            Sleep(50);
        } else if (!WaitUntilIdle(overlay)) {
            std::fprintf(stderr, "the program or the display stayed busy\n");
        }
    };
    Series visible{"on:  overlay visible (IsWindowVisible)", {}};
    Series front{"on:  overlay in front (GetForegroundWindow)", {}};
    Series hidden{"off: overlay hidden (IsWindowVisible false)", {}};
    StepTable on_steps("on, marked by Vistrel.exe");
    StepTable off_steps("off, marked by Vistrel.exe");
    // Each counted round's presses, to sort the marks by when they were made.
    struct Presses {
        Stopwatch on, off;
        std::optional<double> front_ms;
    };
    std::vector<Presses> presses;
    if (monitor) monitor->Clear();
    constexpr int kWarmUp = 3;
    int never_in_front = 0;
    int lost_presses = 0;
    for (int round = -kWarmUp; round < rounds; ++round) {
        Stopwatch on;
        if (!PressKeys({VK_CONTROL, VK_SHIFT, 'E'})) return std::fprintf(stderr, "SendInput failed\n"), 1;
        const double shown_ms = TimeUntil(
            on, [&] { return IsWindowVisible(overlay) != FALSE; }, 3000);
        if (shown_ms < 0) {
            // Under load Wine now and then loses an injected hotkey: such rounds are counted and done again.
            ++lost_presses;
            --round;
            if (lost_presses > 20) return std::fprintf(stderr, "the overlay did not come up\n"), 1;
            continue;
        }
        // Under Wine the focus can end on another window of the program; such rounds are counted, not timed.
        const double front_ms = TimeUntil(
            on, [&] { return GetForegroundWindow() == overlay; }, 2000);
        settle();

        Stopwatch off;
        if (!PressKeys({VK_CONTROL, VK_SHIFT, 'E'})) return std::fprintf(stderr, "SendInput failed\n"), 1;
        const double hidden_ms = TimeUntil(off, [&] { return !IsWindowVisible(overlay); });
        if (hidden_ms < 0) return std::fprintf(stderr, "round %d: the overlay did not go\n", round), 1;
        settle();

        if (round < 0) continue;
        presses.push_back({on, off, front_ms >= 0 ? std::optional(front_ms) : std::nullopt});
        visible.ms.push_back(shown_ms);
        if (front_ms >= 0) {
            front.ms.push_back(front_ms);
        } else {
            ++never_in_front;
        }
        hidden.ms.push_back(hidden_ms);
    }

    std::printf(
        "\nSelection-mode hotkey latency of Vistrel.exe%s on %dx%d, %d rounds (%d warm-up rounds not counted),\n%s.\n",
        still_image ? " with the still-image backdrop" : "", GetSystemMetrics(SM_CXVIRTUALSCREEN),
        GetSystemMetrics(SM_CYVIRTUALSCREEN), rounds, kWarmUp,
        pacing == Pacing::Apart50Ms ? "each press 50 ms after the last change was seen"
                                    : "each press once the program and the display were idle");
    std::printf(
        "Time from the SendInput call that presses Ctrl+Shift+E to the overlay window's new state as\n"
        "another program sees it through Win32, polled every 1 ms (this is the window state inside Wine,\n"
        "not the moment the X server has drawn the window).\n\n");
    PrintHeader();
    Print(visible);
    if (!front.ms.empty()) Print(front);
    Print(hidden);
    if (lost_presses > 0) std::printf("  %d presses lost (no overlay within 3 s) and done again\n", lost_presses);
    if (never_in_front > 0) {
        std::printf(
            "  in %d of %d rounds the overlay was not in front within 2 s (another window of the program was)\n",
            never_in_front, rounds);
    }
    // The keys go to the overlay once it is in front: within a frame of 60 Hz on one monitor of up to 1600x1000,
    // within three on larger screens.
    const bool large = GetSystemMetrics(SM_CXVIRTUALSCREEN) * GetSystemMetrics(SM_CYVIRTUALSCREEN) > 1600 * 1000;
    const double goal = large ? 50.0 : 16.7;
    if (!front.ms.empty()) {
        const double p95 = Percentile(front.ms, 0.95);
        std::printf("  goal: overlay in front p95 <= %.1f ms%s: %.2f ms, %s\n", goal,
                    still_image ? " (not asked with the still image)"
                                : (large && pacing != Pacing::WhenIdle ? " (asked when idle)" : ""),
                    p95, p95 <= goal ? "met" : "missed");
    }
    if (monitor) {
        Sleep(200);  // the last marks on their way
        const std::vector<Mark> marks = MarksOf(monitor->Take(), program);
        for (std::size_t i = 0; i < presses.size(); ++i) {
            const long long next = i + 1 < presses.size() ? presses[i + 1].on.startTicks() : LLONG_MAX;
            const Steps on_marked = StepsOf(marks, presses[i].on, presses[i].off.startTicks());
            on_steps.Add(on_marked);
            if (presses[i].front_ms && on_marked.front)
                on_steps.Add("(in front seen)", *presses[i].front_ms - *on_marked.front);
            off_steps.Add(StepsOf(marks, presses[i].off, next));
        }
        on_steps.Print();
        off_steps.Print();
    }
    return 0;
}

int Run(int rounds, int moves, bool still_image) {
    RunFolder folder(still_image ? L"bench-selection-still" : L"bench-selection");
    if (still_image) WriteSettingsFile(folder.settings(), {{L"Screen", L"StillImageMode", L"1"}});
    VistrelApp app(folder);
    const HWND overlay = app.window(kOverlayClass);
    if (overlay == nullptr) {
        std::fprintf(stderr, "no overlay window\n");
        return 1;
    }
    // The steps from the first series; the second runs without a listener.
    std::optional<DebugOutputMonitor> monitor(std::in_place);
    int result = HotkeyRounds(overlay, app.id(), &*monitor, rounds, Pacing::Apart50Ms, still_image);
    monitor.reset();
    if (result == 0) result = HotkeyRounds(overlay, app.id(), nullptr, rounds, Pacing::WhenIdle, still_image);
    if (result == 0 && !still_image && moves > 0) result = FrameFollow(app, overlay, moves);
    if (app.close(overlay) != 0u) {
        std::fprintf(stderr, "Vistrel.exe did not end cleanly\n");
        return 1;
    }
    return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int rounds = 100;
    int moves = 300;
    for (int i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, static_cast<int>(std::wcstol(argv[++i], nullptr, 10)));
        } else if (std::wcscmp(argv[i], L"--moves") == 0 && i + 1 < argc) {
            moves = std::max(0, static_cast<int>(std::wcstol(argv[++i], nullptr, 10)));
        } else {
            std::fprintf(stderr, "usage: selection_bench [--rounds N] [--moves M]\n");
            return 2;
        }
    }
    timeBeginPeriod(1);
    int result = 1;
    try {
        result = Run(rounds, moves, false);
        if (result == 0) result = Run(rounds, 0, true);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    timeEndPeriod(1);
    return result;
}
