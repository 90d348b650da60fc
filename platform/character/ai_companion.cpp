/*
 * Passes the leader and follow distance on to the AI controller of the same object, and only when
 * one of them differs from the pair last passed on.
 */
#include "platform/character/ai_companion.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "platform/character/ai_controller_interface.h"

namespace platform::character {

void AICompanion::Start() {
    controller_ = gameObject().GetComponent<IAIController>();
    if (!controller_) {
        engine::Debug::LogWarning("AICompanion on '" + gameObject().name() + "' has no AI controller to lead");
        return;
    }
    // Before the controller's first look round, which would otherwise find the leader a target.
    Update();
}

void AICompanion::Update() {
    if (!controller_ || controller_->IsDead()) return;
    engine::Transform* now = leader.Get();
    // SetFollowTarget restarts the controller's default state, so repeating it every frame would
    // keep replanning the way. The initial appliedDistance_ of -1 lets the default distance of 3
    // through on the first call.
    if (now == applied_ && followDistance == appliedDistance_) return;
    applied_ = now;
    appliedDistance_ = followDistance;
    controller_->SetFollowTarget(now, followDistance);
}

void AICompanion::Reflect(engine::TypeBuilder<AICompanion>& t) {
    t.Base<engine::Behaviour>()
        .Field("leader", &AICompanion::leader)
        .Field("followDistance", &AICompanion::followDistance);
}

}  // namespace platform::character
