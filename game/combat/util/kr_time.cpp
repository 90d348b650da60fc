/*
 * Answers time queries from engine::Time, choosing between its scaled and real-time values, and
 * changes the time scale along with the physics step. The delta and time getters ask
 * IsUnscaledTime() on every call, so a changed flag or scale counts at the next read, while the
 * setters write the engine's values directly. SetMotionTimeScale() and ResetMotionTimeScale() work
 * as a pair: the first multiplies the present step, the second divides it by the present scale.
 */
#include "game/combat/util/kr_time.h"

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/combat/util/hox_math.h"

namespace game {

using engine::Time;

bool krTime::IsUnscaledTime() { return Time::timeScale != 1.0f && UseUnscaledTime; }

float krTime::timeScale() { return Time::timeScale; }

void krTime::set_timeScale(float value) { Time::timeScale = value; }

float krTime::deltaTime() { return IsUnscaledTime() ? Time::unscaledDeltaTime : Time::deltaTime; }

// In unscaled mode this gives the same value as deltaTime(), with no smoothed counterpart.
float krTime::smoothDeltaTime() { return IsUnscaledTime() ? Time::unscaledDeltaTime : Time::smoothDeltaTime; }

float krTime::fixedDeltaTime() { return IsUnscaledTime() ? Time::fixedUnscaledDeltaTime : Time::fixedDeltaTime; }

void krTime::set_fixedDeltaTime(float value) { Time::fixedDeltaTime = value; }

double krTime::time() { return IsUnscaledTime() ? Time::unscaledTime : Time::time; }

// Both operations scale the engine's own step. Reading the facade's fixedDeltaTime here instead
// would, with UseUnscaledTime set, scale the unscaled step on the way in and divide it on the way
// out, and the step would not come back.
void krTime::SetMotionTimeScale(float newTimeScale) {
    // NaN < 0 is false, so the sign test alone would let NaN through.
    if (!std::isfinite(newTimeScale) || newTimeScale < 0) {
        engine::Debug::LogError("krTime.SetMotionTimeScale: time scale " + std::to_string(newTimeScale) +
                                " is not a number >= 0; the time scale is left at " + std::to_string(Time::timeScale));
        return;
    }
    Time::timeScale = newTimeScale;
    // A step of 0.02 at scale 0.5 becomes 0.01, and the reset gets 0.01 / 0.5 = 0.02 back.
    if (newTimeScale > 0) Time::fixedDeltaTime = Time::fixedDeltaTime * newTimeScale;
}

void krTime::ResetMotionTimeScale() {
    // The division must come before the scale is overwritten with 1, because the old scale is the
    // divisor; a scale of 0 cannot be divided by.
    if (Time::timeScale > 0 && std::isfinite(Time::timeScale))
        Time::fixedDeltaTime = Time::fixedDeltaTime / Time::timeScale;
    Time::timeScale = 1.0f;
}

float krTime::GetNormalizedTime(const engine::Animator& animator, int layer, int round) {
    if (layer < 0 || layer >= animator.layerCount()) return 0;
    const engine::AnimatorStateInfo info = animator.IsInTransition(layer) ? animator.GetNextAnimatorStateInfo(layer)
                                                                          : animator.GetCurrentAnimatorStateInfo(layer);
    const float t = info.normalizedTime;
    if (!std::isfinite(t)) return 0;
    // Taking off the floor leaves the part within one loop: 2.75 gives 0.75. Rounding comes last
    // and can reach 1, as 0.996 does at 2 decimals.
    return HOXMath::Round(t - std::floor(t), round);
}

void krTime::Reflect(engine::TypeBuilder<krTime>& t) {
    t.Static("UseUnscaledTime", [] { return UseUnscaledTime; })
        .Static("IsUnscaledTime", [] { return IsUnscaledTime(); })
        .Static("timeScale", [] { return timeScale(); })
        .Static("deltaTime", [] { return deltaTime(); })
        .Static("smoothDeltaTime", [] { return smoothDeltaTime(); })
        .Static("fixedDeltaTime", [] { return fixedDeltaTime(); })
        .Static("time", [] { return static_cast<float>(time()); })
        .StaticOperation("SetMotionTimeScale", &krTime::SetMotionTimeScale)
        .StaticOperation("ResetMotionTimeScale", &krTime::ResetMotionTimeScale)
        .StaticOperation("GetNormalizedTime", &krTime::GetNormalizedTime);
}

}  // namespace game
