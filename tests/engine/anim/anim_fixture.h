#pragma once
// A fresh runtime on the simulated clock (60 frames a second, the first frame 0 s long) and a
// small locomotion controller most animation tests play:
//   parameters Speed (float), Crouch (bool), Jump (trigger), Weapon (int)
//   Base Layer: Idle (2 s, tag Ground) -> Locomotion.Walk when Speed > 0.1 (0.2 s blend)
//               Locomotion.Walk (1 s) -> Idle when Speed < 0.1; -> Locomotion.Run when Speed > 3
//               Locomotion.Run (0.5 s, root motion 4 m/s)
//               Jump (1 s, one shot) from any state on the Jump trigger, back to Idle at 0.51
//   Upper (override, weight 0.5, arms only): Empty, Aim

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine::testing {

class AnimTest : public ::testing::Test {
protected:
    AnimTest() { Logger::ClearCapture(); }
    ~AnimTest() override { Time::timeScale = 1; }

    static int CountLogged(const std::string& text) {
        int n = 0;
        for (const LogLine& line : Logger::Captured())
            if (line.text.find(text) != std::string::npos) ++n;
        return n;
    }

    static std::shared_ptr<AnimatorController> Locomotion() {
        using M = AnimatorConditionMode;
        auto c = std::make_shared<AnimatorController>();
        c->AddFloat("Speed");
        c->AddBool("Crouch");
        c->AddTrigger("Jump");
        c->AddInt("Weapon");
        AnimatorControllerLayer& base = c->AddLayer("Base Layer");
        AnimatorStateMachine& root = *base.stateMachine;
        AnimatorState& idle = root.AddState("Idle");
        idle.length = 2;
        idle.tag = "Ground";
        AnimatorStateMachine& loco = root.AddStateMachine("Locomotion");
        AnimatorState& walk = loco.AddState("Walk");
        walk.rootMotion = {0, 0, 1.5f};
        AnimatorState& run = loco.AddState("Run");
        run.length = 0.5f;
        run.rootMotion = {0, 0, 4};
        AnimatorState& jump = root.AddState("Jump");
        jump.loop = false;

        AnimatorStateTransition& toWalk = idle.AddTransition(loco);
        toWalk.AddCondition(M::Greater, 0.1f, "Speed");
        toWalk.duration = 0.2f;
        toWalk.name = "start moving";
        walk.AddTransition(idle).AddCondition(M::Less, 0.1f, "Speed").duration = 0.1f;
        walk.AddTransition(run).AddCondition(M::Greater, 3, "Speed").duration = 0.1f;
        AnimatorStateTransition& toJump = root.AddAnyStateTransition(jump);
        toJump.AddCondition(M::If, 0, "Jump");
        toJump.duration = 0;
        AnimatorStateTransition& land = jump.AddTransition(idle);
        land.hasExitTime = true;
        land.exitTime = 0.51f;
        land.duration = 0;

        AnimatorControllerLayer& upper = c->AddLayer("Upper");
        upper.defaultWeight = 0.5f;
        upper.boneMask = {
            static_cast<int>(HumanBodyBones::LeftUpperArm), static_cast<int>(HumanBodyBones::RightUpperArm),
            static_cast<int>(HumanBodyBones::LeftLowerArm), static_cast<int>(HumanBodyBones::RightLowerArm)};
        upper.stateMachine->AddState("Empty");
        upper.stateMachine->AddState("Aim");
        return c;
    }

    Animator* MakeAnimator(std::shared_ptr<AnimatorController> controller, bool withRig = false) {
        GameObject* go = GameObject::Create("Hero");
        if (withRig) HumanoidRig::Build(go->transform());
        Animator* a = go->AddComponent<Animator>();
        a->set_runtimeAnimatorController(std::move(controller));
        return a;
    }

    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(std::make_unique<SimulatedClock>(1.0 / 60.0));
};

inline constexpr float kFrame = 1.0f / 60.0f;

}  // namespace engine::testing
