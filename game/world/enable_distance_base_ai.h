#pragma once
// EnableDistanceBaseAI: keeps a tagged set of scene objects active only while they are within
// `activationDistance` of this component's object. When first updated it collects every active
// object tagged `targetTag` and switches them all off; from then on, every frame, each one is
// active exactly when its distance is at most the radius (on the radius counts as inside).
//
// Invariants: the set is fixed at the first update; objects tagged later are not managed, and
// managed objects that were destroyed are skipped.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class EnableDistanceBaseAI : public engine::Behaviour {
public:
    std::string targetTag;
    float activationDistance = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> taggedObjects;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<EnableDistanceBaseAI>& t);
};

}  // namespace game
