// The run-time submenus of the context menu. Each object registers its own
// command ranges with the overlay window and takes them away when it goes.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "capture/trace/trace_log.h"
#include "win32/scoped.h"

namespace vistrel {

class MyDrawWindow;

class MyMenu {
public:
    MyMenu(const MyMenu&) = delete;
    MyMenu& operator=(const MyMenu&) = delete;
    virtual ~MyMenu();

    // Builds the popup menu anew; it stays owned by this object.
    virtual HMENU CreateMenu() = 0;
    [[nodiscard]] HMENU menu() const { return menu_.get(); }

    // A command of one of the ranges the menu registered.
    virtual void OnCommand(int command) = 0;

protected:
    MyMenu(MyDrawWindow* draw, TraceLog log);

    // Commands `first` to `last` of the overlay window come to OnCommand while this object lives.
    void Route(int first, int last);

    // A new empty popup menu in place of the previous one.
    HMENU NewMenu();
    static void AppendItem(HMENU menu, UINT position, UINT id, const std::wstring& text, bool checked);
    static void AppendSeparator(HMENU menu, UINT position);

    MyDrawWindow* draw_;
    TraceLog log_;
    win32::Menu menu_;

private:
    std::vector<std::pair<int, int>> routes_;
};

}  // namespace vistrel
