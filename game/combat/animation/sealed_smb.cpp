/*
 * Passes the engine's plain callbacks on to the overloads that take a controller, keeping no state
 * of its own.
 */
#include "game/combat/animation/sealed_smb.h"

namespace game {

void SealedSMB::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) {
    // The extra argument selects the virtual overload, so this is not recursion. The controller is
    // fetched on every call, so a replaced one is seen from the next callback.
    if (const auto& c = animator.runtimeAnimatorController()) OnStateEnter(animator, info, layer, *c);
}

void SealedSMB::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) {
    if (const auto& c = animator.runtimeAnimatorController()) OnStateUpdate(animator, info, layer, *c);
}

void SealedSMB::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) {
    if (const auto& c = animator.runtimeAnimatorController()) OnStateExit(animator, info, layer, *c);
}

void SealedSMB::OnStateMachineEnter(engine::Animator& animator, int stateMachinePathHash) {
    if (const auto& c = animator.runtimeAnimatorController()) OnStateMachineEnter(animator, stateMachinePathHash, *c);
}

void SealedSMB::OnStateMachineExit(engine::Animator& animator, int stateMachinePathHash) {
    if (const auto& c = animator.runtimeAnimatorController()) OnStateMachineExit(animator, stateMachinePathHash, *c);
}

}  // namespace game
