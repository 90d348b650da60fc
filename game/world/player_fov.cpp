/*
 * Gathers the tagged groups once at the start, then decides each frame which of them are active by
 * measuring their colliders' boxes against a sphere around this object. Start must run first,
 * since Update only visits the groups it collected.
 */
#include "game/world/player_fov.h"

#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace game {

void PlayerFOV::Start() {
    // Entries already in the list are dropped in favour of what the tag search finds.
    aiGroupObjects.clear();
    for (engine::GameObject* group : engine::GameObject::FindGameObjectsWithTag(targetTag))
        aiGroupObjects.emplace_back(group);
    for (const auto& group : aiGroupObjects) group->SetActive(false);
}

bool PlayerFOV::Detects(const engine::GameObject& group) const {
    if (!group.CompareTag(targetTag)) return false;
    const engine::Vector3 centre = transform().position();
    const float reach = detectionRadius * detectionRadius;
    // Read in place: the pass runs every frame and a list of the colliders would be made each time.
    for (const auto& component : group.components()) {
        const auto* collider = dynamic_cast<const engine::Collider*>(component.get());
        // The distance runs to the nearest point of the box, not its centre. With a radius of 20,
        // a squared distance of exactly 400 still counts.
        if (collider && !collider->destroyPending() && collider->enabled() &&
            collider->bounds().SqrDistance(centre) <= reach)
            return true;
    }
    return false;
}

void PlayerFOV::Update() {
    // The state is written every frame, so a group switched on or off elsewhere is overruled at
    // the next pass. Groups that no longer exist are skipped.
    for (const auto& ref : aiGroupObjects)
        if (engine::GameObject* group = ref.Get()) group->SetActive(Detects(*group));
}

void PlayerFOV::Reflect(engine::TypeBuilder<PlayerFOV>& t) {
    t.Base<engine::Behaviour>()
        .Field("targetTag", &PlayerFOV::targetTag)
        .Field("detectionRadius", &PlayerFOV::detectionRadius)
        .Field("aiGroupObjects", &PlayerFOV::aiGroupObjects);
}

}  // namespace game
