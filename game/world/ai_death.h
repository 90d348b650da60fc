#pragma once
// AIDeath: the death report of a civilian, police officer or gangster. The scene binds one of its
// three death operations to the character's death event; each raises the matching count on the
// registered AIManager and runs its escalation, hides `bodyMesh` 5 seconds later, and (civilians
// and gangsters) starts the despawner's timed removal of the body.
//
// Invariants: a character dies once. A second death report, of whichever kind, changes nothing,
// so a death event raised twice cannot push the wanted level two steps. With no manager
// registered the counts are not kept, but the body is still hidden and removed.
// Every frame the navigation agent on this object is switched on, so a character whose agent was
// turned off (a cutscene, a vehicle) walks again.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class AIDeath : public engine::Behaviour {
public:
    // Seconds from death until the body mesh is hidden.
    static constexpr float kHideBodyDelay = 5.0f;

    engine::Ref<engine::GameObject> bodyMesh;

    void Update() override;

    void OnAiDeath();
    void OnPoliceDeath();
    void OnGangsterDeath();
    void DisableCurrentAIPlayer();

    bool isDead() const { return dead_; }

    static void Reflect(engine::TypeBuilder<AIDeath>& t);

private:
    // False when this character already died.
    bool Die();
    void StartRemoval();

    bool dead_ = false;
};

}  // namespace game
