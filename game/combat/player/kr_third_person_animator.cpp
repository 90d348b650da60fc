#include "engine/anim/animator.h"
#include "game/combat/player/player_chains.h"
#include "platform/character/chain_instantiation.h"

// The package class below this layer, compiled here once (the chain header declares it extern).
#if NS_CHAINS_COMPILED_ONCE
template class platform::character::ThirdPersonAnimator<game::krThirdPersonMotor>;
#endif

namespace game {

// Re-enabling a character (a pooled one, or the player after a cutscene) must not replay the
// package's enable set-up, which resets the animator mid-state; only the state listener is
// restored, because disabling removed it.
void krThirdPersonAnimator::OnEnable() {
    if (animatorStateInfos && animatorStateInfos->animator) animatorStateInfos->RegisterListener();
}

void krThirdPersonAnimator::ResetInputAnimatorParameters() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    a->SetBool("IsSprinting", false);
    a->SetBool("IsSliding", false);
    a->SetBool("IsCrouching", false);
    a->SetBool("IsGrounded", true);
    a->SetFloat("GroundDistance", 0.0f);
    a->SetFloat("InputHorizontal", 0.0f);
    a->SetFloat("InputVertical", 0.0f);
    a->SetFloat("InputMagnitude", 0.0f);
}

void krThirdPersonAnimator::DeadAnimation() {
    if (isDead) Base::DeadAnimation();
}

void krThirdPersonAnimator::Reflect(engine::TypeBuilder<krThirdPersonAnimator>& t) {
    t.Base<Base>()
        .Operation("ResetInputAnimatorParameters", &krThirdPersonAnimator::ResetInputAnimatorParameters)
        .Operation("DeadAnimation", &krThirdPersonAnimator::DeadAnimation);
}

}  // namespace game
