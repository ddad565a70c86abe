// The run-time submenus of the context menu. Each object subclasses the
// overlay window's procedure, handles only its own command range and passes
// every message on; the one created last sees a message first.
#pragma once

#include <windows.h>

#include "capture/trace/trace_log.h"
#include "win32/scoped.h"

namespace vistrel {

class MyDrawWindow;
class MySetting;

class MyMenu {
public:
    MyMenu(const MyMenu&) = delete;
    MyMenu& operator=(const MyMenu&) = delete;
    virtual ~MyMenu() = default;

    // Builds the popup menu anew; it stays owned by this object.
    virtual HMENU CreateMenu() = 0;
    [[nodiscard]] HMENU menu() const { return menu_.get(); }

    // A WM_COMMAND that reached the overlay window; each menu picks its own range.
    virtual void OnCommand(int command) = 0;

protected:
    MyMenu(MyDrawWindow* draw, MySetting* setting, TraceLog log);

    // A new empty popup menu in place of the previous one.
    HMENU NewMenu();
    static void AppendItem(HMENU menu, UINT position, UINT id, const std::wstring& text, bool checked);
    static void AppendSeparator(HMENU menu, UINT position);

    MyDrawWindow* draw_;
    MySetting* setting_;
    TraceLog log_;
    win32::Menu menu_;
};

// The subclass link of one menu class (one object each): its procedure sees
// the message first and always passes it on to the procedure it replaced.
template <class Menu>
class MenuChain {
public:
    static void Install(Menu* menu, HWND overlay) {
        instance_ = menu;
        previous_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(overlay, GWLP_WNDPROC));
        SetWindowLongPtrW(overlay, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
    }
    // The link stays in the chain; a removed menu just stops handling commands.
    static void Remove() { instance_ = nullptr; }

private:
    static LRESULT CALLBACK Procedure(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_COMMAND && instance_) instance_->OnCommand(LOWORD(wp));
        return CallWindowProcW(previous_, wnd, msg, wp, lp);
    }

    static inline Menu* instance_ = nullptr;
    static inline WNDPROC previous_ = nullptr;
};

}  // namespace vistrel
