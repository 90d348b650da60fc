#pragma once
// PlayerFOV: keeps a set of tagged enemy groups switched off unless they are inside a detection
// sphere of `detectionRadius` around this object. When first updated it collects every active
// object tagged `targetTag` into `aiGroupObjects` and switches them all off; every frame after,
// each group is active exactly when one of the colliders on the group's own object, carrying
// `targetTag`, reaches into the sphere.
//
// Invariants: groups come back when they come within the radius. The physics world does not hold
// the colliders of inactive objects, so every group, active or not, is judged by its colliders'
// world boxes against the sphere, one rule for both states, which keeps a group on the boundary
// from flickering. A group without such a collider stays off.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class PlayerFOV : public engine::Behaviour {
public:
    std::string targetTag;
    float detectionRadius = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> aiGroupObjects;

    void Start() override;
    void Update() override;

    // Whether GROUP would be switched on by the detection pass now.
    bool Detects(const engine::GameObject& group) const;

    static void Reflect(engine::TypeBuilder<PlayerFOV>& t);
};

}  // namespace game
