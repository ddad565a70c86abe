/*
 * Runs the pattern program on a given rectangle and compares the screen with the computed picture.
 * The constructor starts the process, finds its window and polls on_screen() until variant 0 is
 * visible. After that, show_variant() changes the picture, while expected() and on_screen() derive
 * theirs from rect_, so the window has to stay where it was started.
 */
#include "pattern_window.h"

#include <stdexcept>
#include <string>

#include "window_query.h"

namespace e2e {

namespace {

Process StartPattern(const RunFolder& run, RECT r) {
    run.copy_from_build(kPatternWindowExe);
    const std::wstring arguments = std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
                                   std::to_wstring(r.right - r.left) + L" " + std::to_wstring(r.bottom - r.top);
    return Process::start(run.file(kPatternWindowExe), run.path(), arguments);
}

}  // namespace

PatternWindow::PatternWindow(const RunFolder& run, RECT screen_rect)
    : rect_(screen_rect), process_(StartPattern(run, screen_rect)) {
    window_ = WaitForVisibleWindow(kPatternWindowClass, process_.id());
    if (window_ == nullptr) throw std::runtime_error("PatternWindow.exe showed no window");
    if (!WaitUntil([&] { return on_screen(0, rect_); }))
        throw std::runtime_error("the screen does not show the pattern");
}

PatternWindow::~PatternWindow() {
    // If PostClose fails or 5 s pass, the destructor of process_, which runs next, terminates the
    // program.
    if (PostClose(window_)) (void)process_.wait_exit(5s);
}

bool PatternWindow::show_variant(int variant) {
    DWORD_PTR painted = 0;
    // A successful send only means that the window answered within 10 s; the value 1 says that it
    // painted.
    return SendMessageTimeoutW(window_, kSetPatternVariant, static_cast<WPARAM>(variant), 0, SMTO_NORMAL, 10000,
                               &painted) != 0 &&
           painted == 1;
}

Pixels PatternWindow::expected(RECT area, int variant) const {
    Pixels p{area.right - area.left, area.bottom - area.top, {}};
    p.rows.reserve(static_cast<std::size_t>(p.width) * p.height);
    const int width = rect_.right - rect_.left, height = rect_.bottom - rect_.top;
    // The pattern counts from the window's corner: with rect_.left = 100, screen x = 108 is column
    // 8.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            p.rows.push_back(PatternPixel(variant, x - rect_.left, y - rect_.top, width, height));
    return p;
}

bool PatternWindow::on_screen(int variant, RECT area, int tolerance) const {
    const std::optional<Pixels> screen = CaptureScreen(area);
    if (!screen) return false;
    const Pixels wanted = expected(area, variant);
    for (std::size_t i = 0; i < wanted.rows.size(); ++i) {
        if (ChannelDistance(screen->rows[i], wanted.rows[i]) > tolerance) return false;
    }
    return true;
}

}  // namespace e2e
