/*
 * Builds the controller as a tree and answers lookups on it. Each layer gets a root machine,
 * machines own states and nested machines, and states own their outgoing transitions. The Add*
 * calls append an element and return a reference to it, so callers fill in the remaining fields
 * through that reference. FindState and EntryState walk the tree depth first and signal a miss
 * with null.
 */
#include "engine/anim/animator_controller.h"

namespace engine {

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, float threshold,
                                                               std::string parameter) {
    // The braces follow the member order of AnimatorCondition (mode, parameter, threshold), not
    // the argument order; the hash keeps its initial 0.
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
}

AnimatorStateTransition& AnimatorState::AddTransition(AnimatorState& destination) {
    transitions.push_back(std::make_unique<AnimatorStateTransition>());
    // Only one of the two destination pointers is set by each overload. It is a plain, non-owning
    // pointer, so the destination must outlive this transition.
    transitions.back()->destinationState = &destination;
    return *transitions.back();
}

AnimatorStateTransition& AnimatorState::AddTransition(AnimatorStateMachine& destination) {
    transitions.push_back(std::make_unique<AnimatorStateTransition>());
    transitions.back()->destinationStateMachine = &destination;
    return *transitions.back();
}

AnimatorState& AnimatorStateMachine::AddState(std::string stateName) {
    states.push_back(std::make_unique<AnimatorState>());
    states.back()->name = std::move(stateName);
    // Only a null default is replaced, so a default assigned earlier survives later additions.
    // States added to a nested machine leave this machine's default untouched.
    if (!defaultState) defaultState = states.back().get();
    return *states.back();
}

AnimatorStateMachine& AnimatorStateMachine::AddStateMachine(std::string machineName) {
    stateMachines.push_back(std::make_unique<AnimatorStateMachine>());
    stateMachines.back()->name = std::move(machineName);
    return *stateMachines.back();
}

AnimatorStateTransition& AnimatorStateMachine::AddAnyStateTransition(AnimatorState& destination) {
    anyStateTransitions.push_back(std::make_unique<AnimatorStateTransition>());
    anyStateTransitions.back()->destinationState = &destination;
    return *anyStateTransitions.back();
}

AnimatorState* AnimatorStateMachine::FindState(std::string_view path) const {
    for (const auto& s : states)
        if (s && s->name == path) return s.get();
    // Direct states win over nested ones. For "Locomotion.Run" a machine named "Locomotion" (10
    // characters) matches the prefix, the dot sits at index 10, and the search goes on inside it
    // with "Run". The size test also keeps path[n.size()] in bounds and rejects "Locomotion." with
    // nothing after the dot. A miss inside one machine moves on to the next, so siblings sharing a
    // name are all tried.
    for (const auto& m : stateMachines) {
        if (!m) continue;
        const std::string& n = m->name;
        if (path.size() > n.size() + 1 && path.substr(0, n.size()) == n && path[n.size()] == '.')
            if (AnimatorState* found = m->FindState(path.substr(n.size() + 1))) return found;
    }
    return nullptr;
}

AnimatorState* AnimatorStateMachine::EntryState() const {
    if (defaultState) return defaultState;
    for (const auto& m : stateMachines)
        if (AnimatorState* s = m ? m->EntryState() : nullptr) return s;
    return nullptr;
}

AnimatorControllerParameter& AnimatorController::AddParameter(std::string paramName,
                                                              AnimatorControllerParameterType type) {
    parameters.push_back({});
    parameters.back().name = std::move(paramName);
    parameters.back().type = type;
    return parameters.back();
}

void AnimatorController::AddFloat(std::string paramName, float defaultValue) {
    AddParameter(std::move(paramName), AnimatorControllerParameterType::Float).defaultFloat = defaultValue;
}

void AnimatorController::AddInt(std::string paramName, int defaultValue) {
    AddParameter(std::move(paramName), AnimatorControllerParameterType::Int).defaultInt = defaultValue;
}

void AnimatorController::AddBool(std::string paramName, bool defaultValue) {
    AddParameter(std::move(paramName), AnimatorControllerParameterType::Bool).defaultBool = defaultValue;
}

void AnimatorController::AddTrigger(std::string paramName) {
    AddParameter(std::move(paramName), AnimatorControllerParameterType::Trigger);
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName) {
    layers.emplace_back();
    AnimatorControllerLayer& layer = layers.back();
    layer.name = std::move(layerName);
    layer.stateMachine = std::make_unique<AnimatorStateMachine>();
    // Copied from layer.name because layerName has already been moved from.
    layer.stateMachine->name = layer.name;
    return layer;
}

const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view paramName) const {
    for (const auto& p : parameters)
        if (p.name == paramName) return &p;
    return nullptr;
}

}  // namespace engine
