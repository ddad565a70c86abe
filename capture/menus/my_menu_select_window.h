// The window menu: snaps the selection to a visible top-level window, chosen
// from the menu or stepped through with the window-cycling keys.
#pragma once

#include <array>
#include <string>

#include "capture/menus/my_menu.h"

namespace vistrel {

class MyMenuSelectWindow : public MyMenu {
public:
    static constexpr int kMaxWindows = 520;

    MyMenuSelectWindow(MyDrawWindow* draw, TraceLog log);

    HMENU CreateMenu() override;
    bool GetAllHWND();
    bool GetAllHWNDCaption();
    [[nodiscard]] int getHwndIdx(int command) const;
    bool SelectMenu(int index);
    bool SelectNextHWND(int direction);
    void OnCommand(int command) override;

private:
    struct Record {
        HWND window = nullptr;
        std::wstring caption;
        int command = 0;
        bool listed = false;
    };

    std::array<Record, kMaxWindows> records_{};
    int count_ = 0;
    int current_ = -1;
    bool listBuilt_ = false;
};

}  // namespace vistrel
