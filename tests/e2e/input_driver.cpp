// InputDriver.exe COMMAND ...: drives a program under Wine from a shell script with the input helpers of the tests.
// Input injected with SendInput reaches Wine whichever X window has the focus.
//
//   wait-window CLASS SECONDS    a top-level window of that class exists
//   wait-visible CLASS SECONDS   it shows and is in the front (handed the front when nothing else has it)
//   wait-rect CLASS L T R B SECONDS   the visible windows of that class together cover exactly this rectangle
//                                     (screen coordinates; the selection frame is four windows)
//   keys KEY+KEY...              presses a combination: ctrl, shift, alt, a letter or a digit ("ctrl+shift+e")
//   drag X1 Y1 X2 Y2             drags with the left button, in screen coordinates
//   close CLASS                  posts WM_CLOSE to the window of that class
//
// Exit code 0 when done, 1 when the window did not come in time or the input was refused, 2 for a wrong command.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <string>
#include <vector>

#include "support/input.h"
#include "support/window_query.h"

namespace {

using namespace e2e;

std::optional<std::vector<WORD>> ParseKeys(const std::wstring& text) {
    std::vector<WORD> keys;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(L'+', start), text.size());
        std::wstring name = text.substr(start, end - start);
        for (wchar_t& c : name) c = static_cast<wchar_t>(std::towlower(c));
        if (name == L"ctrl")
            keys.push_back(VK_CONTROL);
        else if (name == L"shift")
            keys.push_back(VK_SHIFT);
        else if (name == L"alt")
            keys.push_back(VK_MENU);
        else if (name.size() == 1 && std::iswalnum(name[0]))
            keys.push_back(static_cast<WORD>(std::towupper(name[0])));
        else
            return std::nullopt;
        start = end + 1;
    }
    return keys;
}

std::optional<int> ParseInt(const wchar_t* text) {
    wchar_t* end = nullptr;
    const long value = std::wcstol(text, &end, 10);
    if (end == text || *end != L'\0') return std::nullopt;
    return static_cast<int>(value);
}

// Four numbers from argv[first] on.
std::optional<RECT> ParseRect(wchar_t** argv, int first) {
    int v[4];
    for (int i = 0; i < 4; ++i) {
        const auto n = ParseInt(argv[first + i]);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    return RECT{v[0], v[1], v[2], v[3]};
}

Milliseconds Seconds(const wchar_t* text) {
    return Milliseconds(1000LL * ParseInt(text).value_or(static_cast<int>(kWaitTimeout.count() / 1000)));
}

int Run(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const std::wstring command = argv[1];
    if (command == L"wait-window" && argc == 4) {
        return WaitForWindow(argv[2], 0, Seconds(argv[3])) ? 0 : 1;
    }
    if (command == L"wait-visible" && argc == 4) {
        const HWND window = WaitForVisibleWindow(argv[2], 0, Seconds(argv[3]));
        if (!window) return 1;
        // Under Wine without a window manager a window shown again may leave the desktop in the front, where a
        // user would click the window.
        const bool inFront = WaitUntil([&] {
            if (GetForegroundWindow() == GetDesktopWindow()) SetForegroundWindow(window);
            return GetForegroundWindow() == window;
        });
        return inFront ? 0 : 1;
    }
    if (command == L"wait-rect" && argc == 8) {
        const auto expected = ParseRect(argv, 3);
        if (!expected) return 2;
        const auto placed = [&] {
            const auto rect = BoundingBox(FindProgramWindows(argv[2]));
            return rect && EqualRect(&*rect, &*expected);
        };
        return WaitUntil(placed, Seconds(argv[7])) ? 0 : 1;
    }
    if (command == L"keys" && argc == 3) {
        const auto keys = ParseKeys(argv[2]);
        if (!keys) return 2;
        return PressKeys(*keys) ? 0 : 1;
    }
    if (command == L"drag" && argc == 6) {
        const auto r = ParseRect(argv, 2);
        if (!r) return 2;
        return Drag({r->left, r->top}, {r->right, r->bottom}) ? 0 : 1;
    }
    if (command == L"close" && argc == 3) {
        const HWND window = FindProgramWindow(argv[2]);
        return window && PostClose(window) ? 0 : 1;
    }
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int result = Run(argc, argv);
    if (result == 2) std::fputs("InputDriver: unknown command or wrong arguments\n", stderr);
    return result;
}
