/*
 * Computes the Vector2 results that need a root, an arctangent or several steps. Lengths come from
 * magnitude(), and MoveTowards and ClampMagnitude scale by them. SmoothDamp builds on
 * ClampMagnitude and keeps its motion in the caller's currentVelocity, so the same variable has to
 * be passed back on every step.
 */
#include "engine/math/vector2.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
    const float length = magnitude();
    return length > kEpsilon ? *this / length : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float distance = toTarget.magnitude();
    // The zero test matters when maxDistanceDelta is negative, where the first test fails and the
    // division below would be 0 / 0. From (0, 0) to (3, 4), a delta of 2 gives (1.2, 1.6).
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    const float sqr = vector.sqrMagnitude();
    if (sqr <= maxLength * maxLength) return vector;
    return vector * (maxLength / std::sqrt(sqr));
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    // atan2 of cross and dot stays accurate for nearly parallel vectors, where acos of the dot
    // loses most of its digits; doubles keep the products exact.
    const double cross = static_cast<double>(from.x) * to.y - static_cast<double>(from.y) * to.x;
    const double dot = static_cast<double>(from.x) * to.x + static_cast<double>(from.y) * to.y;
    // With a zero vector dot can be negative zero, for which atan2 would give 180 degrees.
    if (cross == 0.0 && dot == 0.0) return 0.0f;
    return static_cast<float>(std::fabs(std::atan2(cross, dot)) * (180.0 / 3.14159265358979323846));
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The cross product supplies the turn direction that Angle drops: (1, 0) to (0, 1) gives 1,
    // counter-clockwise.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): x = 0.1 gives about 0.9049.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector2 originalTarget = target;
    const Vector2 change = ClampMagnitude(current - target, std::max(0.0f, maxSpeed) * smoothTime);
    target = current - change;

    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;

    // A positive dot means output lies beyond the real target, so it snaps there and drops the
    // velocity that would carry it past.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero();
    }
    return output;
}

}  // namespace engine
