#pragma once
// krTime: the time the combat layer reads. With UseUnscaledTime set, while the game runs slowed or
// sped up (time scale not exactly 1) the facade answers real time instead, so menus, cameras and
// effects opted in keep their pace during slow motion. At time scale 1 both answers are the same
// and the scaled one is given.
//
// SetMotionTimeScale / ResetMotionTimeScale change the time scale and the physics step together
// so physics keeps pace with slow motion; a Set followed by a Reset restores the step exactly as
// far as float arithmetic allows. A time scale of 0 (a pause) leaves the step alone, as physics
// does not run then, so the pair is safe around a pause too.

#include "engine/core/reflection.h"

namespace engine {
class Animator;
}

namespace game {

struct krTime {
    static inline bool UseUnscaledTime = false;

    static bool IsUnscaledTime();

    static float timeScale();
    static void set_timeScale(float value);

    static float deltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static void set_fixedDeltaTime(float value);
    static double time();

    // NEWTIMESCALE must be a finite number >= 0; anything else is refused with an error line.
    static void SetMotionTimeScale(float newTimeScale);
    static void ResetMotionTimeScale();

    // The progress through the current loop (0..1) of LAYER's state, the incoming one while a
    // blend runs, rounded to ROUND decimals with halves to even. 0 for a layer that does not exist.
    static float GetNormalizedTime(const engine::Animator& animator, int layer, int round);

    static void Reflect(engine::TypeBuilder<krTime>& t);
};

}  // namespace game
