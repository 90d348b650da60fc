/*
 * Flattens a controller's layers and nested state machines into one list. A single seen set serves
 * the whole walk, so a behaviour shared between layers keeps only its first place.
 */
#include "game/combat/animation/animator_behaviours.h"

#include <unordered_set>

#include "engine/anim/animator_controller.h"

namespace game {
namespace {

using Behaviours = std::vector<std::shared_ptr<engine::StateMachineBehaviour>>;

void Collect(const engine::AnimatorStateMachine& machine, Behaviours& out,
             std::unordered_set<const engine::StateMachineBehaviour*>& seen) {
    auto add = [&](const std::shared_ptr<engine::StateMachineBehaviour>& b) {
        // Null entries are dropped, and insert reports false for a pointer already met, so A, B, A
        // gives A, B.
        if (b && seen.insert(b.get()).second) out.push_back(b);
    };
    for (const auto& b : machine.behaviours) add(b);
    for (const auto& state : machine.states)
        for (const auto& b : state->behaviours) add(b);
    // Children are dereferenced unchecked, so a nested machine must not be null.
    for (const auto& child : machine.stateMachines) Collect(*child, out, seen);
}

}  // namespace

Behaviours AllBehaviours(const engine::Animator& animator) {
    Behaviours found;
    const auto& controller = animator.runtimeAnimatorController();
    if (!controller) return found;
    std::unordered_set<const engine::StateMachineBehaviour*> seen;
    for (const engine::AnimatorControllerLayer& layer : controller->layers)
        if (layer.stateMachine) Collect(*layer.stateMachine, found, seen);
    return found;
}

}  // namespace game
