/*
 * Scalar helpers built on one another. The angle functions reduce to DeltaAngle, which rests on
 * Repeat, then pass an unwrapped target to the linear versions. Integer conversions round in float
 * first and share one saturating cast. Nothing is stored here: the spring speed of SmoothDamp
 * lives in the caller's velocity, which must be carried from step to step.
 */
#include "engine/math/mathf.h"

namespace engine {

namespace {

int SaturatingToInt(float integral) {
    if (std::isnan(integral)) return 0;
    // 2^31 is exact in float; anything at or past it does not fit.
    constexpr float kLimit = 2147483648.0f;
    if (integral >= kLimit) return std::numeric_limits<int>::max();
    // Strictly less, because -2^31 itself fits. Casting a float outside the int range is
    // undefined, so both limits are tested first.
    if (integral < -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(integral);
}

}  // namespace

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach, target is returned as given; otherwise the result may leave [0, 360): from 350
    // towards 10 by 15 gives 365.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap, accurate-enough stand-in for exp(-x) over the range frame steps produce.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    // Chasing a point at most maxSpeed * smoothTime away caps the spring's speed at maxSpeed.
    const float maxChange = Max(0.0f, maxSpeed) * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Positive only when output lies beyond the target as seen from current: from 0 to 10, an
    // output of 10.5 gives 10 * 0.5. Zeroing velocity stops the spring swinging back.
    if ((originalTarget - current) * (output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // floor makes negatives wrap upwards: -1 with length 360 gives 359. The clamp absorbs rounding
    // in the division.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 Repeat gives 340, which becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

bool Mathf::Approximately(float a, float b) {
    // The Epsilon term keeps the strict comparison true when both values are zero.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float f) {
    if (!std::isfinite(f)) return f;
    const float lower = std::floor(f);
    // Exact: f and its floor share an exponent range, so the fraction loses nothing.
    const float fraction = f - lower;
    if (fraction < 0.5f) return lower;
    if (fraction > 0.5f) return lower + 1.0f;
    // An exact half goes to the even neighbour: -1.5 has lower -2, which is kept, while -2.5 has
    // lower -3 and goes up to -2.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int Mathf::RoundToInt(float f) { return SaturatingToInt(Round(f)); }
int Mathf::FloorToInt(float f) { return SaturatingToInt(std::floor(f)); }
int Mathf::CeilToInt(float f) { return SaturatingToInt(std::ceil(f)); }

int Mathf::NextPowerOfTwo(int value) {
    // Past 2^30 the next doubling would overflow int, so the loop never starts.
    if (value <= 0 || value > (1 << 30)) return 0;
    int power = 1;
    while (power < value) power <<= 1;
    return power;
}

}  // namespace engine
