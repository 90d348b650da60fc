/*
 * Walks the rider's whole object tree, disables the enabled behaviours whose type name is not in
 * the keep list, and remembers those so that Restore can enable them again.
 */
#include "platform/vehicles/stowed_rider.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace platform::vehicles {
namespace {

// Parent first, then each child's subtree in order. The child count is read afresh at every step,
// so VISIT must not add, remove or reorder children.
template <class Visit>
void EachObject(engine::GameObject& root, const Visit& visit) {
    visit(root);
    for (int i = 0; i < root.transform().childCount(); ++i)
        EachObject(root.transform().GetChild(i)->gameObject(), visit);
}

}  // namespace

void StowedRider::Stow(engine::GameObject& rider, const std::vector<std::string>& keep) {
    // A second Stow undoes the first before collecting. Without this, parts already switched off
    // would be passed over as disabled, and clearing the list would lose them for good.
    if (stowed_) Restore();
    switchedOff_.clear();
    EachObject(rider, [&](engine::GameObject& object) {
        for (const auto& component : object.components()) {
            engine::Behaviour* behaviour = component->AsBehaviour();
            if (!behaviour || !behaviour->enabled()) continue;
            const std::string name(behaviour->type().name());
            if (std::find(keep.begin(), keep.end(), name) != keep.end()) continue;
            switchedOff_.emplace_back(behaviour);
        }
    });
    // Collected first, switched off after: a behaviour's OnDisable may change the hierarchy.
    for (const auto& behaviour : switchedOff_)
        if (engine::Behaviour* b = behaviour.Get()) b->set_enabled(false);
    stowed_ = true;
}

void StowedRider::Restore() {
    for (const auto& behaviour : switchedOff_)
        if (engine::Behaviour* b = behaviour.Get()) b->set_enabled(true);
    switchedOff_.clear();
    stowed_ = false;
}

}  // namespace platform::vehicles
