/*
 * Turns a listener and a source position into a gain and a pan, and a pan into two channel gains.
 * Neither function keeps state.
 */
#include "engine/audio/spatial_audio.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

SpatialMix Spatialize(const Vector3& listener, const Vector3& listenerRight, const Vector3& source,
                      SpatialRange range) {
    if (!Finite(listener) || !Finite(source)) return {0.0f, 0.0f};
    // The comparisons are negated so that NaN fails them too. Both limits are then replaced
    // together.
    if (!(range.minDistance > 0.0f) || !std::isfinite(range.minDistance) || !(range.maxDistance > range.minDistance) ||
        !std::isfinite(range.maxDistance))
        range = SpatialRange{};
    const Vector3 offset = source - listener;
    const float distance = offset.magnitude();
    SpatialMix mix;
    if (distance >= range.maxDistance) return {0.0f, 0.0f};
    if (distance > range.minDistance) {
        // With the default range at distance 31, taper is 29 / 58 = 0.5 and gain is 2 / 31 * 0.5,
        // about 0.03.
        const float taper = (range.maxDistance - distance) / (range.maxDistance - range.minDistance);
        mix.gain = range.minDistance / distance * taper;
    }
    const float rightLength = Finite(listenerRight) ? listenerRight.magnitude() : 0.0f;
    // A source at the listener, or a zero right vector, stays centred; this also avoids dividing
    // by zero.
    if (distance > 1e-3f && rightLength > 1e-6f) {
        const float side = Vector3::Dot(offset, listenerRight) / (distance * rightLength);
        mix.pan = std::clamp(side, -1.0f, 1.0f) * kMaxPan;
    }
    return mix;
}

void PanGains(float pan, float& left, float& right) {
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // Angle 0..pi/2 across the field; sqrt(2) lifts the centre of the constant-power pair to 1.
    const float angle = (p + 1.0f) * 0.785398163f;
    // Pan 0.8 gives left about 0.22, while right would be about 1.40 and is clamped to 1.
    left = std::clamp(1.41421356f * std::cos(angle), 0.0f, 1.0f);
    right = std::clamp(1.41421356f * std::sin(angle), 0.0f, 1.0f);
}

}  // namespace engine
