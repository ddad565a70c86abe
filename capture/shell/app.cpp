#include "capture/shell/app.h"

#include "capture/overlay/my_draw_window.h"
#include "capture/shell/my_task_tray.h"

namespace vistrel {

App& TheApp() {
    static App app;
    return app;
}

bool CloseThroughExitHandler(const App& app, WPARAM wp, LPARAM lp) {
    const MyDrawWindow* draw = app.drawWindow;
    if (!draw || !draw->overlay.hwnd()) return false;
    SendMessageW(draw->overlay.hwnd(), WM_CLOSE, wp, lp);
    return true;
}

}  // namespace vistrel
