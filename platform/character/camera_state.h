#pragma once
// ThirdPersonCameraState: one named framing of the third-person camera — how far behind and how
// high over the character it sits, which shoulder it leans over, how wide it sees and how far the
// player may tilt it. The camera blends every number of one state into the next, so a state is
// plain data and BlendCameraStates is its only arithmetic.
//
// Invariants the camera relies on (and repairs with Sanitized when a state is hand-edited):
// minDistance <= maxDistance, yMinLimit <= yMaxLimit, fov within 1..179, smooth >= 0.

#include <cstddef>
#include <iterator>
#include <string>
#include <utility>

#include "engine/math/vector3.h"

namespace platform::character {

struct ThirdPersonCameraState {
    std::string Name;
    // Distance behind the pivot in metres; -1 means "use defaultDistance" (the usual case, so
    // zooming can move between minDistance and maxDistance around it).
    float forward = -1.0f;
    float right = 0.35f;  // shoulder offset, metres to the side; mirrored on the left shoulder
    float up = 0.0f;      // extra lift of the pivot above `height`, in the camera's own up
    float defaultDistance = 2.5f;
    float maxDistance = 3.0f;  // furthest zoom
    float minDistance = 0.5f;  // nearest zoom, and the nearest a wall pulls the camera in to
    float height = 1.6f;       // pivot height above the character's feet
    // How quickly the camera blends into this state: rate per second of an exponential ease;
    // 0 switches at once.
    float smooth = 10.0f;
    // Seconds the pivot lags behind a moving character; 0 follows rigidly.
    float smoothDamp = 0.0f;
    float xMouseSensitivity = 3.0f;  // degrees of yaw per unit of look input
    float yMouseSensitivity = 3.0f;  // degrees of pitch per unit of look input
    float yMinLimit = -40.0f;        // pitch limits, degrees; negative looks up
    float yMaxLimit = 80.0f;
    float fov = 60.0f;  // vertical field of view, degrees
    bool useZoom = false;
    // Extra rotation (degrees, pitch / yaw / roll) on top of the orbit: a tilted climb view.
    engine::Vector3 rotationOffSet{};
    // How far the camera rises (metres) when a wall pulls it all the way in, so it looks over the
    // character's head instead of into the back of it.
    float cullingHeight = 0.2f;
    // Gap kept between the lens and whatever pulled it in, metres.
    float cullingMinDist = 0.1f;
    // How quickly the camera eases back out once a wall that pulled it in is gone: rate per
    // second of an exponential ease; 0 jumps back at once. Pulling in never waits.
    float wallReturnSmooth = 4.0f;

