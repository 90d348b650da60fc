#pragma once
// A fresh runtime per test with physics settings at their defaults, and two walls across +z:
// "Near" (front face at z = 4.5, tag "Crate", layer 8) and "Far" (front face at z = 9.5, tag
// "Wall", layer 0). Probes fire from the origin along +z.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"

namespace game::testing {

class CombatScene : public ::testing::Test {
protected:
    static constexpr int kNearLayer = 8;

    CombatScene() {
        engine::Logger::ClearCapture();
        engine::Physics::ResetSettings();
        near = Box("Near", {0, 0, 5}, {4, 4, 1});
        near->set_tag("Crate");
        near->set_layer(kNearLayer);
        far = Box("Far", {0, 0, 10}, {4, 4, 1});
        far->set_tag("Wall");
    }
    ~CombatScene() override {
        engine::Physics::ResetSettings();
        engine::Time::Reset();
    }

    static engine::GameObject* Box(const std::string& name, const engine::Vector3& position,
                                   const engine::Vector3& size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().set_position(position);
        go->AddComponent<engine::BoxCollider>()->set_size(size);
        return go;
    }
    static bool Logged(const std::string& text) {
        for (const engine::LogLine& line : engine::Logger::Captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
    void Steps(int n) {
        const double until = engine::Time::fixedTime + n * engine::Time::fixedDeltaTime - 1e-6;
        while (engine::Time::fixedTime < until) runtime->Tick();
    }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
    engine::GameObject* near = nullptr;
    engine::GameObject* far = nullptr;
};

}  // namespace game::testing
