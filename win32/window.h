// One window, owned by one object. The class is registered once per process; the object is bound to its window
// from WM_NCCREATE on and lets go of it at WM_NCDESTROY or when it goes, destroying the window then. Every message
// passes the exception barrier. WM_COMMAND reaches the handler registered for its identifier or range, any other
// message the handler registered for it; the rest gets DefWindowProcW.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <vector>

namespace vistrel::win32 {

struct WindowClass {
    const wchar_t* name;
    UINT style;
    HICON icon;
    HICON smallIcon;
    HCURSOR cursor;
};

class Window {
public:
    using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;
    using CommandHandler = std::function<void(int id)>;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Registers the class if this process has not yet, then creates the hidden window with `style`.
    bool Create(HINSTANCE module, const WindowClass& cls, const wchar_t* title, HWND owner,
                DWORD style = WS_OVERLAPPEDWINDOW);

    // Commands `first` to `last`; a later registration of an overlapping range does not replace an earlier one.
    void OnCommands(int first, int last, CommandHandler handler);
    void OnCommand(int id, CommandHandler handler) { OnCommands(id, id, std::move(handler)); }
    // Takes the ranges registered with exactly these bounds away again.
    void ForgetCommands(int first, int last);
    // One handler per message; a later one replaces it.
    void OnMessage(UINT message, MessageHandler handler);

    // The system's handling, for a handler that leaves a message to it.
    LRESULT Default(UINT message, WPARAM wp, LPARAM lp) const { return DefWindowProcW(hwnd_, message, wp, lp); }

    [[nodiscard]] HWND hwnd() const { return hwnd_; }

private:
    static LRESULT CALLBACK Procedure(HWND wnd, UINT message, WPARAM wp, LPARAM lp);
    LRESULT Dispatch(UINT message, WPARAM wp, LPARAM lp);

    struct CommandRange {
        int first;
        int last;
        CommandHandler handler;
    };

    HWND hwnd_ = nullptr;
    std::vector<CommandRange> commands_;
    std::map<UINT, MessageHandler> messages_;
};

}  // namespace vistrel::win32
