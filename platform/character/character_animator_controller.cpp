/*
 * Builds the character's whole animation graph in one pass and hands it to the caller. Parameters
 * are declared first, then a base machine for the full body, then a second machine whose bone mask
 * limits it to the spine, head and arms. Both machines read the same parameters, so one flag such
 * as IsDead acts on legs and arms alike. On the base layer, death, climbing, jumping, rolling and
 * flinching interrupt from any state, and Idle is the hub from which locomotion is picked again.
 * Conditions find parameters by string, so a renamed parameter has to change in every condition
 * that uses it.
 */
#include "platform/character/character_animator_controller.h"

#include <string>

#include "engine/anim/avatar_types.h"
#include "platform/character/hit_reaction.h"

namespace platform::character {
namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorState;
using engine::AnimatorStateTransition;

// Returns a reference that the builder keeps while it adds further states, so AddState must leave
// earlier states where they are in memory.
AnimatorState& State(engine::AnimatorStateMachine& machine, const char* name, const char* pose, float length,
                     bool loop) {
    AnimatorState& s = machine.AddState(name);
    s.pose = pose;
    s.length = length;
    s.loop = loop;
    return s;
}

// A transition that may fire at any moment its conditions hold. The caller has to add at least one
// condition, since nothing else here holds it back.
AnimatorStateTransition& Go(AnimatorState& from, AnimatorState& to, float duration = 0.15f) {
    AnimatorStateTransition& t = from.AddTransition(to);
    t.duration = duration;
    t.hasExitTime = false;
    return t;
}

// A transition that waits for the clip instead of a parameter. exitTime counts as a fraction of
// the state's length: 0.9 of Roll's 0.6 is 0.54, and the blend of DURATION starts there.
AnimatorStateTransition& After(AnimatorState& from, AnimatorState& to, float exitTime, float duration = 0.15f) {
    AnimatorStateTransition& t = from.AddTransition(to);
    t.duration = duration;
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// The procedural flinch for each side.
const char* HitReactionPose(HitDirection direction) {
    switch (direction) {
        case HitDirection::Front: return "hit_front";
        case HitDirection::Back: return "hit_back";
        case HitDirection::Left: return "hit_left";
        case HitDirection::Right: return "hit_right";
    }
    // Reached only by a value outside the four enumerators; it flinches as if hit from the front.
    return "hit_front";
}

}  // namespace

std::shared_ptr<engine::AnimatorController> BuildCharacterAnimatorController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->set_name("CharacterController");
    for (const char* f : {"InputHorizontal", "InputVertical", "InputMagnitude", "GroundDistance", "VerticalVelocity",
                          "HorizontalVelocity"})
        c->AddFloat(f);
    // Starts at 1 so the locomotion states, which take their speed from it, play at normal pace
    // until something writes another value.
    c->AddFloat("AnimationSpeed", 1);
    for (const char* b : {"IsGrounded", "IsCrouching", "IsStrafing", "IsSprinting", "IsSliding", "IgnoreFalling",
                          "IgnoreGravity", "FlipAnimation", "IsAiming", "IsDead", "Climb", "Block"})
        c->AddBool(b);
    c->AddInt("MoveSet_ID");
    c->AddInt("HitDirection");  // HitDirection: 0 front, 1 back, 2 left, 3 right
    for (const char* t : {"Jump", "Roll", "Shoot", "WeakAttack", "StrongAttack", "TriggerReaction"}) c->AddTrigger(t);

    engine::AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    engine::AnimatorStateMachine& m = *base.stateMachine;
    AnimatorState& idle = State(m, "Idle", "idle", 2.0f, true);
    AnimatorState& walk = State(m, "Walk", "walk", 1.0f, true);
    AnimatorState& run = State(m, "Run", "run", 0.7f, true);
    // Shares Run's pose but has a shorter cycle, 0.55 against 0.7, so the same stride repeats
    // about 1.27 times as fast.
    AnimatorState& sprint = State(m, "Sprint", "run", 0.55f, true);
    AnimatorState& crouch = State(m, "Crouch", "crouch", 1.0f, true);
    AnimatorState& jump = State(m, "Jump", "jump", 0.5f, false);
    AnimatorState& falling = State(m, "Falling", "jump", 1.0f, true);
    AnimatorState& roll = State(m, "Roll", "roll", 0.6f, false);
    AnimatorState& ladder = State(m, "Ladder", "climb", 1.0f, true);
    ladder.tag = "CustomAction";
    // One flinch per side a blow can land on, each away from the blow.
    AnimatorState* hits[4] = {};
    // The enum value is the array index, so the four directions must stay 0 to 3; a gap would
    // leave a null that the transition loop below dereferences.
    for (HitDirection d : {HitDirection::Front, HitDirection::Back, HitDirection::Left, HitDirection::Right})
        hits[static_cast<int>(d)] = &State(m, HitReactionState(d), HitReactionPose(d), 0.35f, false);
    AnimatorState& die = State(m, "Die", "die", 1.2f, false);
    m.defaultState = &idle;
    for (AnimatorState* s : {&idle, &walk, &run, &sprint}) s->speedParameter = "AnimationSpeed";

