#pragma once
// StateMachineBehaviour: game code attached to a state or a state machine of an
// AnimatorController. It is part of the controller, shared by every Animator playing it, so it
// keeps no per-character state of its own — everything it needs arrives as arguments.
//
// Order around a transition from A to B (see Animator): when the blend begins, machines left are
// told OnStateMachineExit (innermost first), machines entered OnStateMachineEnter (outermost
// first), then B hears OnStateEnter; every frame of the blend both hear OnStateUpdate, A first;
// when the blend ends A hears OnStateExit. A jump with no blend (Play, a zero-length transition)
// runs A's OnStateExit before B's OnStateEnter. A behaviour on a machine also hears the state
// callbacks of every state inside it, after the state's own behaviours.

#include "engine/anim/animator_state_info.h"
#include "engine/core/object.h"

namespace engine {

class Animator;

class StateMachineBehaviour : public Object {
public:
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}
    virtual void OnStateMachineEnter(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
    virtual void OnStateMachineExit(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
};

}  // namespace engine
