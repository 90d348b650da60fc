#pragma once
// TouchJoystick: the movement stick for a touch screen. Dragging a finger from inside its area
// writes the finger's offset from the area's centre as two VirtualInput axes (by default
// "Horizontal" and "Vertical"), each within [-1, 1] and the pair within the unit circle; the knob
// image follows the finger up to `radius`. Lifting the finger (or disabling the stick) centres
// both axes and the knob.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "platform/character/touch_controls.h"

namespace engine {
class RectTransform;
}

namespace platform::character {

class TouchJoystick : public engine::Behaviour {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 80.0f;                     // canvas units of knob travel for a full push
    float deadZone = 0.1f;                    // a push shorter than this fraction of radius reads 0
    engine::Ref<engine::RectTransform> knob;  // optional: the image that follows the finger

    engine::Vector2 value() const { return value_; }  // the axes as last written
    bool pressed() const { return finger_.active(); }

    void Update() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<TouchJoystick>& t);

private:
    void Write(engine::Vector2 v);

    TouchFinger finger_;
    engine::Vector2 value_{};
    bool warnedNoArea_ = false;
};

}  // namespace platform::character
