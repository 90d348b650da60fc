#pragma once
// GetBehaviours: every state behaviour of a type on the controller an animator plays, found on
// the states and state machines of every layer (layer order, then depth first, a machine's own
// behaviours before its states'). Each behaviour appears once even when it is attached twice.
// Behaviours belong to the controller, so animators sharing a controller share the answer.

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/state_machine_behaviour.h"

namespace game {

std::vector<std::shared_ptr<engine::StateMachineBehaviour>> AllBehaviours(const engine::Animator& animator);

template <class T>
std::vector<std::shared_ptr<T>> GetBehaviours(const engine::Animator& animator) {
    std::vector<std::shared_ptr<T>> found;
    for (auto& b : AllBehaviours(animator))
        if (auto t = std::dynamic_pointer_cast<T>(b)) found.push_back(std::move(t));
    return found;
}

}  // namespace game
