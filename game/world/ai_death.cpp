/*
 * Turns one character's death into its consequences for the scene. Each of the three death
 * operations passes through Die first, so the manager, the delayed hiding and the removal run only
 * for the first report. What follows depends on the kind: the count is raised before the manager's
 * condition is asked, and the body is then hidden through a delayed call by name.
 */
#include "game/world/ai_death.h"

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/world/ai_manager.h"
#include "game/world/destroy_object.h"

namespace game {

void AIDeath::Update() {
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) agent->set_enabled(true);
}

// Claims the death: true for the first caller, false afterwards. dead_ is not cleared here, so a
// character used again would stay dead to all three operations.
bool AIDeath::Die() {
    if (dead_) return false;
    dead_ = true;
    return true;
}

void AIDeath::StartRemoval() {
    auto* despawner = GetComponent<DestroyObject>();
    // The despawner may sit higher up than this component, so the parents are searched when this
    // object has none.
    if (!despawner) despawner = gameObject().GetComponentInParent<DestroyObject>();
    if (!despawner) {
        engine::Debug::LogWarning("AIDeath: '" + gameObject().name() + "' has no DestroyObject; the body stays");
        return;
    }
    despawner->DestroyThis();
}

void AIDeath::OnAiDeath() {
    if (!Die()) return;
    if (AIManager* manager = AIManager::instance.Get()) {
        // Raised before the call, since the condition compares the new total with exact values.
        ++manager->countAIDeath;
        manager->CivillianAIKillCondition();
    }
    Invoke("DisableCurrentAIPlayer", kHideBodyDelay);
    StartRemoval();
}

void AIDeath::OnPoliceDeath() {
    if (!Die()) return;
    if (AIManager* manager = AIManager::instance.Get()) {
        ++manager->countPoliceDeath;
        manager->PoliceAIKillCondition();
    }
    Invoke("DisableCurrentAIPlayer", kHideBodyDelay);
}

void AIDeath::OnGangsterDeath() {
    if (!Die()) return;
    if (AIManager* manager = AIManager::instance.Get()) manager->SpawnGangsterGroup();
    Invoke("DisableCurrentAIPlayer", kHideBodyDelay);
    StartRemoval();
}

void AIDeath::DisableCurrentAIPlayer() {
    if (engine::GameObject* body = bodyMesh.Get()) body->SetActive(false);
}

void AIDeath::Reflect(engine::TypeBuilder<AIDeath>& t) {
    t.Base<engine::Behaviour>()
        .Field("bodyMesh", &AIDeath::bodyMesh)
        .Property("isDead", [](AIDeath& d) { return d.isDead(); })
        .Operation("OnAiDeath", &AIDeath::OnAiDeath)
        .Operation("OnPoliceDeath", &AIDeath::OnPoliceDeath)
        .Operation("OnGangsterDeath", &AIDeath::OnGangsterDeath)
        .Operation("DisableCurrentAIPlayer", &AIDeath::DisableCurrentAIPlayer);
}

}  // namespace game
