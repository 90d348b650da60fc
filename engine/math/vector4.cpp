/*
 * Defines the Vector4 operations that need a square root: length, normalising, which divides by
 * that length, and distance.
 */
#include "engine/math/vector4.h"

#include <cmath>

namespace engine {

float Vector4::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector4 Vector4::normalized() const {
    const float length = magnitude();
    return length > kEpsilon ? *this / length : zero();
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }

}  // namespace engine
