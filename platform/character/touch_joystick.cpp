/*
 * Turns a tracked finger into two virtual axes and a knob position. Update asks finger_ for its
 * phase; with a phase other than None it ends in Write, which stores the value, sends both axes
 * and recentres the knob once the finger is gone. While the finger is down, Update places the knob
 * itself.
 */
#include "platform/character/touch_joystick.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "platform/character/virtual_input.h"

namespace platform::character {

void TouchJoystick::Update() {
    engine::RectTransform* area = GetComponent<engine::RectTransform>();
    if (!area) {
        if (!warnedNoArea_)
            engine::Debug::LogWarning("TouchJoystick on '" + gameObject().name() + "' has no RectTransform");
        warnedNoArea_ = true;
        return;
    }
    switch (finger_.Track(gameObject(), *area)) {
        case TouchFinger::Phase::None: return;
        case TouchFinger::Phase::Released: Write({0, 0}); return;
        case TouchFinger::Phase::Pressed:
        case TouchFinger::Phase::Held: break;
    }
    const engine::UiRect r = area->ScreenRect();
    const engine::Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // With radius 80 and canvas scale 2 reach is 160, so a finger 80 to the right of centre gives
    // push.x 0.5 and a knob offset of 40.
    const float reach = radius * CanvasScaleOf(gameObject());
    // The negated comparison also catches NaN, which would otherwise spread through the division
    // below.
    if (!(reach > 0.0f) || !std::isfinite(reach)) {
        Write({0, 0});
        return;
    }
    engine::Vector2 push = (finger_.position() - centre) * (1.0f / reach);
    const float length = push.magnitude();
    if (length > 1.0f) push = push * (1.0f / length);
    if (engine::RectTransform* k = knob.Get()) k->anchoredPosition = push * radius;
    // The dead zone cuts without rescaling: at 0.1 a push of 0.09 reads 0 and one of 0.12 reads
    // 0.12. The knob has already moved and still shows the small push.
    Write(length < deadZone ? engine::Vector2{0, 0} : push);
}

void TouchJoystick::OnDisable() {
    finger_.Reset();
    Write({0, 0});
}

void TouchJoystick::Write(engine::Vector2 v) {
    value_ = v;
    VirtualInput::SetAxis(horizontalAxis, v.x);
    VirtualInput::SetAxis(verticalAxis, v.y);
    // A push inside the dead zone is zero too, so the finger check keeps the knob from snapping
    // back mid-drag.
    if (v.x == 0.0f && v.y == 0.0f && !finger_.active())
        if (engine::RectTransform* k = knob.Get()) k->anchoredPosition = {0, 0};
}

void TouchJoystick::Reflect(engine::TypeBuilder<TouchJoystick>& t) {
    t.Base<engine::Behaviour>()
        .Field("horizontalAxis", &TouchJoystick::horizontalAxis)
        .Field("verticalAxis", &TouchJoystick::verticalAxis)
        .Field("radius", &TouchJoystick::radius)
        .Field("deadZone", &TouchJoystick::deadZone)
        .Field("knob", &TouchJoystick::knob)
        .Property("pressed", [](TouchJoystick& j) { return j.pressed(); })
        .Property("value.x", [](TouchJoystick& j) { return j.value().x; })
        .Property("value.y", [](TouchJoystick& j) { return j.value().y; });
}

}  // namespace platform::character
