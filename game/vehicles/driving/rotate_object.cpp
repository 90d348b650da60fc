/*
 * Turns the object by the first touch's latest horizontal drag, one step per Rotate call.
 */
#include "game/vehicles/driving/rotate_object.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"

namespace game {

void RotateObject::Rotate() {
    if (engine::Input::touchCount() < 1) return;
    touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Moved) return;
    const float turn = rotationSpeed * touch.deltaPosition.x;
    // A NaN or infinite turn is dropped here, before it can reach rotationY or spoil the rotation.
    if (!std::isfinite(turn)) return;
    // Holds the last step in degrees, not a running total: 15 pixels at speed 2 store 30.
    rotationY = turn;
    engine::Transform& self = transform();
    self.set_rotation(engine::Quaternion::AngleAxis(rotationY, engine::Vector3::up()) * self.rotation());
}

void RotateObject::Reflect(engine::TypeBuilder<RotateObject>& t) {
    t.Base<engine::Behaviour>()
        .Field("touchPosition", &RotateObject::touchPosition)
        .Field("rotationY", &RotateObject::rotationY)
        .Field("rotationSpeed", &RotateObject::rotationSpeed)
        .Property("touchPhase", [](RotateObject& r) { return static_cast<int>(r.touch.phase); })
        .Operation("Rotate", &RotateObject::Rotate);
}

}  // namespace game
