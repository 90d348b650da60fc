/*
 * Turns the movement of a tracked finger between frames into two camera axes. Update takes the
 * phase from finger_, scales the movement while the finger is held, and passes the result to
 * Write, which clamps it and forwards only changes. The axes therefore carry a speed of dragging,
 * not a position as a stick would.
 */
#include "platform/character/touch_look_pad.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "platform/character/virtual_input.h"

namespace platform::character {

void TouchLookPad::Update() {
    engine::RectTransform* area = GetComponent<engine::RectTransform>();
    if (!area) {
        if (!warnedNoArea_)
            engine::Debug::LogWarning("TouchLookPad on '" + gameObject().name() + "' has no RectTransform");
        warnedNoArea_ = true;
        return;
    }
    switch (finger_.Track(gameObject(), *area)) {
        case TouchFinger::Phase::None: return;
        // The landing frame has no earlier position to drag from, so it writes zero just as the
        // lifting frame does.
        case TouchFinger::Phase::Pressed:
        case TouchFinger::Phase::Released: Write({0, 0}); return;
        case TouchFinger::Phase::Held: {
            // Dividing by the canvas scale makes equal drags turn equally at different scales: 20
            // screen units at scale 2 with sensitivity 0.05 give 0.5.
            const engine::Vector2 moved = finger_.delta() * (sensitivity / CanvasScaleOf(gameObject()));
            Write({moved.x, invertY ? -moved.y : moved.y});
            return;
        }
    }
}

// An axis keeps its last value until it is written again, so without this zero a pad disabled
// mid-drag would leave the camera turning.
void TouchLookPad::OnDisable() {
    finger_.Reset();
    Write({0, 0});
}

void TouchLookPad::Write(engine::Vector2 v) {
    // Only write on a change, so a resting pad never fights a game pad's stick for the axis.
    v = {v.x < -1.0f ? -1.0f : (v.x > 1.0f ? 1.0f : v.x), v.y < -1.0f ? -1.0f : (v.y > 1.0f ? 1.0f : v.y)};
    // The comparison follows the clamp, so drags worth 1.5 and then 2.5 both count as 1 and the
    // second is not sent.
    if (v.x == value_.x && v.y == value_.y) return;
    value_ = v;
    VirtualInput::SetAxis(horizontalAxis, v.x);
    VirtualInput::SetAxis(verticalAxis, v.y);
}

void TouchLookPad::Reflect(engine::TypeBuilder<TouchLookPad>& t) {
    t.Base<engine::Behaviour>()
        .Field("horizontalAxis", &TouchLookPad::horizontalAxis)
        .Field("verticalAxis", &TouchLookPad::verticalAxis)
        .Field("sensitivity", &TouchLookPad::sensitivity)
        .Field("invertY", &TouchLookPad::invertY)
        .Property("pressed", [](TouchLookPad& p) { return p.pressed(); })
        .Property("value.x", [](TouchLookPad& p) { return p.value().x; })
        .Property("value.y", [](TouchLookPad& p) { return p.value().y; });
}

}  // namespace platform::character
