#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/player/kr_animator_parameters.h"
#include "game/combat/player/player_chains.h"
#include "platform/character/chain_instantiation.h"

// The package class below this layer, compiled here once (the chain header declares it extern).
#if NS_CHAINS_COMPILED_ONCE
template class platform::character::ThirdPersonController<game::krThirdPersonAnimator>;
#endif

namespace game {

void krThirdPersonController::SetIgnoreFalling(bool value) {
    ignoreFalling = value;
    if (engine::Animator* a = animator.Get()) a->SetBool(krAnimatorParameters::IgnoreFalling, value);
}

// While gravity is locked (a ledge hang, a scripted float) the body must neither fall nor keep
// drifting, and the falling animation must not start.
void krThirdPersonController::SetLockGravity(bool value) {
    lockGravity = value;
    if (engine::Rigidbody* body = _rigidbody) {
        body->set_useGravity(!value);
        if (value) body->set_velocity(engine::Vector3::zero());
    }
    SetIgnoreFalling(value);
}

void krThirdPersonController::EnableGravity() { SetLockGravity(false); }
void krThirdPersonController::DisableGravity() { SetLockGravity(true); }

void krThirdPersonController::Reflect(engine::TypeBuilder<krThirdPersonController>& t) {
    t.Base<platform::character::ThirdPersonController<krThirdPersonAnimator>>()
        .Field("ignoreFalling", &krThirdPersonController::ignoreFalling)
        .Field("lockGravity", &krThirdPersonController::lockGravity)
        .Property("IgnoreFalling", [](krThirdPersonController& c) { return c.IgnoreFalling(); })
        .Property("LockGravity", [](krThirdPersonController& c) { return c.LockGravity(); })
        .Operation("SetIgnoreFalling", &krThirdPersonController::SetIgnoreFalling)
        .Operation("SetLockGravity", &krThirdPersonController::SetLockGravity)
        .Operation("EnableGravity", &krThirdPersonController::EnableGravity)
        .Operation("DisableGravity", &krThirdPersonController::DisableGravity);
}

}  // namespace game
