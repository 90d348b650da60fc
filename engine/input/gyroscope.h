#pragma once
// Gyroscope: the device's orientation sensor. Desktops have none, so attitude stays the identity
// and rotationRate zero unless a scenario sets them; attitude is always a unit quaternion.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

struct Gyroscope {
    bool enabled = false;
    Quaternion attitude = Quaternion::identity();
    Vector3 rotationRate{};  // radians per second about each axis
};

}  // namespace engine
