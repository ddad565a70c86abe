// Synthetic keyboard and mouse input through SendInput.
//
// Under Wine, mouse input injected by another program does not move the X pointer, and shortly
// afterwards GetCursorPos reports the X pointer again. So every mouse helper first puts the pointer
// on the point with SetCursorPos (Wine warps the X pointer with it) and then injects the event there.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <span>

#include "wait.h"

namespace e2e {

// Presses a combination: every key but the last is held (modifiers, in the order given), the last
// is pressed and released, then the held keys are released in reverse order.
// Example: PressKeys({VK_CONTROL, VK_SHIFT, 'E'}). Returns false when SendInput refused events.
[[nodiscard]] bool PressKeys(std::initializer_list<WORD> keys);
[[nodiscard]] bool PressKeys(std::span<const WORD> keys);

enum class Button { left, right };

// Puts the pointer on `point` (screen coordinates) and reports a mouse move there.
[[nodiscard]] bool MoveMouse(POINT point);
[[nodiscard]] bool MouseDown(POINT point, Button button = Button::left);
[[nodiscard]] bool MouseUp(POINT point, Button button = Button::left);
[[nodiscard]] bool Click(POINT point, Button button = Button::left);
// Two clicks well within the double-click time: a window of a CS_DBLCLKS class gets WM_LBUTTONDBLCLK.
[[nodiscard]] bool DoubleClick(POINT point, Button button = Button::left);

// One notch of the mouse wheel away from the user, with the pointer on `point`.
[[nodiscard]] bool WheelNotch(POINT point);

// Button down at `from`, `steps` moves along the straight line with `pause` after each, button up at `to`.
[[nodiscard]] bool Drag(POINT from, POINT to, int steps = 10, Milliseconds pause = 15ms, Button button = Button::left);

}  // namespace e2e
