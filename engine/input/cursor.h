#pragma once
// Cursor: whether the game holds the mouse pointer. Locked is the desktop mouse-look mode: the
// pointer is hidden and kept in the window, and only its movement is reported (SDL's relative
// mouse mode), so turning never stops at the screen's edge. The game asks for it; the window
// applies it while it has the focus and lets the pointer go whenever it loses it, so an alt-tab
// never leaves the desktop without a pointer. Headless runs keep the state without a window.
//
// Main thread only.

namespace engine {

enum class CursorLockMode { None, Locked };

struct Cursor {
    static inline CursorLockMode lockState = CursorLockMode::None;
    static bool locked() { return lockState == CursorLockMode::Locked; }
};

}  // namespace engine
