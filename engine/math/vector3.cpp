/*
 * Computes the Vector3 lengths, angles, projections and motion steps that are not inline in the
 * header. Angles use double intermediates, and SignedAngle adds only a sign to Angle's result.
 * ProjectOnPlane is what Project leaves over. SmoothDamp advances a spring one step at a time,
 * with its state between calls held in the caller's currentVelocity.
 */
#include "engine/math/vector3.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    return length > kEpsilon ? *this / length : zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float distance = toTarget.magnitude();
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    const float sqr = vector.sqrMagnitude();
    // A zero vector always returns here, so the division below never sees a zero length.
    if (sqr <= maxLength * maxLength) return vector;
    return vector * (maxLength / std::sqrt(sqr));
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // atan2(|cross|, dot) keeps its precision for nearly parallel vectors, where acos of the
    // dot product cannot resolve angles below a few hundredths of a degree in float.
    const double ax = from.x, ay = from.y, az = from.z;
    const double bx = to.x, by = to.y, bz = to.z;
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    const double cross = std::sqrt(cx * cx + cy * cy + cz * cz);
    const double dot = ax * bx + ay * by + az * bz;
    if (cross == 0.0 && dot == 0.0) return 0.0f;
    // cross is a length and so never negative, which keeps atan2 within 0 to 180 degrees without
    // an absolute value.
    return static_cast<float>(std::atan2(cross, dot) * (180.0 / 3.14159265358979323846));
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // axis decides the sign alone; the size stays the full angle between the vectors, not the
    // angle seen along axis.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    const float sqr = onNormal.sqrMagnitude();
    if (sqr < 1e-15f) return zero();
    // Dividing by the squared length cancels onNormal's length both in the dot and in the vector
    // being scaled: (3, 4, 0) onto (2, 0, 0) is 6 / 4 * 2, giving (3, 0, 0).
    return onNormal * (Dot(vector, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    // For a near-zero planeNormal Project gives zero, so vector comes back unchanged.
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Written as a negation so that a NaN deltaTime also returns here, with currentVelocity
    // untouched.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap, accurate-enough stand-in for exp(-x) over the range frame steps produce.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector3 originalTarget = target;
    // Chasing a point at most maxSpeed * smoothTime away caps the spring's speed at maxSpeed.
    const Vector3 change = ClampMagnitude(current - target, std::max(0.0f, maxSpeed) * smoothTime);
    // Moves the working target to the capped distance. With maxSpeed 5 and smoothTime 0.2, a
    // target 10 away is chased as if it were 1 away.
    target = current - change;

    // Must be computed before currentVelocity is overwritten, since both the new velocity and the
    // new position derive from the old one.
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;

    // Tested against originalTarget, because the working target may have been pulled closer by the
    // speed cap.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero();
    }
    return output;
}

}  // namespace engine
