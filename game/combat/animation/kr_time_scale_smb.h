#pragma once
// krTimeScaleSMB: sets the game's global time scale when its state is entered, at a moment of
// each loop of the state, or when the state is left (slow motion on a finishing blow, normal speed
// again afterwards). The moment fires once per loop (see LoopMoment); entering the state rearms
// it. A target that is negative or not a number is refused with an error line and the time scale
// is left as it was.

#include "engine/anim/animator.h"
#include "game/combat/animation/kr_state_machine_behaviour.h"
#include "game/combat/animation/loop_moment.h"

namespace game {

class krTimeScaleSMB : public krStateMachineBehaviour {
public:
    enum class TriggerType { EnterState = 0, NormalizedTime = 1, ExitState = 2 };

    TriggerType triggerType = TriggerType::EnterState;
    float normalizedTime = 0.5f;  // within the state's current loop, for NormalizedTime
    float targetTimeScale = 1;
    bool hasTriggered = false;  // the moment has fired for the current loop

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;

    void SetTimeScale();

private:
    LoopMoment moment_;
};

}  // namespace game
