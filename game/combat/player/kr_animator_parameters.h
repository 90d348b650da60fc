#pragma once
// krAnimatorParameters: the animator parameter hashes the combat layer writes, from the engine's
// string-to-hash function. The hash is a compile-time function, so every character (and every
// run) shares the same ids and nothing waits for static initialisation order.

#include "engine/anim/animator_hash.h"
#include "engine/core/reflection.h"

namespace game {

struct krAnimatorParameters {
    static constexpr int AnimationSpeed = engine::AnimatorHash("AnimationSpeed");
    static constexpr int HorizontalInput = engine::AnimatorHash("HorizontalInput");
    static constexpr int VerticalInput = engine::AnimatorHash("VerticalInput");
    static constexpr int MoveSet_ID = engine::AnimatorHash("MoveSet_ID");
    static constexpr int HorizontalVelocity = engine::AnimatorHash("HorizontalVelocity");
    static constexpr int IgnoreFalling = engine::AnimatorHash("IgnoreFalling");
    static constexpr int IgnoreGravity = engine::AnimatorHash("IgnoreGravity");
    static constexpr int FlipAnimation = engine::AnimatorHash("FlipAnimation");

    // Each hash as a static field of the same name.
    static void Reflect(engine::TypeBuilder<krAnimatorParameters>& t);
};

}  // namespace game
