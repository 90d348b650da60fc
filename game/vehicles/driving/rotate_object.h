#pragma once
// RotateObject: turns its object (a car on the garage turntable, a model on a menu) by a horizontal
// touch drag. Rotate is bound to the drag event: with touch 0 moving, the object turns about the
// world's up axis by rotationSpeed degrees per pixel of horizontal movement, applied in world space.
// Touches that began, rest or ended turn nothing.

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"

namespace game {

class RotateObject : public engine::Behaviour {
public:
    engine::Touch touch{};
    engine::Vector2 touchPosition{};
    float rotationY = 0.0f;
    float rotationSpeed = 2.0f;

    void Rotate();

    static void Reflect(engine::TypeBuilder<RotateObject>& t);
};

}  // namespace game
