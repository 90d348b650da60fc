#pragma once
// AnimatorController: the asset that says how a character animates — its parameters, its layers,
// and per layer a state machine of states joined by transitions. Built in code; one controller is
// shared by every Animator that plays it (each keeps its own parameter values and times).
//
// Invariants: states, machines and transitions are owned by their parent and never move in
// memory once added, so references returned by the Add* calls stay valid for the controller's
// life. Names are not checked for uniqueness; lookups take the first match in insertion order.
// A state's full path is "<layer>.<machine>...<state>", the layer's root machine going by the
// layer's name. An Animator reads the structure when the controller is assigned, so edits made
// afterwards take effect when it is assigned again.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;  // also the starting value of a trigger
};

// Greater / Less / Equals / NotEqual compare a Float or Int parameter with the threshold (Equals
// and NotEqual only make sense for Int); If / IfNot test a Bool or Trigger.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
    mutable int parameterHash = 0;  // AnimatorHash(parameter), filled on first use
};

class AnimatorState;
class AnimatorStateMachine;

// A transition fires when every condition holds and, with hasExitTime, the source state has
// reached exitTime (below 1: that fraction of every loop; 1 or more: that many loops, and from
// then on). A transition with neither conditions nor an exit time never fires. It blends for
// duration — seconds, or a fraction of the source state's length without hasFixedDuration — and
// starts the destination at offset (normalised). Triggers among its conditions are consumed when
// it fires. A blend in progress is not interrupted.
class AnimatorStateTransition {
public:
    std::string name;
    AnimatorState* destinationState = nullptr;
    AnimatorStateMachine* destinationStateMachine = nullptr;  // enters its default state
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.75f;
    float duration = 0.25f;
    bool hasFixedDuration = true;
    float offset = 0;
    bool canTransitionToSelf = true;  // any-state transitions only

    // The component engine's argument order: mode, threshold, parameter.
    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter);
};

class AnimatorState {
public:
    std::string name;
    std::string tag;
    float length = 1;  // seconds of one loop at speed 1
    bool loop = true;
    float speed = 1;
    std::string speedParameter;  // a Float parameter multiplying speed; "" for none
    // Root motion at speed 1, in the character's own frame: metres and yaw degrees per second.
    Vector3 rootMotion;
    float rootRotation = 0;
    // The procedural pose this state plays ("walk", "aim"); "" uses the state's name in lower case.
    std::string pose;

    std::vector<std::unique_ptr<AnimatorStateTransition>> transitions;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;

    AnimatorStateTransition& AddTransition(AnimatorState& destination);
    AnimatorStateTransition& AddTransition(AnimatorStateMachine& destination);
    template <class T>
    std::shared_ptr<T> AddStateMachineBehaviour();
};

class AnimatorStateMachine {
public:
    std::string name;
    std::vector<std::unique_ptr<AnimatorState>> states;
    std::vector<std::unique_ptr<AnimatorStateMachine>> stateMachines;
    AnimatorState* defaultState = nullptr;  // the first state added unless set
    // Any-state transitions are checked before the current state's own, from whichever machine
    // of the layer they are added to.
    std::vector<std::unique_ptr<AnimatorStateTransition>> anyStateTransitions;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;

    AnimatorState& AddState(std::string name);
    AnimatorStateMachine& AddStateMachine(std::string name);
    AnimatorStateTransition& AddAnyStateTransition(AnimatorState& destination);
    template <class T>
    std::shared_ptr<T> AddStateMachineBehaviour();
    // A direct state or a descendant by "Machine.State" path; null when absent.
    AnimatorState* FindState(std::string_view path) const;
    // The state entering this machine leads to: its default, else its first machine's, else null.
    AnimatorState* EntryState() const;
};

// Override replaces the layers below by the layer's weight; Additive adds its pose on top.
enum class AnimatorLayerBlendingMode { Override, Additive };

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1;  // the base layer always plays at 1
    AnimatorLayerBlendingMode blendingMode = AnimatorLayerBlendingMode::Override;
    bool iKPass = false;  // OnAnimatorIK(layer) is called for this layer
    // Bones the layer poses; empty for the whole body.
    std::vector<int> boneMask;
    std::unique_ptr<AnimatorStateMachine> stateMachine;
};

class AnimatorController final : public Object {
public:
    // Deques, so a reference from AddParameter or AddLayer survives adding more.
    std::deque<AnimatorControllerParameter> parameters;
    std::deque<AnimatorControllerLayer> layers;

    AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
    void AddFloat(std::string name, float defaultValue = 0);
    void AddInt(std::string name, int defaultValue = 0);
    void AddBool(std::string name, bool defaultValue = false);
    void AddTrigger(std::string name);
    // A layer with a root machine of the same name. The first layer added is the base layer.
    AnimatorControllerLayer& AddLayer(std::string name);
    const AnimatorControllerParameter* FindParameter(std::string_view name) const;
};

template <class T>
std::shared_ptr<T> AnimatorState::AddStateMachineBehaviour() {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
    auto b = std::make_shared<T>();
    behaviours.push_back(b);
    return b;
}

template <class T>
std::shared_ptr<T> AnimatorStateMachine::AddStateMachineBehaviour() {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
    auto b = std::make_shared<T>();
    behaviours.push_back(b);
    return b;
}

}  // namespace engine
