/*
 * Plays the fixture's locomotion controller and checks the state machine's timing and bookkeeping:
 * conditions, exit times, triggers, explicit Play and CrossFade, layer weights, callbacks, name
 * hashes and warnings. Parameter changes and play requests are made between frames and take effect
 * in the next Tick. Many expectations are frame counts at 60 frames a second, with a first frame
 * that takes no time. A change to how the runtime or the animator counts the frame in which
 * something starts will therefore show up here first.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "anim_fixture.h"

namespace engine::testing {
namespace {

using M = AnimatorConditionMode;

TEST_F(AnimTest, ConditionsDriveTransitionsAndTheStateInfoTracksThem) {
    Animator* a = MakeAnimator(Locomotion());
    runtime->Tick();  // the first frame takes no time
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_TRUE(info.IsTag("Ground"));
    EXPECT_FALSE(info.IsName("Walk"));
    EXPECT_FLOAT_EQ(info.length, 2);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0);

    runtime->RunFrames(30);
    // 30 frames are 0.5 s, a quarter of Idle's two seconds.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
    EXPECT_FALSE(a->IsInTransition(0));

    a->SetFloat("Speed", 1);
    runtime->Tick();
    ASSERT_TRUE(a->IsInTransition(0));
    // The transition points at the Locomotion machine, not at a state. The info must name Walk,
    // the state in which that machine starts.
    const AnimatorStateInfo next = a->GetNextAnimatorStateInfo(0);
    EXPECT_TRUE(next.IsName("Base Layer.Locomotion.Walk"));
    EXPECT_TRUE(next.IsName("Walk"));
    const AnimatorTransitionInfo tr = a->GetAnimatorTransitionInfo(0);
    EXPECT_TRUE(tr.IsName("Base Layer.Idle -> Base Layer.Locomotion.Walk"));
    EXPECT_TRUE(tr.IsName("Idle -> Walk"));
    EXPECT_TRUE(tr.IsUserName("start moving"));
    EXPECT_FALSE(tr.anyState);
    EXPECT_EQ(tr.durationUnit, DurationUnit::Fixed);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // until the blend ends

    runtime->RunFrames(6);  // 0.1 s of a 0.2 s blend
    // The tick that met the condition adds nothing to the blend's progress, so six more frames
    // give 0.1 / 0.2 = 0.5. About six remain, and the loop below accepts five to seven to allow
    // for rounding.
    EXPECT_NEAR(a->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 0.01f);
    int frames = 0;
    while (a->IsInTransition(0) && frames < 30) runtime->Tick(), ++frames;
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 7);
    info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Walk"));
    // Seven frames passed before the loop: the one that began the blend and the six after it. Walk
    // lasts one second, so seconds and normalized time are the same number here. The tolerance is
    // a little over one frame.
    EXPECT_NEAR(info.normalizedTime, (7 + frames) * kFrame, 0.02f);  // Walk played under the blend
    EXPECT_FALSE(a->GetNextAnimatorStateInfo(0).IsName("Walk"));
    // Once the blend is over there is no next state, and the info returned for it carries a zero
    // hash.
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).fullPathHash, 0);

    a->SetFloat("Speed", 5);  // Walk -> Run
    runtime->Tick();
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Run"));
}

// Conditions are matched to parameters when the controller is bound; one added to a transition
// afterwards is honoured all the same.
TEST_F(AnimTest, AConditionAddedAfterBindingStillGuardsItsTransition) {
    auto controller = Locomotion();
    Animator* a = MakeAnimator(controller);
    runtime->Tick();
    AnimatorState* idle = nullptr;
    for (const auto& state : controller->layers[0].stateMachine->states)
        if (state->name == "Idle") idle = state.get();
    ASSERT_NE(idle, nullptr);
    // Idle's first transition is the one to Locomotion. Speed at 1 meets its own condition, so the
    // added Crouch condition is all that can hold it back.
    idle->transitions[0]->AddCondition(AnimatorConditionMode::If, 0, "Crouch");
    a->SetFloat("Speed", 1);
    runtime->RunFrames(5);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a->SetBool("Crouch", true);
    runtime->Tick();
    EXPECT_TRUE(a->IsInTransition(0));
}

TEST_F(AnimTest, ExitTimeFiresAtItsFractionOnlyWhenTheConditionsAlreadyHold) {
    auto c = Locomotion();
    // Walk loops every second; leaving it needs Crouch and the 0.51 mark of a loop.
    AnimatorState* walk = c->layers[0].stateMachine->FindState("Locomotion.Walk");
    AnimatorState* idle = c->layers[0].stateMachine->FindState("Idle");
    ASSERT_TRUE(walk && idle);
    AnimatorStateTransition& t = walk->AddTransition(*idle);
    t.AddCondition(M::If, 0, "Crouch");
    t.hasExitTime = true;
    t.exitTime = 0.51f;
    t.duration = 0;
    // Moves the transition just added from the end of the list to the front and shifts the others
    // back by one, keeping their order.
    std::rotate(walk->transitions.begin(), walk->transitions.end() - 1, walk->transitions.end());  // checked first
    Animator* a = MakeAnimator(c);
    a->Play("Walk", 0, 0.0f);
    a->SetFloat("Speed", 1);  // Walk stays
    runtime->RunFrames(43);   // the request and 42 frames: 0.7 into the loop
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-3f);
    // Crouch turns true at 0.7, after this loop has passed its 0.51 mark, so the exit has to wait
    // for the next loop. 42 + 48 frames reach 1.5, and one more reaches 1.517. Firing at once
    // would mean that a past mark still counts.
    a->SetBool("Crouch", true);
    runtime->RunFrames(48);  // 1.5: the mark of this loop is not yet reached
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    runtime->Tick();  // crosses 1.51
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimTest, ATriggerIsConsumedByTheTransitionItFires) {
    Animator* a = MakeAnimator(Locomotion());
    runtime->Tick();
    a->SetTrigger("Jump");
    EXPECT_TRUE(a->GetBool("Jump"));
    runtime->Tick();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    EXPECT_FALSE(a->GetBool("Jump"));
    // The jump has no blend, and the frame that fires it gives the new state no time. A state
    // started by Play does advance in its first step, as the test of Play and CrossFade shows.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);  // entered this frame

    // Landing waits for 0.51 of the one-shot jump, then the trigger is gone so it stays down.
    runtime->RunFrames(30);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    // The exit mark of 0.51 lies between frame 30 (0.5) and frame 31 (0.517), so float rounding
    // cannot move the landing to another frame.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    runtime->Tick();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    runtime->RunFrames(5);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    // Set by hash and reset by name, so both must address the same parameter. The reset comes
    // before any step has seen the trigger, and no jump may follow.
    a->SetTrigger(Animator::StringToHash("Jump"));
    a->ResetTrigger("Jump");
    runtime->Tick();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimTest, PlayAndCrossFadeTakeEffectAtTheNextStep) {
    Animator* a = MakeAnimator(Locomotion());
    runtime->Tick();
    a->Play("Run", 0, 0.5f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    runtime->Tick();
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Base Layer.Locomotion.Run"));
    // The step that takes the request also advances the state. Run lasts 0.5 s, so one frame adds
    // (1/60) / 0.5 = 0.033 to the requested 0.5.
    EXPECT_NEAR(info.normalizedTime, 0.5f + kFrame / 0.5f, 1e-4f);
    EXPECT_FALSE(a->IsInTransition(0));

    // Play of the state already playing, with no time given, leaves it alone.
    a->Play("Run");
    runtime->Tick();
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + 2 * kFrame / 0.5f, 1e-4f);

    // Half of Run's 0.5 s is a 0.25 s blend.
    a->CrossFade("Idle", 0.5f, 0);
    runtime->Tick();
    ASSERT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(a->GetAnimatorTransitionInfo(0).durationUnit, DurationUnit::Normalized);
    // The duration is reported in the unit it was given in, as a fraction of the state being left,
    // not as 0.25 s.
    EXPECT_FLOAT_EQ(a->GetAnimatorTransitionInfo(0).duration, 0.5f);
    // The tick that took the CrossFade counts as the first frame of the blend, and 13 more make
    // 14. The two frames after that go one past the 15 needed.
    runtime->RunFrames(13);  // 14 of its 15 frames
    EXPECT_TRUE(a->IsInTransition(0));
    runtime->RunFrames(2);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    // Layer -1 leaves it to the animator to find the layer that holds the state. Jump lasts one
    // second, so an offset of 0.5 s is also 0.5 in normalized time, plus the frame just played.
    a->CrossFadeInFixedTime(Animator::StringToHash("Base Layer.Jump"), 0.1f, -1, 0.5f);  // 0.5 s into Jump
    runtime->Tick();
    ASSERT_TRUE(a->IsInTransition(0));
    EXPECT_NEAR(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f + kFrame, 1e-4f);
    EXPECT_EQ(a->GetAnimatorTransitionInfo(0).durationUnit, DurationUnit::Fixed);
}

TEST_F(AnimTest, LayerWeightsAreClampedAndTheBaseLayerAlwaysCounts) {
    Animator* a = MakeAnimator(Locomotion());
    ASSERT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->GetLayerName(1), "Upper");
    EXPECT_EQ(a->GetLayerIndex("Upper"), 1);
    EXPECT_EQ(a->GetLayerIndex("Legs"), -1);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.5f);
    // Weights outside 0 to 1 are clamped to the nearer end. Layer 0 ignores the value altogether:
    // setting 0.2 still reads back as 1.
    a->SetLayerWeight(1, 3);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1);
    a->SetLayerWeight(1, -1);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0);
    a->SetLayerWeight(0, 0.2f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(7), 0);
    EXPECT_EQ(a->GetLayerName(7), "");
    // Asking by index for a missing layer logs a line, while GetLayerIndex with an unknown name
    // just returns -1.
    EXPECT_EQ(CountLogged("no layer 7"), 2);  // once per call that named it
    runtime->Tick();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Upper.Empty"));
    a->Play("Aim");  // found in the upper layer
    runtime->Tick();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Aim"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Writes every callback it hears as "label:Callback:state" into a shared journal.
class Journal : public StateMachineBehaviour {
public:
    // Borrowed from the test and used without a null check, so it must be set before the first
    // callback.
    std::vector<std::string>* out = nullptr;
    std::string label;
    // Turns the info back into a readable name by trying the four states of the fixture's base
    // layer. Any other state is written as "?".
    static std::string Name(const AnimatorStateInfo& i) {
        for (const char* n : {"Idle", "Walk", "Run", "Jump"})
            if (i.IsName(n)) return n;
        return "?";
    }
    void OnStateEnter(Animator&, const AnimatorStateInfo& i, int) override {
        out->push_back(label + ":Enter:" + Name(i));
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& i, int) override {
        out->push_back(label + ":Update:" + Name(i));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& i, int) override {
        out->push_back(label + ":Exit:" + Name(i));
    }
    // The machine is identified by the hash of its full path, layer name included.
    void OnStateMachineEnter(Animator&, int hash) override {
        out->push_back(
            label + ":MachineEnter:" + (hash == Animator::StringToHash("Base Layer.Locomotion") ? "Locomotion" : "?"));
    }
    void OnStateMachineExit(Animator&, int hash) override {
        out->push_back(
            label + ":MachineExit:" + (hash == Animator::StringToHash("Base Layer.Locomotion") ? "Locomotion" : "?"));
    }
};

TEST_F(AnimTest, StateMachineBehavioursHearTheUsualOrderAroundATransition) {
    auto c = Locomotion();
    std::vector<std::string> journal;
    AnimatorStateMachine& root = *c->layers[0].stateMachine;
    AnimatorStateMachine& loco = *root.stateMachines[0];
    // Takes a state or a state machine, since both offer AddStateMachineBehaviour. The `template`
    // keyword is required because the type of `owner` depends on the lambda's parameter.
    // Everything is attached before MakeAnimator binds the controller.
    auto attach = [&](auto& owner, const char* label) {
        auto j = owner.template AddStateMachineBehaviour<Journal>();
        j->out = &journal;
        j->label = label;
    };
    attach(*root.FindState("Idle"), "idle");
    attach(*root.FindState("Locomotion.Walk"), "walk");
    attach(loco, "loco");
    Animator* a = MakeAnimator(c);
    runtime->Tick();
    runtime->Tick();
    // Two ticks give one Enter and one Update, so the frame that enters a state does not also
    // update it.
    EXPECT_EQ(journal, (std::vector<std::string>{"idle:Enter:Idle", "idle:Update:Idle"}));
    journal.clear();

    a->SetFloat("Speed", 1);
    runtime->Tick();  // the blend begins
    // The machine is entered before its state. A behaviour on a machine also hears the callbacks
    // of the states inside it, after the state's own behaviour. Idle is still the current state,
    // so it gets an Update and no Exit yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"loco:MachineEnter:Locomotion", "walk:Enter:Walk", "loco:Enter:Walk",
                                                 "idle:Update:Idle"}));
    journal.clear();
    runtime->Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"idle:Update:Idle", "walk:Update:Walk", "loco:Update:Walk"}));
    journal.clear();
    while (a->IsInTransition(0)) runtime->Tick();
    ASSERT_GE(journal.size(), 3u);
    // Only the last three entries are compared, because the number of frames in the blend does not
    // matter here. Idle's Exit comes when the blend ends, ahead of Walk's Update in the same
    // frame.
    EXPECT_EQ(std::vector<std::string>(journal.end() - 3, journal.end()),
              (std::vector<std::string>{"idle:Exit:Idle", "walk:Update:Walk", "loco:Update:Walk"}));
    journal.clear();

    // An instant jump out of the machine: the state exits, then the machine, then the new state enters.
    a->SetTrigger("Jump");
    runtime->Tick();
    // Jump has no Journal attached, so its entry leaves no line. Walk gets its Exit without an
    // Update in that frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"walk:Exit:Walk", "loco:Exit:Walk", "loco:MachineExit:Locomotion"}));
}

TEST_F(AnimTest, StringToHashIsTheStableCrcOfTheName) {
    static_assert(AnimatorHash("") == 0);
    // Reference values of CRC-32: these never change between runs, builds or machines.
    EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u - 0x100000000ll));
    // This value is below 2^31 and fits an int as it stands. The one above has its top bit set, so
    // 2^32 is taken off to get the int with the same bits, -873187034.
    EXPECT_EQ(Animator::StringToHash("The quick brown fox jumps over the lazy dog"), 0x414FA339);
    EXPECT_NE(Animator::StringToHash("Run"), Animator::StringToHash("run"));

    Animator* a = MakeAnimator(Locomotion());
    a->SetFloat("Speed", 1);
    a->Play(Animator::StringToHash("Base Layer.Locomotion.Walk"), 0, 0.0f);
    runtime->RunFrames(2);
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Locomotion.Walk"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Walk"));
    EXPECT_EQ(info.tagHash, Animator::StringToHash(""));
    // HasState wants the path to begin with the layer's name. FindState on the root machine takes
    // the shorter "Locomotion.Walk", so the two forms are easy to mix up.
    EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Locomotion.Walk")) == false);
    EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Base Layer.Jump")));
}

TEST_F(AnimTest, UnknownNamesWarnOnceAndChangeNothing) {
    Animator* a = MakeAnimator(Locomotion());
    runtime->Tick();
    // Three rounds make sure that a repeated mistake logs once and not every frame. Setter and
    // getter share the line for 'Nope', and Play and CrossFade share the one for 'Nowhere'.
    for (int i = 0; i < 3; ++i) {
        a->SetFloat("Nope", 1);
        EXPECT_FLOAT_EQ(a->GetFloat("Nope"), 0);
        a->Play("Nowhere");
        a->CrossFade("Nowhere", 0.2f);
        a->SetBool(12345, true);
    }
    a->SetInteger("Speed", 3);  // Speed is a float
    a->SetInteger("Speed", 3);
    // NaN is refused with a warning and the old value stays. Speed still reads 0 below, which also
    // shows that the two SetInteger calls stored nothing.
    a->SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
    runtime->Tick();
    EXPECT_EQ(CountLogged("'Nope'"), 1);
    EXPECT_EQ(CountLogged("'Nowhere'"), 1);
    EXPECT_EQ(CountLogged("#12345"), 1);
    EXPECT_EQ(CountLogged("is a Float, not a Int"), 1);
    EXPECT_EQ(CountLogged("not a number"), 1);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    // No controller at all: every call is a quiet default after one line.
    Animator* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->SetTrigger("Jump");
    bare->Play("Idle");
    EXPECT_FALSE(bare->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(bare->IsInTransition(0));
    runtime->Tick();
    EXPECT_EQ(CountLogged("no controller, so no parameter 'Jump'"), 1);
}

TEST_F(AnimTest, TimeScaleZeroAndSpeedZeroFreezeEverything) {
    Animator* a = MakeAnimator(Locomotion());
    a->applyRootMotion = true;
    a->Play("Run", 0, 0.0f);
    runtime->RunFrames(10);
    const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const Vector3 where = a->transform().position();
    Time::timeScale = 0;
    // Set while time stands still. The trigger must neither fire nor be lost, so it is still set
    // after ten frames.
    a->SetTrigger("Jump");
    runtime->RunFrames(10);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_TRUE(a->GetBool("Jump"));  // still waiting
    EXPECT_EQ(a->transform().position(), where);
    EXPECT_EQ(a->deltaPosition(), Vector3::zero());

    Time::timeScale = 1;
    // A speed of 0 has to hold the machine just as a zero time scale does, with the Jump trigger
    // still pending. The first step at speed 2 then fires it.
    a->speed = 0;
    runtime->RunFrames(3);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    a->speed = 2;
    runtime->Tick();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    runtime->Tick();
    // The tick before this one entered Jump at time 0, so a single frame at double speed has been
    // played.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2 * kFrame, 1e-5f);
}

TEST_F(AnimTest, ScenariosReachParametersThroughReflection) {
    Animator* a = MakeAnimator(Locomotion());
    const TypeInfo& type = TypeOf<Animator>();
    // Operations are looked up by name and number of arguments.
    const OperationInfo* setBool = type.FindOperation("SetBool", 2);
    ASSERT_NE(setBool, nullptr);
    std::vector<Value> args;
    const std::vector<Value> given{Value("Crouch"), Value("true")};
    // Turns the given values into the types the operation takes, so the text "true" becomes a
    // bool, and writes them to `args`. A returned value would be an error, so an empty result
    // means success. The calls further down pass values that already have the right type and skip
    // this step.
    ASSERT_FALSE(ConvertArguments(*setBool, given, args).has_value());
    setBool->invoke(*a, args);
    EXPECT_TRUE(a->GetBool("Crouch"));
    const OperationInfo* setFloat = type.FindOperation("SetFloat", 2);
    ASSERT_NE(setFloat, nullptr);
    setFloat->invoke(*a, std::vector<Value>{Value("Speed"), Value(2.5f)});
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.5f);
    type.FindOperation("SetInteger", 2)->invoke(*a, std::vector<Value>{Value("Weapon"), Value(2)});
    EXPECT_EQ(a->GetInteger("Weapon"), 2);
    type.FindOperation("SetTrigger", 1)->invoke(*a, std::vector<Value>{Value("Jump")});
    EXPECT_TRUE(a->GetBool("Jump"));
    ASSERT_NE(type.FindField("speed"), nullptr);
    // A field's setter reports whether it accepted the value, so the return is checked as well as
    // the field.
    EXPECT_TRUE(type.FindField("speed")->set(*a, Value(0.5f)));
    EXPECT_FLOAT_EQ(a->speed, 0.5f);
    EXPECT_TRUE(type.FindField("applyRootMotion")->set(*a, Value(true)));
    EXPECT_TRUE(a->applyRootMotion);
}

}  // namespace
}  // namespace engine::testing
