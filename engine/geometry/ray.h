#pragma once
// Ray: an origin and a unit direction (a zero direction stays zero), as cameras hand out for
// picking and aiming.

#include "engine/math/vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;

    Ray() = default;
    Ray(const Vector3& from, const Vector3& towards) : origin(from), direction(towards.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