    // Death and the one-shot moves come from anywhere.
    m.AddAnyStateTransition(die).AddCondition(AnimatorConditionMode::If, 0, "IsDead").canTransitionToSelf = false;
    {
        auto& t = m.AddAnyStateTransition(ladder);
        t.AddCondition(AnimatorConditionMode::If, 0, "Climb");
        // Any state includes Die, so without this test a climb flag still set at death would pull
        // the body back up. Jump, roll and the flinches carry the same guard.
        t.AddCondition(AnimatorConditionMode::IfNot, 0, "IsDead");
        // Climb stays set for the whole climb, so a transition to self would keep restarting
        // Ladder.
        t.canTransitionToSelf = false;
        t.duration = 0.2f;
    }
    {
        auto& t = m.AddAnyStateTransition(jump);
        t.AddCondition(AnimatorConditionMode::If, 0, "Jump");
        t.AddCondition(AnimatorConditionMode::IfNot, 0, "IsDead");
        t.duration = 0.1f;
    }
    {
        auto& t = m.AddAnyStateTransition(roll);
        t.AddCondition(AnimatorConditionMode::If, 0, "Roll");
        t.AddCondition(AnimatorConditionMode::IfNot, 0, "IsDead");
        t.duration = 0.1f;
    }
    for (int d = 0; d < 4; ++d) {
        auto& t = m.AddAnyStateTransition(*hits[d]);
        t.AddCondition(AnimatorConditionMode::If, 0, "TriggerReaction");
        // Picks one flinch out of four for the shared trigger: with HitDirection at 2, only the
        // transition to hits[2], the left flinch, passes.
        t.AddCondition(AnimatorConditionMode::Equals, static_cast<float>(d), "HitDirection");
        t.AddCondition(AnimatorConditionMode::IfNot, 0, "IsDead");
        t.duration = 0.05f;
    }

    // Ground locomotion by speed of input; crouch and falling override it.
    for (AnimatorState* s : {&idle, &walk, &run, &sprint}) {
        if (s != &crouch) Go(*s, crouch).AddCondition(AnimatorConditionMode::If, 0, "IsCrouching");
        // All three conditions must hold. Stepping off a 0.3 kerb clears IsGrounded, but 0.3 is
        // not above 0.5, so the walk carries on without a flicker of Falling.
        auto& f = Go(*s, falling, 0.2f);
        f.AddCondition(AnimatorConditionMode::IfNot, 0, "IsGrounded");
        f.AddCondition(AnimatorConditionMode::IfNot, 0, "IgnoreFalling");
        f.AddCondition(AnimatorConditionMode::Greater, 0.5f, "GroundDistance");
    }
    for (AnimatorState* s : {&walk, &run, &sprint})
        Go(*s, idle, 0.2f).AddCondition(AnimatorConditionMode::Less, 0.05f, "InputMagnitude");
    Go(idle, walk).AddCondition(AnimatorConditionMode::Greater, 0.05f, "InputMagnitude");
    {
        // Speeding up needs more than 3.0 while dropping back needs less than 2.5. At 2.8 either
        // state stays put, which stops Walk and Run from alternating around a single threshold.
        auto& t = Go(walk, run);
        t.AddCondition(AnimatorConditionMode::Greater, 0.6f, "InputMagnitude");
        t.AddCondition(AnimatorConditionMode::Greater, 3.0f, "HorizontalVelocity");
    }
    Go(run, walk).AddCondition(AnimatorConditionMode::Less, 2.5f, "HorizontalVelocity");
    // Idle is not in this list, so a sprint from rest passes through Walk first.
    for (AnimatorState* s : {&walk, &run}) Go(*s, sprint).AddCondition(AnimatorConditionMode::If, 0, "IsSprinting");
    Go(sprint, run).AddCondition(AnimatorConditionMode::IfNot, 0, "IsSprinting");
    // Crouch's one exit of its own; speed and falling are judged afresh from Idle.
    Go(crouch, idle).AddCondition(AnimatorConditionMode::IfNot, 0, "IsCrouching");

