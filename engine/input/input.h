#pragma once
// Input: what game code reads about the player's input this frame — keys, named axes and
// buttons, the mouse, touches and the gyroscope. Every value holds still for the whole frame; it
// changes only in InputSystem::BeginFrame. Unknown key, axis or button names read as 0 / false
// with one warning per name, so a typo shows in the log once instead of flooding it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/gyroscope.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// The kind of device the player used last: what the HUD's button hints name and whether the
// on-screen touch controls are shown.
enum class InputDevice { KeyboardMouse, Gamepad, Touch };

struct Input {
    static bool GetKey(KeyCode code);
    static bool GetKeyDown(KeyCode code);  // true on the one frame the key went down
    static bool GetKeyUp(KeyCode code);    // true on the one frame it came up
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();

    static float GetAxis(std::string_view name);     // smoothed
    static float GetAxisRaw(std::string_view name);  // without smoothing: keys give -1, 0 or 1
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();     // pixels from the bottom-left corner, z = 0
    static Vector2 mouseScrollDelta();  // this frame's wheel movement, y positive away from the player

    static int touchCount();
    // Touch INDEX of this frame, in the order they began; an error line and an empty touch for an
    // index outside 0..touchCount()-1.
    static Touch GetTouch(int index);
    // When on, the left mouse button acts as touch 0, so touch controls work with a mouse.
    static inline bool simulateMouseWithTouches = true;

    static const Gyroscope& gyro();

    // The names of the game pads connected now, by the order of their device numbers; a pad that
    // reported no name is an empty string.
    static std::vector<std::string> GetJoystickNames();

    // The device of the latest press, pointer movement, stick push or touch; KeyboardMouse at
    // the start. A stick counts once it is pushed past half way, so a pad lying on the desk with a
    // drifting stick does not take the hints away from the keyboard.
    static InputDevice lastDevice();

    // Off: the "Mouse X" and "Mouse Y" axes read 0. The game turns it off while the pointer is
    // free over a menu, so moving the mouse to a button never turns the camera.
    static inline bool mouseMovementEnabled = true;

    // Whether the press of mouse BUTTON now held began on the UI (see InputSystem::SetUiHitTest):
    // such a click belongs to the widget under it, so gameplay bindings do not see it.
    static bool mouseButtonOnUi(int button);
};

}  // namespace engine
