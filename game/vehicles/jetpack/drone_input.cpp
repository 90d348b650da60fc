// The controls half of DroneMovementScript: keyboard, game pad, touch rectangles and custom feed
// turned into the eight direction flags and the eight smoothed axis values.

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/axis_def.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/vehicles/jetpack/drone_movement_script.h"

namespace game {

namespace {

// value <- value + (target - value) * 10 dt: the factor is not clamped, so a step longer than a
// tenth of a second overshoots, as the glide always has.
float Glide(float value, float target, float dt) { return value + (target - value) * (10.0f * dt); }

// Left and top edges count as inside, right and bottom ones do not, so rectangles sharing an edge
// never both claim a touch. The default wRect {10, 55, 9, 15} takes x from 10 to just under 19.
bool Inside(const engine::Vector2& p, const TouchRect& r) {
    return p.x >= r[0] && p.x < r[0] + r[2] && p.y >= r[1] && p.y < r[1] + r[3];
}

}  // namespace

// Awake calls this. An axis already in the table is left as it is, so a second flier does not
// define it again.
void DroneMovementScript::DefineDroneAxes() {
    auto stick = [](const char* name, engine::GamepadAxis axis) {
        if (engine::InputSystem::HasAxis(name)) return;
        engine::AxisDef def;
        def.name = name;
        def.type = engine::AxisType::JoystickAxis;
        def.axis = static_cast<int>(axis);
        def.dead = 0.19f;
        def.sensitivity = 1;
        engine::InputSystem::DefineAxis(def);
    };
    stick("Horizontal_Right", engine::GamepadAxis::RightX);
    stick("Horizontal_UpDown", engine::GamepadAxis::RightY);
}

// A custom feed replaces the other sources, hence the early return. The joystick and touch
// switches are independent: with both on, the sticks set axis values and the touches then set the
// flags.
void DroneMovementScript::SettingControllerToInputSettings() {
    if (customFeed) {
        CustomInputFeed();
        return;
    }
    if (joystick_turned_on) Joystick_Input_Sensitivity_Calculation();
    else Input_Mobile_Sensitvity_Calculation();
    if (mobile_turned_on) {
        TouchCalculations();
        CheckingIfInside();
    }
}

void DroneMovementScript::CameraCorrectPickAndTranslatingInputToWSAD() {
    // The custom feed and the touch code write the same flags in the physics step, so key states
    // must not overwrite them here.
    if (customFeed || !PickedByCamera() || mobile_turned_on) return;
    using engine::Input;
    if (!joystick_turned_on) {
        W = Input::GetKey(forward);
        S = Input::GetKey(backward);
        A = Input::GetKey(leftward);
        D = Input::GetKey(rightward);
        I = Input::GetKey(upward);
        J = Input::GetKey(rotateLeftward);
        K = Input::GetKey(downward);
        L = Input::GetKey(rotateRightward);
        return;
    }
    if (!analogUpDownMovement) {
        K = Input::GetKey(downButton);
        I = Input::GetKey(upButton);
    }
    // If two sticks share a role, the later call wins even with its stick at rest, because a
    // translation writes both flags of the pair, false included.
    Left_Analog_Y_Translation();
    Left_Analog_X_Translation();
    Right_Analog_Y_Translation();
    Right_Analog_X_Translation();
}

// Turns the sign of r into a pair of flags. Left Y at 0.4 in the forward role gives W true and S
// false; at 0 both comparisons fail, which is how letting go of the stick releases the direction.
void DroneMovementScript::TranslateStick(float r, JoystickDrivingAxis role, bool rightY, bool rightX) {
    switch (role) {
        case JoystickDrivingAxis::forward:
            // On the right stick the forward role runs the other way round.
            W = (rightY || rightX) ? r < 0 : r > 0;
            S = (rightY || rightX) ? r > 0 : r < 0;
            break;
        case JoystickDrivingAxis::sideward:
            D = r > 0;
            A = r < 0;
            break;
        case JoystickDrivingAxis::upward:
            if (!analogUpDownMovement) break;
            I = rightY ? r < 0 : r > 0;
            K = rightY ? r > 0 : r < 0;
            break;
        case JoystickDrivingAxis::rotation:
            J = r < 0;
            L = r > 0;
            break;
        case JoystickDrivingAxis::none: break;
    }
}

void DroneMovementScript::Left_Analog_Y_Translation() {
    TranslateStick(engine::Input::GetAxisRaw(left_analog_y), left_analog_y_movement, false, false);
}
void DroneMovementScript::Left_Analog_X_Translation() {
    TranslateStick(engine::Input::GetAxisRaw(left_analog_x), left_analog_x_movement, false, false);
}
void DroneMovementScript::Right_Analog_Y_Translation() {
    TranslateStick(engine::Input::GetAxisRaw(right_analog_y), right_analog_y_movement, true, false);
}
void DroneMovementScript::Right_Analog_X_Translation() {
    TranslateStick(engine::Input::GetAxisRaw(right_analog_x), right_analog_x_movement, false, true);
}

// Unlike the glides, this puts one signed value into both halves of a pair: left Y at -0.6 in the
// forward role makes Vertical_W and Vertical_S both -0.6, while either right axis at -0.6 gives
// 0.6.
void DroneMovementScript::MoveStick(float v, JoystickDrivingAxis role, bool rightY, bool rightX) {
    switch (role) {
        case JoystickDrivingAxis::forward: Vertical_W = Vertical_S = (rightY || rightX) ? -v : v; break;
        case JoystickDrivingAxis::sideward: Horizontal_D = Horizontal_A = v; break;
        case JoystickDrivingAxis::upward:
            if (!analogUpDownMovement) break;
            Vertical_I = Vertical_K = rightY ? -v : v;
            break;
        case JoystickDrivingAxis::rotation: Horizontal_J = Horizontal_L = v; break;
        case JoystickDrivingAxis::none: break;
    }
}

void DroneMovementScript::Left_Analog_Y_Movement() {
    MoveStick(engine::Input::GetAxis(left_analog_y), left_analog_y_movement, false, false);
}
void DroneMovementScript::Left_Analog_X_Movement() {
    MoveStick(engine::Input::GetAxis(left_analog_x), left_analog_x_movement, false, false);
}
void DroneMovementScript::Right_Analog_Y_Movement() {
    MoveStick(engine::Input::GetAxis(right_analog_y), right_analog_y_movement, true, false);
}
void DroneMovementScript::Right_Analog_X_Movement() {
    MoveStick(engine::Input::GetAxis(right_analog_x), right_analog_x_movement, false, true);
}

void DroneMovementScript::Joystick_Input_Sensitivity_Calculation() {
    const float dt = engine::Time::deltaTime;
    // Buttons give no analogue value, so climb and descent are eased here. MoveStick skips the
    // upward role under the same condition, so the stick calls below leave these two values alone.
    if (!analogUpDownMovement) {
        Vertical_I = Glide(Vertical_I, I ? 1.0f : 0.0f, dt);
        Vertical_K = Glide(Vertical_K, K ? -1.0f : 0.0f, dt);
    }
    Left_Analog_Y_Movement();
    Left_Analog_X_Movement();
    Right_Analog_Y_Movement();
    Right_Analog_X_Movement();
}

// Serves keyboard and touch alike, since both end up in the flags. With dt 0.02 the factor is 0.2:
// holding W takes Vertical_W from 0 to 0.2, 0.36 and 0.488, and releasing it removes a fifth per
// step.
void DroneMovementScript::Input_Mobile_Sensitvity_Calculation() {
    const float dt = engine::Time::deltaTime;
    Vertical_W = Glide(Vertical_W, W ? 1.0f : 0.0f, dt);
    Vertical_S = Glide(Vertical_S, S ? -1.0f : 0.0f, dt);
    Horizontal_A = Glide(Horizontal_A, A ? -1.0f : 0.0f, dt);
    Horizontal_D = Glide(Horizontal_D, D ? 1.0f : 0.0f, dt);
    Vertical_I = Glide(Vertical_I, I ? 1.0f : 0.0f, dt);
    Vertical_K = Glide(Vertical_K, K ? -1.0f : 0.0f, dt);
    Horizontal_J = Glide(Horizontal_J, J ? 1.0f : 0.0f, dt);
    Horizontal_L = Glide(Horizontal_L, L ? -1.0f : 0.0f, dt);
}

// Copies the feeds without smoothing and expects magnitudes: customFeed_backward at 0.5 gives
// Vertical_S -0.5 and S true, whereas a negative feed flips the axis sign and leaves the flag
// false.
void DroneMovementScript::CustomInputFeed() {
    Vertical_W = customFeed_forward;
    Vertical_S = -customFeed_backward;
    Horizontal_A = -customFeed_leftward;
    Horizontal_D = customFeed_rightward;
    Vertical_I = customFeed_upward;
    Vertical_K = -customFeed_downward;
    Horizontal_J = -customFeed_rotateLeft;
    Horizontal_L = customFeed_rotateRight;
    W = customFeed_forward > 0;
    S = customFeed_backward > 0;
    A = customFeed_leftward > 0;
    D = customFeed_rightward > 0;
    I = customFeed_upward > 0;
    K = customFeed_downward > 0;
    J = customFeed_rotateLeft > 0;
    L = customFeed_rotateRight > 0;
}

void DroneMovementScript::TouchCalculations() {
    // Kept at 1 or more so that a zero-sized screen cannot cause a division by zero below.
    const float width = static_cast<float>(std::max(1, engine::Screen::width));
    const float height = static_cast<float>(std::max(1, engine::Screen::height));
    const int count = engine::Input::touchCount();
    for (int k = 0; k < 2; ++k) {
        if (k >= count) {
            // An absent finger is parked at the top left corner, so a touch rectangle must not
            // cover that point; the default ones start 55 percent down or lower.
            myTouchPosition[k] = {0, 0};
            continue;
        }
        const engine::Vector2 p = engine::Input::GetTouch(k).position;
        // Flips y to count from the top. On a 1000 by 500 screen a touch at (145, 200) becomes
        // (14.5, 60), which lies in the default wRect.
        myTouchPosition[k] = {p.x / width * 100, (height - p.y) / height * 100};
    }
}

void DroneMovementScript::CheckingIfInside() {
    auto touched = [this](const TouchRect& r) {
        return Inside(myTouchPosition[0], r) || Inside(myTouchPosition[1], r);
    };
    // Needs the positions TouchCalculations has just stored. Either finger can hold a direction,
    // and rewriting the flags every step releases it when the finger lifts.
    W = touched(wRect);
    S = touched(sRect);
    A = touched(aRect);
    D = touched(dRect);
    I = touched(iRect);
    J = touched(jRect);
    K = touched(kRect);
    L = touched(lRect);
}

void DroneMovementScript::DrawTouchButtons() {
    engine::GameObject* pad = touchPad.Get();
    if (!pad) return;
    if (pad->activeSelf() != mobile_turned_on) pad->SetActive(mobile_turned_on);
    if (!mobile_turned_on) return;
    // Both arrays run parallel to touchButtons, so a change of order must be made in all three.
    const TouchRect* rects[6] = {&wRect, &sRect, &aRect, &dRect, &iRect, &kRect};
    const std::shared_ptr<engine::Texture2D>* images[6] = {&forward_button_texture,  &backward_button_texture,
                                                           &leftward_button_texture, &rightward_button_texture,
                                                           &upwards_button_texture,  &downwards_button_texture};
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* button = touchButtons[i].Get();
        if (!button) continue;
        const TouchRect& r = *rects[i];
        if (auto* rect = button->GetComponent<engine::RectTransform>()) {
            // Percent of the screen, y from the top; the canvas counts y from the bottom.
            rect->anchorMin = {r[0] / 100, 1 - (r[1] + r[3]) / 100};
            // The default wRect spans 0.10 to 0.19 across and 0.30 to 0.45 up the canvas.
            rect->anchorMax = {(r[0] + r[2]) / 100, 1 - r[1] / 100};
            rect->pivot = {0.5f, 0.5f};
            rect->anchoredPosition = {0, 0};
            rect->sizeDelta = {0, 0};
        }
        // Compared first so that a repaint with an unchanged image assigns nothing.
        if (auto* image = button->GetComponent<engine::Image>(); image && image->sprite != *images[i])
            image->sprite = *images[i];
    }
}

}  // namespace game