    // Airborne: the take-off plays out into the fall; touching down returns to idle.
    After(jump, falling, 0.9f, 0.1f);
    // IsGrounded can still be true at take-off, so the exit time is switched back on after Go
    // cleared it; otherwise Jump could end as soon as it began.
    Go(jump, idle, 0.1f).AddCondition(AnimatorConditionMode::If, 0, "IsGrounded").hasExitTime = true;
    Go(falling, idle, 0.1f).AddCondition(AnimatorConditionMode::If, 0, "IsGrounded");
    // Needs no condition: the roll plays out and Idle then chooses what follows.
    After(roll, idle, 0.9f, 0.1f);
    for (AnimatorState* hit : hits) After(*hit, idle, 0.9f, 0.15f);
    Go(ladder, idle, 0.2f).AddCondition(AnimatorConditionMode::IfNot, 0, "Climb");

    // Upper body: aiming, shooting and punches over whatever the legs do.
    engine::AnimatorControllerLayer& upper = c->AddLayer("UpperBody");
    // Hips and legs are left out, so the base layer keeps moving them while the arms aim or punch.
    for (engine::HumanBodyBones b :
         {engine::HumanBodyBones::Spine, engine::HumanBodyBones::Chest, engine::HumanBodyBones::Neck,
          engine::HumanBodyBones::Head, engine::HumanBodyBones::LeftShoulder, engine::HumanBodyBones::RightShoulder,
          engine::HumanBodyBones::LeftUpperArm, engine::HumanBodyBones::RightUpperArm,
          engine::HumanBodyBones::LeftLowerArm, engine::HumanBodyBones::RightLowerArm, engine::HumanBodyBones::LeftHand,
          engine::HumanBodyBones::RightHand})
        upper.boneMask.push_back(static_cast<int>(b));
    engine::AnimatorStateMachine& u = *upper.stateMachine;
    AnimatorState& empty = State(u, "Empty", "none", 1.0f, true);  // no pose: the base layer shows
    AnimatorState& aim = State(u, "Aim", "aim", 1.0f, true);
    AnimatorState& shoot = State(u, "Shoot", "shoot", 0.25f, false);
    AnimatorState& punch = State(u, "Punch", "punch", 0.5f, false);
    AnimatorState& strong = State(u, "StrongPunch", "punch", 0.8f, false);
    AnimatorState& block = State(u, "Block", "aim", 1.0f, true);
    u.defaultState = &empty;
    Go(empty, aim).AddCondition(AnimatorConditionMode::If, 0, "IsAiming");
    Go(aim, empty).AddCondition(AnimatorConditionMode::IfNot, 0, "IsAiming");
    // Shoot is entered from Aim alone and returns there; if IsAiming was cleared meanwhile, Aim
    // then passes on to Empty.
    Go(aim, shoot, 0.05f).AddCondition(AnimatorConditionMode::If, 0, "Shoot");
    After(shoot, aim, 0.9f, 0.05f);
    // Punches start from Empty or Block, not from Aim. Both end in Empty, and a Block flag still
    // held leads back to Block from there.
    for (AnimatorState* s : {&empty, &block}) {
        Go(*s, punch, 0.05f).AddCondition(AnimatorConditionMode::If, 0, "WeakAttack");
        Go(*s, strong, 0.05f).AddCondition(AnimatorConditionMode::If, 0, "StrongAttack");
    }
    After(punch, empty, 0.9f, 0.1f);
    After(strong, empty, 0.9f, 0.1f);
    Go(empty, block).AddCondition(AnimatorConditionMode::If, 0, "Block");
    Go(block, empty).AddCondition(AnimatorConditionMode::IfNot, 0, "Block");
    // Shoot and the punches otherwise leave only at their exit time; this lets death cut them
    // short. Empty is the target, so it is not listed.
    for (AnimatorState* s : {&aim, &shoot, &punch, &strong, &block})
        Go(*s, empty, 0.1f).AddCondition(AnimatorConditionMode::If, 0, "IsDead");
    return c;
}

}  // namespace platform::character
