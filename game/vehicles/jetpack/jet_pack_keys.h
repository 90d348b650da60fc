#pragma once
// JetPackKeys: the jet pack's keys and buttons beside the flight controls, and the hint while she
// flies. While the jet pack is on: the dash key or pad button dashes, the take-off key or button
// takes the jet pack off, the flight follows the device she used last (keys, pad or touch) when
// followLastDevice is set, the mouse turns her as J and L do, and the hint names that device's
// controls. While a menu has the keys
// (the phone, a pop-up; see game/controls/play_input_gate.h) she hovers: the flight reads an empty
// custom feed, and its own feed comes back with the keys.

#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/ui/text.h"
#include "game/controls/play_input_gate.h"
#include "game/vehicles/jetpack/drone_movement.h"
#include "game/vehicles/jetpack/jet_manager.h"

namespace game {

class JetPackKeys : public engine::Behaviour {
public:
    engine::Ref<JetManager> manager;
    engine::Ref<DroneMovement> flight;
    engine::Ref<engine::Text> hintLabel;

    engine::KeyCode dashKey = engine::KeyCode::LeftShift;
    engine::KeyCode padDashButton = engine::KeyCode::JoystickButton5;  // RB
    engine::KeyCode takeOffKey = engine::KeyCode::G;
    engine::KeyCode padTakeOffButton = engine::KeyCode::JoystickButton6;  // Back
    engine::KeyCode viewKey = engine::KeyCode::V;                         // first / third person
    engine::KeyCode padViewButton = engine::KeyCode::JoystickButton9;     // RS (click)
    bool followLastDevice = true;
    float mouseTurn = 3;  // degrees of yaw target per unit of "Mouse X" (the on-foot camera's default)

    static inline const char* kKeyboardHint =
        "W S A D fly   I K up / down   J L turn   U O roll   Q E swing   Shift dash   V view   G take off";
    static inline const char* kPadHint =
        "Left stick fly   Right stick turn   D-pad Right / Left up / down   Y B roll   X A swing   RB dash   "
        "RS view   Back take off";
    static inline const char* kTouchHint = "Left cross: fly   Right cross: up, down and turn";

    void Update() override;

    static void Reflect(engine::TypeBuilder<JetPackKeys>& t);

private:
    void HoldStill(DroneMovement& drone, bool hold);
    controls::PlayInputHold menuHold_;
    bool holding_ = false;
    bool savedCustomFeed_ = false;
    std::array<float, 8> savedFeed_{};
    engine::InputDevice device_ = engine::InputDevice::KeyboardMouse;
    bool deviceKnown_ = false;
};

}  // namespace game
