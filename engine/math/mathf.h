#pragma once
// Mathf: the scalar helpers game code reaches for (clamping, interpolation, angles, smoothing,
// rounding). Angles are in degrees unless a name says otherwise; the trigonometric wrappers take
// radians. Every function is total: bad arguments (zero lengths, zero time steps, out-of-range
// conversions) give a defined, documented result instead of NaN or undefined behaviour.

#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, as the component engine defines it: a guard against exact
    // zero, not a tolerance. Use Approximately for tolerant comparisons.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value sits between a and b, clamped to [0,1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Moves at most maxDelta towards target and lands on it exactly; a negative maxDelta moves away.
    static float MoveTowards(float current, float target, float maxDelta);
    // As MoveTowards, but along the shorter way round the circle.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Hermite ease between from and to; t is clamped to [0,1].
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // Critically damped spring towards target: reaches it in about smoothTime, never faster than
    // maxSpeed, never past it. velocity is the caller's state between frames. A deltaTime <= 0
    // leaves everything as it is. Frames long against smoothTime travel below maxSpeed (at most
    // maxSpeed * smoothTime per step), so a hitch slows a chase rather than teleporting it.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                 float deltaTime);

    // Wraps t into [0, length]; 0 when length is not positive.
    static float Repeat(float t, float length);
    // Bounces t between 0 and length.
    static float PingPong(float t, float length);
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Lerp that goes the shorter way round; t is clamped to [0,1].
    static float LerpAngle(float a, float b, float t);
    // True when a and b differ by less than a millionth of the larger, or are both near zero.
    static bool Approximately(float a, float b);

    // 1 for zero and positive values (including -0), -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float f) { return std::fabs(f); }
    static constexpr int Abs(int value) {
        return value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                        : (value < 0 ? -value : value);
    }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }

    // Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4). Does not
    // depend on the floating-point environment's rounding mode.
    static float Round(float f);
    // The *ToInt conversions saturate at the int range and give 0 for NaN.
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);

    // True for 1, 2, 4, ...; false for zero and negative values.
    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // The smallest power of two >= value; 0 for value <= 0 and for values past 2^30, whose answer
    // an int cannot hold.
    static int NextPowerOfTwo(int value);
};

}  // namespace engine
