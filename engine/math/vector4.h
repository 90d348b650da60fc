/*
 * Provides four-component float arithmetic that is constexpr wherever no square root is needed;
 * magnitude, normalized and Distance are declared here and defined in the source file. The binary
 * operators build new values, the compound ones assign such a result back, and Lerp clamps before
 * handing over to LerpUnclamped. w counts like the other components in lengths, dot products and
 * comparisons.
 */
#pragma once
// Vector4: four floats, chiefly homogeneous coordinates for Matrix4x4 and packed shader values.
// Plain aggregate; == compares exactly.

namespace engine {

struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    // normalized divides only by a length above this, so a vector of length 0.000005 becomes zero.
    static constexpr float kEpsilon = 1e-5f;

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    // 0..2 are x..z, anything else is w, so a bad index never reads outside the vector.
    constexpr float& operator[](int index) { return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w)); }
    // Returns a copy, so a const vector cannot be changed through its index.
    constexpr float operator[](int index) const { return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w)); }

    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Unit length, or zero for vectors too short to have a reliable direction.
    Vector4 normalized() const;

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b);
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        // Holds t to 0..1, so 1.5 acts as 1 and -2 as 0; a NaN fails both tests and passes
        // through.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return LerpUnclamped(a, b, t);
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        // With a.x = 2, b.x = 6 and t = 0.25, x is 3; t = 1.5 goes past b to 8.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }

    // The sum is complete before it is assigned, so adding a vector to itself works.
    constexpr Vector4& operator+=(const Vector4& o) {
        *this = *this + o;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) {
        *this = *this - o;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        *this = *this * s;
        return *this;
    }
    constexpr Vector4& operator/=(float s) {
        *this = *this / s;
        return *this;
    }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator*(float s, const Vector4& a) { return a * s; }
    friend constexpr Vector4 operator/(const Vector4& a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

}  // namespace engine
