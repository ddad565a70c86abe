#include "capture/shell/app.h"

#include "capture/shell/my_task_tray.h"

namespace vistrel {

App& TheApp() {
    static App app;
    return app;
}

}  // namespace vistrel
