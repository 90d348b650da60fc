/*
 * Fills in the small parts these AI layers add to the platform's character templates and registers
 * the layers for reflection. Start caches the Ragdoll that IsRagdolled later consults, and the
 * getters expose the detection and obstacle settings to other code. The combat, melee, companion
 * and headtrack types register only their base.
 */
#include "engine/core/game_object.h"
#include "game/combat/ai/ai_chains.h"
#include "platform/character/chain_instantiation.h"

// The package classes below these layers, compiled here once (the chain header declares them extern).
#if NS_CHAINS_COMPILED_ONCE
template class platform::character::AIController<game::krAIMotor>;
template class platform::character::AICombatController<game::krControlAI>;
template class platform::character::AIMeleeController<game::krControlAICombat>;
#endif

namespace game {

void krControlAI::Start() {
    Base::Start();
    // Looked up once, after the base has started. A value assigned to the field earlier is
    // overwritten, and a Ragdoll added later is not picked up here.
    ragdoll = GetComponent<platform::character::Ragdoll>();
}

void krControlAI::SetUseNavMeshAgent(bool enable) { useNavMeshAgent = enable; }

int krControlAI::GetDetectionLayerMask() const { return detectionLayer; }

// Hands out a reference to the member, so callers see later changes and must not keep it beyond
// this object's life.
const std::vector<std::string>& krControlAI::GetDetectionTags() const { return detectionTags; }

int krControlAI::GetObstacleLayerMask() const { return obstacleLayer; }

bool krControlAI::IsRagdolled() const {
    // No Ragdoll counts as not ragdolled.
    platform::character::Ragdoll* r = ragdoll.Get();
    return r && r->isActive;
}

void krControlAI::Reflect(engine::TypeBuilder<krControlAI>& t) {
    t.Base<Base>()
        .Field("debugMode", &krControlAI::debugMode)
        .Field("ragdoll", &krControlAI::ragdoll)
        .Operation("SetUseNavMeshAgent", &krControlAI::SetUseNavMeshAgent)
        .Operation("GetDetectionLayerMask", &krControlAI::GetDetectionLayerMask)
        .Operation("GetDetectionTags", &krControlAI::GetDetectionTags)
        .Operation("GetObstacleLayerMask", &krControlAI::GetObstacleLayerMask)
        .Operation("IsRagdolled", &krControlAI::IsRagdolled);
}

void krControlAICombat::Reflect(engine::TypeBuilder<krControlAICombat>& t) {
    t.Base<platform::character::AICombatController<krControlAI>>();
}

void krControlAIMelee::Reflect(engine::TypeBuilder<krControlAIMelee>& t) {
    t.Base<platform::character::AIMeleeController<krControlAICombat>>();
}

void krAICompanion::Reflect(engine::TypeBuilder<krAICompanion>& t) { t.Base<platform::character::AICompanion>(); }

void krAIHeadtrack::Reflect(engine::TypeBuilder<krAIHeadtrack>& t) { t.Base<platform::character::AIHeadtrack>(); }

}  // namespace game
