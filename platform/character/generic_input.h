#pragma once
// GenericInput: one input binding of the character package, read from three devices at once —
// keyboard and mouse, game pad, and the on-screen touch controls (VirtualInput). A name is either
// a key or button ("e", "left shift", "mouse 1", "joystick button 0") or a named axis of the
// engine's axis table ("Horizontal", "Mouse X", "RightStickX", "RightTrigger"); each device
// decides which by the name itself, so bindings are plain data on the input components.
//
// Buttons: held / down / up when any device says so. Axes: the reading furthest from zero. An
// axis read as a button is the engine's button of that name (a game-pad trigger bound to "shoot"
// presses beyond half way and lets go below 0.3, with a down and an up edge like a key). An empty name
// means "not bound on that device". A mouse button whose press began on a widget
// (engine::Input::mouseButtonOnUi) reads as not pressed: that click was the widget's.

#include <string>

namespace platform::character {

class GenericInput {
public:
    GenericInput() = default;
    GenericInput(std::string keyboard, std::string joystick, std::string mobile)
        : keyboard(std::move(keyboard)), joystick(std::move(joystick)), mobile(std::move(mobile)) {}

    std::string keyboard;
    std::string joystick;
    std::string mobile;
    bool joystickAxisInvert = false;
    // Off: the binding reads nothing (an input that is locked from code).
    bool useInput = true;

    bool GetButton() const;
    bool GetButtonDown() const;
    bool GetButtonUp() const;
    float GetAxis() const;
    float GetAxisRaw() const;
    // The axis is pushed away from zero on some device this frame.
    bool isAxisInUse() const { return GetAxisRaw() != 0.0f; }
};

// Adds the game-pad axes the package's default bindings use ("RightStickX", "RightStickY",
// "LeftTrigger", "RightTrigger"; the left stick already feeds "Horizontal" / "Vertical") to the
// engine's axis table; harmless to call more than once.
void DefineCharacterAxes();

}  // namespace platform::character
