/*
 * Ties a Window object to its HWND through the window's user data and hands messages to registered
 * handlers. Create passes the object's address to the system, Procedure stores it at WM_NCCREATE,
 * and from then on Dispatch looks up a handler for each message. The system holds that plain
 * address, which is why the object cannot be copied and both ways of ending clear it.
 */
#include "win32/window.h"

#include <algorithm>
#include <utility>

#include "win32/exception_barrier.h"

namespace vistrel::win32 {

// Must run on the thread that created the window, because DestroyWindow fails on any other.
Window::~Window() {
    if (!hwnd_) return;
    // Unbound first: what the window hears while it is destroyed must not reach an object that is going.
    const HWND wnd = std::exchange(hwnd_, nullptr);
    SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
    DestroyWindow(wnd);
}

bool Window::Create(HINSTANCE module, const WindowClass& cls, const wchar_t* title, HWND owner, DWORD style) {
    WNDCLASSEXW known{};
    known.cbSize = sizeof known;
    // A class name that is already registered is used as it stands, so the style, icons and cursor
    // of a later call with that name have no effect.
    if (!GetClassInfoExW(module, cls.name, &known)) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = cls.style;
        wc.lpfnWndProc = Procedure;
        wc.hInstance = module;
        wc.hIcon = cls.icon;
        wc.hIconSm = cls.smallIcon;
        wc.hCursor = cls.cursor;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = cls.name;
        if (!RegisterClassExW(&wc)) return false;
    }
    // The window starts with zero size at 0, 0, and hwnd_ is already set by Procedure before this
    // call returns. Handlers that should hear WM_CREATE must be registered before Create.
    return CreateWindowExW(0, cls.name, title, style, 0, 0, 0, 0, owner, nullptr, module, this) != nullptr;
}

void Window::OnCommands(int first, int last, CommandHandler handler) {
    commands_.push_back({first, last, std::move(handler)});
}

void Window::ForgetCommands(int first, int last) {
    std::erase_if(commands_, [&](const CommandRange& r) { return r.first == first && r.last == last; });
}

void Window::OnMessage(UINT message, MessageHandler handler) {
    messages_[message] = std::move(handler);
}

LRESULT CALLBACK Window::Procedure(HWND wnd, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_NCCREATE) {
        auto* created = static_cast<Window*>(reinterpret_cast<const CREATESTRUCTW*>(lp)->lpCreateParams);
        created->hwnd_ = wnd;
        SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, when no object is
    // bound yet.
    if (!self) return DefWindowProcW(wnd, message, wp, lp);
    if (message == WM_NCDESTROY) {
        // Destroyed from outside (its owner went): the object outlives its window.
        SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcW(wnd, message, wp, lp);
    }
    return Barrier(LRESULT{0}, [&] { return self->Dispatch(message, wp, lp); });
}

LRESULT Window::Dispatch(UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_COMMAND) {
        const int id = LOWORD(wp);
        // The earliest registered match wins: with 100 to 199 registered before 150 alone, command
        // 150 goes to the range.
        const auto found = std::find_if(commands_.begin(), commands_.end(),
                                        [id](const CommandRange& r) { return id >= r.first && id <= r.last; });
        if (found != commands_.end()) {
            // A copy: the handler may register or forget handlers while it runs.
            const CommandHandler handler = found->handler;
            handler(id);
            return 0;
        }
    }
    // A command that no range claims also comes here, so a handler for WM_COMMAND itself gets the
    // leftovers.
    if (const auto found = messages_.find(message); found != messages_.end()) {
        // Copied as well, since a handler that replaces itself through OnMessage would otherwise
        // destroy the function being run.
        const MessageHandler handler = found->second;
        return handler(wp, lp);
    }
    return Default(message, wp, lp);
}

}  // namespace vistrel::win32
