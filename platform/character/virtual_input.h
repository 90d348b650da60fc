#pragma once
// VirtualInput: the on-screen touch controls' side of the input. The touch widgets (joystick,
// buttons) write what the player's fingers do under a control name; input bindings read it next
// to the keyboard and the game pad. Same frame contract as engine::Input: a press or release
// written during frame N is seen as "down" / "up" during frame N+1 only (or during frame N when
// written before that frame's input step), so no reader misses one and none sees it twice.
//
// State belongs to the runtime that is current: a new runtime (a new session, the next test)
// starts with every control released.

#include <string_view>

namespace platform::character {

struct VirtualInput {
    static void SetButton(std::string_view name, bool pressed);
    static void SetAxis(std::string_view name, float value);  // clamped to [-1, 1]

    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxis(std::string_view name);  // 0 for a control never written

    // Every control released and centred (the phone opened, the player died).
    static void ReleaseAll();
};

}  // namespace platform::character