    // The distance behind the pivot this state asks for before zoom and walls.
    float Distance() const { return forward >= 0.0f ? forward : defaultDistance; }
};

namespace camera_state_detail {
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline bool Finite(float v) { return v == v && v - v == 0.0f; }
inline bool Near(float a, float b, float e) { return (a > b ? a - b : b - a) <= e; }
}  // namespace camera_state_detail

// The state a fraction T (0..1) of the way from A to B: every number blended, the flags and the
// name taken from B. A -1 `forward` is resolved to the distance it stands for before blending, so
// a blend never passes through the sentinel.
inline ThirdPersonCameraState BlendCameraStates(const ThirdPersonCameraState& a, const ThirdPersonCameraState& b,
                                                float t) {
    using camera_state_detail::Lerp;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    ThirdPersonCameraState r = b;
    r.forward = (a.forward < 0.0f && b.forward < 0.0f) ? -1.0f : Lerp(a.Distance(), b.Distance(), t);
    r.right = Lerp(a.right, b.right, t);
    r.up = Lerp(a.up, b.up, t);
    r.defaultDistance = Lerp(a.defaultDistance, b.defaultDistance, t);
    r.maxDistance = Lerp(a.maxDistance, b.maxDistance, t);
    r.minDistance = Lerp(a.minDistance, b.minDistance, t);
    r.height = Lerp(a.height, b.height, t);
    r.smooth = Lerp(a.smooth, b.smooth, t);
    r.smoothDamp = Lerp(a.smoothDamp, b.smoothDamp, t);
    r.xMouseSensitivity = Lerp(a.xMouseSensitivity, b.xMouseSensitivity, t);
    r.yMouseSensitivity = Lerp(a.yMouseSensitivity, b.yMouseSensitivity, t);
    r.yMinLimit = Lerp(a.yMinLimit, b.yMinLimit, t);
    r.yMaxLimit = Lerp(a.yMaxLimit, b.yMaxLimit, t);
    r.fov = Lerp(a.fov, b.fov, t);
    r.rotationOffSet = engine::Vector3::Lerp(a.rotationOffSet, b.rotationOffSet, t);
    r.cullingHeight = Lerp(a.cullingHeight, b.cullingHeight, t);
    r.cullingMinDist = Lerp(a.cullingMinDist, b.cullingMinDist, t);
    r.wallReturnSmooth = Lerp(a.wallReturnSmooth, b.wallReturnSmooth, t);
    return r;
}

// Whether every number of A is within EPSILON of B's (what "the blend has arrived" means).
inline bool CameraStatesClose(const ThirdPersonCameraState& a, const ThirdPersonCameraState& b, float epsilon) {
    using camera_state_detail::Near;
    const float fields[][2] = {{a.Distance(), b.Distance()},
                               {a.right, b.right},
                               {a.up, b.up},
                               {a.defaultDistance, b.defaultDistance},
                               {a.maxDistance, b.maxDistance},
                               {a.minDistance, b.minDistance},
                               {a.height, b.height},
                               {a.smooth, b.smooth},
                               {a.smoothDamp, b.smoothDamp},
                               {a.xMouseSensitivity, b.xMouseSensitivity},
                               {a.yMouseSensitivity, b.yMouseSensitivity},
                               {a.yMinLimit, b.yMinLimit},
                               {a.yMaxLimit, b.yMaxLimit},
                               {a.fov, b.fov},
                               {a.rotationOffSet.x, b.rotationOffSet.x},
                               {a.rotationOffSet.y, b.rotationOffSet.y},
                               {a.rotationOffSet.z, b.rotationOffSet.z},
                               {a.cullingHeight, b.cullingHeight},
                               {a.cullingMinDist, b.cullingMinDist},
                               {a.wallReturnSmooth, b.wallReturnSmooth}};
    for (const auto& f : fields)
        if (!Near(f[0], f[1], epsilon)) return false;
    return true;
}

// STATE with its invariants restored: non-finite numbers back to the defaults, swapped limits
// put in order, the field of view clamped, negative smoothing read as "at once".
inline ThirdPersonCameraState Sanitized(ThirdPersonCameraState s) {
    using camera_state_detail::Finite;
    const ThirdPersonCameraState d;
    float* fields[] = {&s.forward,
                       &s.right,
                       &s.up,
                       &s.defaultDistance,
                       &s.maxDistance,
                       &s.minDistance,
                       &s.height,
                       &s.smooth,
                       &s.smoothDamp,
                       &s.xMouseSensitivity,
                       &s.yMouseSensitivity,
                       &s.yMinLimit,
                       &s.yMaxLimit,
                       &s.fov,
                       &s.rotationOffSet.x,
                       &s.rotationOffSet.y,
                       &s.rotationOffSet.z,
                       &s.cullingHeight,
                       &s.cullingMinDist,
                       &s.wallReturnSmooth};
    const float defaults[] = {d.forward,
                              d.right,
                              d.up,
                              d.defaultDistance,
                              d.maxDistance,
                              d.minDistance,
                              d.height,
                              d.smooth,
                              d.smoothDamp,
                              d.xMouseSensitivity,
                              d.yMouseSensitivity,
                              d.yMinLimit,
                              d.yMaxLimit,
                              d.fov,
                              0.0f,
                              0.0f,
                              0.0f,
                              d.cullingHeight,
                              d.cullingMinDist,
                              d.wallReturnSmooth};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        if (!Finite(*fields[i])) *fields[i] = defaults[i];
    if (s.minDistance < 0.0f) s.minDistance = 0.0f;
    if (s.minDistance > s.maxDistance) std::swap(s.minDistance, s.maxDistance);
    if (s.yMinLimit > s.yMaxLimit) std::swap(s.yMinLimit, s.yMaxLimit);
    s.fov = s.fov < 1.0f ? 1.0f : (s.fov > 179.0f ? 179.0f : s.fov);
    if (s.smooth < 0.0f) s.smooth = 0.0f;
    if (s.smoothDamp < 0.0f) s.smoothDamp = 0.0f;
    if (s.cullingMinDist < 0.0f) s.cullingMinDist = 0.0f;
    if (s.wallReturnSmooth < 0.0f) s.wallReturnSmooth = 0.0f;
    return s;
}

}  // namespace platform::character
