/*
 * Switches distant objects off to spare their work, using a list gathered once in Start and
 * compared with this object's position in every Update.
 */
#include "game/world/enable_distance_base_ai.h"

#include "engine/core/transform.h"

namespace game {

void EnableDistanceBaseAI::Start() {
    // Entries filled in through the reflected field are dropped; the tag alone decides the set.
    taggedObjects.clear();
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(targetTag))
        taggedObjects.emplace_back(object);
    for (const auto& object : taggedObjects) object->SetActive(false);
}

void EnableDistanceBaseAI::Update() {
    const engine::Vector3 anchor = transform().position();
    for (const auto& ref : taggedObjects) {
        engine::GameObject* object = ref.Get();
        if (!object) continue;
        // The distance is measured for inactive objects too, which is how they come back.
        object->SetActive(engine::Vector3::Distance(object->transform().position(), anchor) <= activationDistance);
    }
}

void EnableDistanceBaseAI::Reflect(engine::TypeBuilder<EnableDistanceBaseAI>& t) {
    t.Base<engine::Behaviour>()
        .Field("targetTag", &EnableDistanceBaseAI::targetTag)
        .Field("activationDistance", &EnableDistanceBaseAI::activationDistance)
        .Field("taggedObjects", &EnableDistanceBaseAI::taggedObjects);
}

}  // namespace game
