#pragma once
// Quaternion: a rotation, stored as (x, y, z, w) with w the scalar part.
// Rotations are expected to be unit length; operations that build one return it normalised, and
// Normalize repairs drift. a * b applies b first, then a. Euler angles are degrees, applied about
// Z, then X, then Y (roll, pitch, yaw), so Euler(0, 90, 0) turns forward into right. == compares
// the four numbers exactly: q and -q are the same rotation but not equal; use Angle for that.

#include "engine/math/vector3.h"

namespace engine {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // Rotation by z degrees about Z, then x about X, then y about Y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // The Euler angles that Euler() turns back into this rotation, each in [0, 360). At straight
    // up/down pitch the roll is folded into the yaw and reported as 0.
    Vector3 eulerAngles() const;

    // angle degrees about axis (any length); identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // The inverse of AngleAxis: angle in [0, 360], axis unit length (right for the identity).
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // The rotation whose forward is forward and whose up leans towards up. A zero forward gives
    // the identity; an up parallel to forward gives the shortest turn from the world forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // The shortest rotation taking from's direction onto to's; identity when either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static Quaternion Inverse(const Quaternion& rotation);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees between two rotations, [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation the short way round; Slerp clamps t to [0,1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation the short way round: cheaper, uneven speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta, landing on to exactly.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // Unit length, or the identity for a (near) zero quaternion.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }

    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates v about the origin; q is taken to be unit length.
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

}  // namespace engine
