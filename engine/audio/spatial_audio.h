#pragma once
// Where a sound is heard from: the gain and stereo pan of a source at some point, as heard by a
// listener at another point facing some way. Gain is 1 up to minDistance, then falls off as
// minDistance / distance (the inverse-distance law of a point source in the open) and is tapered
// linearly to exactly 0 at maxDistance, so a sound walking out of range fades instead of stopping
// with a step. Pan is the sideways share of the direction to the source, scaled so that a sound
// straight to one side still reaches the far ear a little, as it does with a head in the way.
//
// Bad input (not finite, or a range that is not minDistance > 0 and maxDistance > minDistance)
// never makes noise louder: the range falls back to the defaults and a non-finite point is silent.

#include "engine/math/vector3.h"

namespace engine {

struct SpatialMix {
    float gain = 1.0f;
    float pan = 0.0f;
};

struct SpatialRange {
    static constexpr float kDefaultMin = 2.0f;
    static constexpr float kDefaultMax = 60.0f;
    float minDistance = kDefaultMin;
    float maxDistance = kDefaultMax;
};

// How far a sound straight to one side is panned (1 would silence the far ear).
inline constexpr float kMaxPan = 0.8f;

// LISTENERRIGHT is the listener's right-hand direction (need not be unit length).
SpatialMix Spatialize(const Vector3& listener, const Vector3& listenerRight, const Vector3& source, SpatialRange range);

// The left and right channel gains for PAN: 1 and 1 in the middle, then the far channel follows a
// constant-power curve down while the near one stays at 1, so centred sounds (music, the interface)
// keep their level and a panned one never gets louder than it would be centred.
void PanGains(float pan, float& left, float& right);

}  // namespace engine
