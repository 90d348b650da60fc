#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/behaviour.h"
#include "game/combat/animation/kr_scene_linked_smb.h"
#include "smb_fixture.h"

namespace game::testing {
namespace {

class Fighter : public engine::Behaviour {};
class Pilot : public engine::Behaviour {};

// Writes every phase it hears, the controller form with a "+c" so the order of the pair shows.
class Recorder : public krSceneLinkedSMB<Fighter> {
public:
    std::vector<std::string> heard;
    engine::Animator* started = nullptr;
    int starts = 0;

    void OnStart(engine::Animator& animator) override { started = &animator, ++starts; }
#define NS_RECORD_STATE(Phase)                                                                                       \
    void OnSL##Phase(engine::Animator&, const engine::AnimatorStateInfo&, int) override { heard.push_back(#Phase); } \
    void OnSL##Phase(engine::Animator&, const engine::AnimatorStateInfo&, int, const engine::AnimatorController&)    \
        override {                                                                                                   \
        heard.push_back(#Phase "+c");                                                                                \
    }
    NS_RECORD_STATE(StateEnter)
    NS_RECORD_STATE(TransitionToStateUpdate)
    NS_RECORD_STATE(StatePostEnter)
    NS_RECORD_STATE(StateNoTransitionUpdate)
    NS_RECORD_STATE(StatePreExit)
    NS_RECORD_STATE(TransitionFromStateUpdate)
    NS_RECORD_STATE(StateExit)
#undef NS_RECORD_STATE
    void OnSLStateMachineEnter(engine::Animator&, int) override { heard.push_back("StateMachineEnter"); }
    void OnSLStateMachineEnter(engine::Animator&, int, const engine::AnimatorController&) override {
        heard.push_back("StateMachineEnter+c");
    }
    void OnSLStateMachineExit(engine::Animator&, int) override { heard.push_back("StateMachineExit"); }
    void OnSLStateMachineExit(engine::Animator&, int, const engine::AnimatorController&) override {
        heard.push_back("StateMachineExit+c");
    }

    // The phases with runs of the same one folded, after checking each plain form came just
    // before its controller form.
    std::vector<std::string> Phases() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < heard.size(); i += 2) {
            EXPECT_LT(i + 1, heard.size());
            if (i + 1 < heard.size()) {
                EXPECT_EQ(heard[i + 1], heard[i] + "+c") << "at " << i;
            }
            if (out.empty() || out.back() != heard[i]) out.push_back(heard[i]);
        }
        return out;
    }
};

class PilotRecorder : public krSceneLinkedSMB<Pilot> {};

// Idle -> Combat.Attack when Attack is set, Attack -> Idle when it is cleared; 0.1 s blends.
class SceneLinkedTest : public SmbTest {
protected:
    SceneLinkedTest() {
        controller->AddBool("Attack");
        engine::AnimatorStateMachine& root = *controller->AddLayer("Base Layer").stateMachine;
        engine::AnimatorState& idle = root.AddState("Idle");
        engine::AnimatorStateMachine& combat = root.AddStateMachine("Combat");
        engine::AnimatorState& attack = combat.AddState("Attack");
        idle.AddTransition(attack).AddCondition(engine::AnimatorConditionMode::If, 0, "Attack").duration = 0.1f;
        attack.AddTransition(idle).AddCondition(engine::AnimatorConditionMode::IfNot, 0, "Attack").duration = 0.1f;
        onAttack = attack.AddStateMachineBehaviour<Recorder>();
        onCombat = combat.AddStateMachineBehaviour<Recorder>();
        onIdle = idle.AddStateMachineBehaviour<Recorder>();
        pilot = idle.AddStateMachineBehaviour<PilotRecorder>();
        animator->set_runtimeAnimatorController(controller);
        fighter = hero->AddComponent<Fighter>();
    }

    // Into Attack and out again, with time to settle at each end.
    void Visit() {
        runtime->RunFrames(5);
        animator->SetBool("Attack", true);
        runtime->RunFrames(30);
        animator->SetBool("Attack", false);
        runtime->RunFrames(30);
    }

