#pragma once
// SealedSMB: a state behaviour whose engine callbacks are closed to further overriding, so that
// subclasses react only through the forms that also carry the controller being played. The engine
// calls the plain forms only; these pass straight through to the controller forms (with the
// animator's current controller), which stay empty until a subclass such as krSceneLinkedSMB
// turns them into its state phases. A callback arriving on an animator with no controller is
// dropped, as there is nothing to pass.

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "game/combat/animation/kr_state_machine_behaviour.h"

namespace game {

class SealedSMB : public krStateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) final;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) final;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) final;
    void OnStateMachineEnter(engine::Animator& animator, int stateMachinePathHash) final;
    void OnStateMachineExit(engine::Animator& animator, int stateMachinePathHash) final;

    virtual void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int,
                              const engine::AnimatorController&) {}
    virtual void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int,
                               const engine::AnimatorController&) {}
    virtual void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int,
                             const engine::AnimatorController&) {}
    virtual void OnStateMachineEnter(engine::Animator&, int, const engine::AnimatorController&) {}
    virtual void OnStateMachineExit(engine::Animator&, int, const engine::AnimatorController&) {}
};

}  // namespace game
