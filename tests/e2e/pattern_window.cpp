// PatternWindow.exe x y width height: a topmost window without frame at that place of the screen that shows the
// test pattern, never takes the focus, shows another variant when asked (kSetPatternVariant) and counts the wheel
// turns it gets in its caption ("wheel N"). It ends on WM_CLOSE.
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/pattern.h"
#include "win32/top_down_dib.h"

namespace {

using namespace e2e;

struct State {
    int width = 0;
    int height = 0;
    int variant = 0;
    std::vector<Rgb> pixels;  // top-down rows of the current variant

    void render() {
        pixels.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<std::size_t>(y) * width + x] = PatternPixel(variant, x, y, width, height);
    }
};

State state;

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    const BITMAPINFO info = vistrel::win32::TopDown32Info(state.width, state.height);
    SetDIBitsToDevice(dc, 0, 0, state.width, state.height, 0, 0, 0, state.height, state.pixels.data(), &info,
                      DIB_RGB_COLORS);
    EndPaint(window, &ps);
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: Paint(window); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case kSetPatternVariant:
            state.variant = wparam == 0 ? 0 : 1;
            state.render();
            InvalidateRect(window, nullptr, FALSE);
            UpdateWindow(window);
            GdiFlush();
            return 1;
        case WM_MOUSEWHEEL: {
            // The caption counts the wheel turns that reached the window.
            static int turns = 0;
            SetWindowTextW(window, (L"wheel " + std::to_wstring(++turns)).c_str());
            return 0;
        }
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wparam, lparam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // Place and picture in physical pixels, on a scaled display too.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc != 5) return 2;
    const int x = _wtoi(argv[1]), y = _wtoi(argv[2]);
    state.width = _wtoi(argv[3]);
    state.height = _wtoi(argv[4]);
    LocalFree(argv);
    if (state.width <= 0 || state.height <= 0) return 2;
    state.render();

    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = procedure;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.lpszClassName = kPatternWindowClass;
    if (!RegisterClassExW(&cls)) return 1;
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kPatternWindowClass,
                                  L"Vistrel test pattern", WS_POPUP, x, y, state.width, state.height, nullptr, nullptr,
                                  instance, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
