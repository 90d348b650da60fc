/*
 * Publishes the animator parameter hashes through reflection, each behind a getter that returns
 * the header's compile-time constant.
 */
#include "game/combat/player/kr_animator_parameters.h"

namespace game {

void krAnimatorParameters::Reflect(engine::TypeBuilder<krAnimatorParameters>& t) {
    // These strings are reflection names only; changing one leaves the hash as it is.
    t.Static("AnimationSpeed", [] { return AnimationSpeed; })
        .Static("HorizontalInput", [] { return HorizontalInput; })
        .Static("VerticalInput", [] { return VerticalInput; })
        .Static("MoveSet_ID", [] { return MoveSet_ID; })
        .Static("HorizontalVelocity", [] { return HorizontalVelocity; })
        .Static("IgnoreFalling", [] { return IgnoreFalling; })
        .Static("IgnoreGravity", [] { return IgnoreGravity; })
        .Static("FlipAnimation", [] { return FlipAnimation; });
}

}  // namespace game
