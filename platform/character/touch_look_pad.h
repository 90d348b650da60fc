#pragma once
// TouchLookPad: the area (the right half of the screen in the standard layout) where dragging a
// finger turns the camera. Each frame the finger's movement, in canvas units times `sensitivity`,
// is written to the VirtualInput axes "CameraX" / "CameraY" (up positive); a resting or lifted
// finger writes 0, so the view stops the moment the finger does. Values are clamped to [-1, 1]
// like every virtual axis; the camera's sensitivity turns them into degrees.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"
#include "platform/character/touch_controls.h"

namespace platform::character {

// A fresh pad's sensitivity; the player's stick-look speed scales it.
inline constexpr float kDefaultTouchLookSensitivity = 0.05f;

class TouchLookPad : public engine::Behaviour {
public:
    std::string horizontalAxis = "CameraX";
    std::string verticalAxis = "CameraY";
    float sensitivity = kDefaultTouchLookSensitivity;  // axis units per canvas unit dragged in one frame
    bool invertY = false;

    engine::Vector2 value() const { return value_; }
    bool pressed() const { return finger_.active(); }

    void Update() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<TouchLookPad>& t);

private:
    void Write(engine::Vector2 v);

    TouchFinger finger_;
    engine::Vector2 value_{};
    bool warnedNoArea_ = false;
};

}  // namespace platform::character
