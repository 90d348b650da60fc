#include <typeinfo>

#include "engine/core/transform.h"
#include "game/combat/player/player_chains.h"
#include "platform/character/chain_instantiation.h"

// The package class below this layer, compiled here once (the chain header declares it extern).
#if NS_CHAINS_COMPILED_ONCE
template class platform::character::LadderActionListener<game::krGenericAction>;
#endif

namespace game {

void krLadderAction::EnterLadderInput() {
    if (!targetLadder) return;
    if (controller_ && (controller_->InCustomAction() || controller_->IsDead())) return;
    if (useOnlyOnGrounded && controller_ &&
        (controller_->IsJumping() || !controller_->IsGrounded() || controller_->IsRolling()))
        return;
    if (!enterInput.GetButtonDown()) return;
    if (isEnteringLadder || isUsingLadder || targetLadder->AutoAction()) return;
    TriggerEnterLadder();
}

// A ladder whose entry point is not fixed is met at the height the character stands at, so the
// entry is matched to a character on a step or a slope instead of snapping to the ladder's foot.
void krLadderAction::TriggerEnterLadder() {
    Base::TriggerEnterLadder();
    if (!ladderAction || typeid(*ladderAction) != typeid(krTriggerLadderAction)) return;
    auto& ladder = static_cast<krTriggerLadderAction&>(*ladderAction);
    engine::Transform* point = ladder.matchTarget.Get();
    if (ladder.isStaticEnterMatchTarget || !point) return;
    const engine::Vector3 p = point->position();
    point->set_position({p.x, transform().position().y + ladder.enterMatchTargetYOffset, p.z});
}

void krLadderAction::Reflect(engine::TypeBuilder<krLadderAction>& t) {
    t.Base<Base>()
        .Field("useOnlyOnGrounded", &krLadderAction::useOnlyOnGrounded)
        .Operation("EnterLadderInput", &krLadderAction::EnterLadderInput);
}

void krTriggerLadderAction::Reflect(engine::TypeBuilder<krTriggerLadderAction>& t) {
    t.Base<platform::character::TriggerLadderAction<engine::Behaviour>>()
        .Field("isStaticEnterMatchTarget", &krTriggerLadderAction::isStaticEnterMatchTarget)
        .Field("enterMatchTargetYOffset", &krTriggerLadderAction::enterMatchTargetYOffset);
}

}  // namespace game
