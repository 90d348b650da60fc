#pragma once
// A fresh runtime on the simulated clock (60 frames a second) with one animator, "Hero", standing
// at (3, 0, 4). Tests either drive a behaviour's callbacks by hand with made-up state snapshots, or
// give the animator a controller and let the animation pass run them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game::testing {

class SmbTest : public ::testing::Test {
protected:
    SmbTest() {
        engine::Logger::ClearCapture();
        engine::Time::Reset();
        hero = engine::GameObject::Create("Hero");
        hero->transform().set_position({3, 0, 4});
        animator = hero->AddComponent<engine::Animator>();
    }
    ~SmbTest() override {
        engine::Prefabs::Clear();
        engine::Time::Reset();
    }

    static engine::AnimatorStateInfo State(float normalizedTime, bool loop = true) {
        engine::AnimatorStateInfo info;
        info.fullPathHash = engine::Animator::StringToHash("Base Layer.Attack");
        info.shortNameHash = engine::Animator::StringToHash("Attack");
        info.normalizedTime = normalizedTime;
        info.length = 1;
        info.loop = loop;
        return info;
    }
    static bool Logged(const std::string& text) {
        for (const engine::LogLine& line : engine::Logger::Captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    engine::GameObject* hero = nullptr;
    engine::Animator* animator = nullptr;
};

}  // namespace game::testing