    std::shared_ptr<engine::AnimatorController> controller = std::make_shared<engine::AnimatorController>();
    std::shared_ptr<Recorder> onAttack, onCombat, onIdle;
    std::shared_ptr<PilotRecorder> pilot;
    Fighter* fighter = nullptr;
};

TEST_F(SceneLinkedTest, InitializeLinksAndStartsEveryBehaviourOfItsTypeOnce) {
    krSceneLinkedSMB<Fighter>::Initialize(*animator, fighter);
    for (const auto& r : {onAttack, onCombat, onIdle}) {
        EXPECT_EQ(r->behaviour, fighter);
        EXPECT_EQ(r->started, animator);
        EXPECT_EQ(r->starts, 1);
    }
    EXPECT_FALSE(pilot->behaviour);  // linked to another kind of component

    // Attached twice, still started once.
    controller->layers[0].stateMachine->FindState("Idle")->behaviours.push_back(onAttack);
    animator->set_runtimeAnimatorController(controller);
    krSceneLinkedSMB<Fighter>::Initialize(*animator, fighter);
    EXPECT_EQ(onAttack->starts, 2);
    EXPECT_FALSE(Logged("relinked"));

    // A second character on the same controller takes the behaviours over, and says so.
    engine::GameObject* other = engine::GameObject::Create("Rival");
    other->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller);
    Fighter* rival = other->AddComponent<Fighter>();
    krSceneLinkedSMB<Fighter>::Initialize(*other->GetComponent<engine::Animator>(), rival);
    EXPECT_EQ(onIdle->behaviour, rival);
    EXPECT_TRUE(Logged("relinked"));

    engine::Destroy(rival);
    runtime->Tick();
    EXPECT_FALSE(onIdle->behaviour);  // reads empty once the component is gone
}

TEST_F(SceneLinkedTest, AStateEnteredAndLeftThroughBlendsReportsEveryPhaseInOrder) {
    Visit();
    const std::vector<std::string> expected = {
        "StateEnter",   "TransitionToStateUpdate",   "StatePostEnter", "StateNoTransitionUpdate",
        "StatePreExit", "TransitionFromStateUpdate", "StateExit"};
    EXPECT_EQ(onAttack->Phases(), expected);
    EXPECT_FALSE(onAttack->isLastFrame);
    EXPECT_TRUE(onAttack->isFirstFrame);  // until the next entry

    // The machine's behaviour hears its own entry before the state's, its exit as the blend out begins.
    const std::vector<std::string> machine = onCombat->Phases();
    ASSERT_GE(machine.size(), 3u);
    EXPECT_EQ(machine.front(), "StateMachineEnter");
    EXPECT_EQ(machine[1], "StateEnter");
    EXPECT_EQ(machine.back(), "StateExit");
    EXPECT_EQ(std::count(machine.begin(), machine.end(), "StateMachineExit"), 1);
}

TEST_F(SceneLinkedTest, AStateStartedWithoutABlendGoesStraightToPostEnter) {
    Visit();
    // Idle is the default state: entered with no blend, then left for Attack and entered again.
    const std::vector<std::string> expected = {
        "StateEnter", "StatePostEnter", "StateNoTransitionUpdate", "StatePreExit",   "TransitionFromStateUpdate",
        "StateExit",  "StateEnter",     "TransitionToStateUpdate", "StatePostEnter", "StateNoTransitionUpdate"};
    EXPECT_EQ(onIdle->Phases(), expected);
}

TEST_F(SceneLinkedTest, NothingUpdatesWhileTheObjectIsInactive) {
    runtime->RunFrames(3);
    const std::size_t before = onIdle->heard.size();
    hero->SetActive(false);
    runtime->RunFrames(5);
    engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    onIdle->OnStateUpdate(*animator, info, 0);  // even when called directly
    EXPECT_EQ(onIdle->heard.size(), before);
}

}  // namespace
}  // namespace game::testing
