#pragma once
// The on-screen touch controls: what the widgets share — each one owning at most one finger at a
// time — and BuildTouchControls, the standard layout (stick bottom left, look area over the right
// half, the action buttons bottom right).
//
// A widget takes a finger that begins inside its rectangle when the top UI element under that
// point is the widget itself, one of its children, or nothing at all; so a button drawn over the
// look area takes its own presses, and a menu over the controls takes everything. The finger stays
// the widget's wherever it moves until it lifts. Several fingers on several widgets work at once.
// Fingers are read from engine::Input's touches, so the mouse works too while
// engine::Input::simulateMouseWithTouches is on.

#include "engine/math/vector2.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace platform::character {

class TouchFinger {
public:
    enum class Phase { None, Pressed, Held, Released };

    // Follows this frame's touches for WIDGET, whose screen area is AREA. Pressed on the frame a
    // finger is taken, Held while it stays, Released on the frame it lifts (or vanishes), else None.
    Phase Track(const engine::GameObject& widget, const engine::RectTransform& area);
    // Lets go of the finger (the widget was disabled); the next Track starts afresh.
    void Reset() { fingerId_ = -1; }

    bool active() const { return fingerId_ >= 0; }
    int fingerId() const { return fingerId_; }
    engine::Vector2 position() const { return position_; }  // pixels, bottom-left origin
    engine::Vector2 start() const { return start_; }        // where the finger came down
    engine::Vector2 delta() const { return delta_; }        // movement since the last frame

private:
    int fingerId_ = -1;
    engine::Vector2 position_{}, start_{}, delta_{};
};

// Pixels per canvas unit for WIDGET (1 when it sits under no canvas).
float CanvasScaleOf(const engine::GameObject& widget);

// Builds "TouchControls" under CANVASPARENT (which should sit under an engine::Canvas):
// "LookPad", "Joystick" (with "Knob"), and one button per control name — Jump, Roll, Crouch,
// Sprint, WeakAttack, Aim, Shoot, Reload, Scope, Action, CameraSide — each named after its control.
engine::GameObject* BuildTouchControls(engine::Transform& canvasParent);

}  // namespace platform::character
