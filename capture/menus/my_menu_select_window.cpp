/*
 * Keeps a snapshot of the top-level windows and moves the selection onto one of them. GetAllHWND
 * collects the handles, then GetAllHWNDCaption fills in titles and decides which are listed; the
 * second depends on the first. Menu commands and the cycling keys both end in SelectMenu, which
 * takes an index into records_, not a command id. CreateMenu takes a fresh snapshot each time,
 * while the keys build one only if none exists and otherwise step through the present one.
 */
#include "capture/menus/my_menu_select_window.h"

#include <vector>

#include "capture/menus/menu_model.h"
#include "capture/overlay/my_draw_window.h"
#include "capture/resources/command_ids.h"

namespace vistrel {

namespace {
constexpr int kFirstWindowCommand = IDM_WINDOW_FIRST;
constexpr int kLastWindowCommand = IDM_WINDOW_LAST;

// Showing or raising another program's window waits until that program answers; one that is hung would stop this
// program with it.
constexpr UINT kAnswerTimeoutMs = 500;

// WM_NULL has no effect on the receiver, so a reply shows only that its thread handles messages.
// The wait ends after half a second, or sooner when the system already regards the thread as hung.
bool Answers(HWND wnd) {
    return SendMessageTimeoutW(wnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, nullptr) != 0;
}
}  // namespace

MyMenuSelectWindow::MyMenuSelectWindow(MyDrawWindow* draw, TraceLog log) : MyMenu(draw, std::move(log)) {
    Route(IDM_ACCEL_PREV_WINDOW, IDM_ACCEL_NEXT_WINDOW);
    Route(kFirstWindowCommand, kLastWindowCommand);
}

void MyMenuSelectWindow::OnCommand(int command) {
    if (command == IDM_ACCEL_PREV_WINDOW || command == IDM_ACCEL_NEXT_WINDOW) {
        if (!listBuilt_) {
            GetAllHWND();
            GetAllHWNDCaption();
        }
        SelectNextHWND(command == IDM_ACCEL_NEXT_WINDOW ? 1 : -1);
    } else {
        SelectMenu(getHwndIdx(command));
    }
}

bool MyMenuSelectWindow::GetAllHWND() {
    return Traced(log_, "MyMenuSelectWindow::GetAllHWND", [&] {
        // Handles are cleared in the whole array because GetAllHWNDCaption walks all of it and
        // skips the null ones; leftovers of a longer earlier list would otherwise come back.
        for (Record& r : records_) r.window = nullptr;
        count_ = 0;
        listBuilt_ = true;
        // EnumWindows returns FALSE also when the callback stops it, so a full array is counted as
        // success here.
        return EnumWindows(
                   [](HWND wnd, LPARAM self) -> BOOL {
                       auto* menu = reinterpret_cast<MyMenuSelectWindow*>(self);
                       if (menu->count_ >= kMaxWindows) return FALSE;
                       menu->records_[static_cast<std::size_t>(menu->count_++)].window = wnd;
                       return menu->count_ < kMaxWindows;
                   },
                   reinterpret_cast<LPARAM>(this)) != FALSE ||
               count_ == kMaxWindows;
    });
}

bool MyMenuSelectWindow::GetAllHWNDCaption() {
    return Traced(log_, "MyMenuSelectWindow::GetAllHWNDCaption", [&] {
        // Indices of the old snapshot mean nothing in the new one, so cycling starts afresh.
        current_ = -1;
        for (Record& r : records_) {
            r.caption.clear();
            // No command belongs to a record until CreateMenu gives it one; after a list built for
            // the keys, all stay 0.
            r.command = 0;
            r.listed = false;
            if (!r.window) continue;
            // Longer titles are cut to 259 characters. A window without a title keeps an empty
            // caption and is not listed.
            wchar_t title[260] = {};
            GetWindowTextW(r.window, title, 260);
            r.caption = title;
            // Starts as all zeros, so a window whose rectangle cannot be read counts as empty and
            // is left out.
            RECT rect{};
            GetWindowRect(r.window, &rect);
            r.listed =
                ListWindow({r.caption, GetParent(r.window) != nullptr, r.window == draw_->overlayHwnd(),
                            rect.left == rect.right || rect.top == rect.bottom, IsWindowVisible(r.window) != FALSE});
        }
        return true;
    });
}

HMENU MyMenuSelectWindow::CreateMenu() {
    return Traced(log_, "MyMenuSelectWindow::CreateMenu", [&]() -> HMENU {
        menu_.reset();
        GetAllHWND();
        GetAllHWNDCaption();
        HMENU menu = NewMenu();
        int k = 0;
        for (int i = 0; i < count_; ++i) {
            Record& r = records_[static_cast<std::size_t>(i)];
            if (!r.listed) continue;
            // Ids run without gaps over the listed records only: with records 0 and 2 listed,
            // record 2 gets kFirstWindowCommand + 1. This is why a command has to be looked up by
            // getHwndIdx and cannot be used as an index.
            r.command = kFirstWindowCommand + k;
            MENUITEMINFOW item{};
            item.cbSize = sizeof item;
            item.fMask = MIIM_ID | MIIM_TYPE;
            item.fType = MFT_STRING;
            item.wID = static_cast<UINT>(r.command);
            item.dwTypeData = r.caption.data();
            InsertMenuItemW(menu, static_cast<UINT>(k), TRUE, &item);
            ++k;
        }
        return menu;
    });
}

int MyMenuSelectWindow::getHwndIdx(int command) const {
    return Traced(
        log_, "MyMenuSelectWindow::getHwndIdx",
        [&] {
            for (int i = 0; i < count_; ++i)
                if (records_[static_cast<std::size_t>(i)].command == command) return i;
            // One past the last record, which SelectMenu treats as no window.
            return count_;
        },
        count_);
}

bool MyMenuSelectWindow::SelectMenu(int index) {
    return Traced(log_, "MyMenuSelectWindow::SelectMenu", [&] {
        // Stored before the checks, so that cycling goes on from here even if the window turns out
        // to be closed. The value count_ is harmless too: a step either way wraps to the first or
        // the last record.
        current_ = index;
        if (index < 0 || index >= count_) return true;
        HWND wnd = records_[static_cast<std::size_t>(index)].window;
        // A window closed since the list was built is passed over.
        if (!wnd || !IsWindow(wnd)) return true;
        // A maximized window is not shown again, since that would shrink it to its normal size. A
        // window that does not answer but is not minimized skips the raising and is still framed
        // where it stands.
        if (Answers(wnd)) {
            // Restored and raised without being activated: the overlay keeps the keys.
            if (!IsZoomed(wnd)) ShowWindow(wnd, SW_SHOWNOACTIVATE);
            SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        } else if (IsIconic(wnd)) {
            // Showing it would wait for its program, and a minimized window has no place on the screen to frame.
            return true;
        }
        // Read only after the restore above, so a window that was minimized gives its place on the
        // screen.
        RECT r{};
        if (!GetWindowRect(wnd, &r)) return true;
        draw_->SelectRect({r.left, r.top, r.right, r.bottom});
        SetForegroundWindow(draw_->overlayHwnd());
        SetFocus(draw_->overlayHwnd());
        return true;
    });
}

bool MyMenuSelectWindow::SelectNextHWND(int direction) {
    return Traced(log_, "MyMenuSelectWindow::SelectNextHWND", [&] {
        std::vector<bool> listed(static_cast<std::size_t>(count_));
        for (int i = 0; i < count_; ++i) {
            const Record& r = records_[static_cast<std::size_t>(i)];
            // Closed windows drop out of the cycle.
            listed[static_cast<std::size_t>(i)] = r.listed && IsWindow(r.window);
        }
        // The result is -1 when no listed window is left, and the selection then stays put. With a
        // single one left, that window is selected again, which also picks up a changed position.
        const int next = NextListed(listed, current_, direction);
        if (next >= 0) SelectMenu(next);
        return true;
    });
}

}  // namespace vistrel
