#pragma once
// A fresh installation on the simulated clock at 50 Hz (one frame is one physics step of 0.02 s),
// with the input system fed each frame, and a flier: a body of the given mass carrying the jet
// pack's flight component, optionally picked by a drone camera on the main camera.

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/vehicles/jetpack/drone_camera.h"
#include "game/vehicles/jetpack/drone_movement.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {

class JetPackTest : public GameTest {
protected:
    static constexpr float kStep = 0.02f;

    JetPackTest() {
        runtime.reset();  // the next one must be the only runtime, not started beside it
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
        engine::InputSystem::Reset();
        engine::Physics::ResetSettings();
        runtime->AddPhaseHook(engine::FramePhase::FrameStart, [] { engine::InputSystem::BeginFrame(); });
    }
    ~JetPackTest() override {
        runtime.reset();
        engine::InputSystem::Reset();
        engine::Physics::ResetSettings();
        engine::Time::Reset();
    }

    // A flier of MASS kg, in the air with gravity off (these tests read the model, not the fall).
    DroneMovement* Flier(float mass = 3) {
        runtime->BeginBatch();
        engine::GameObject* go = engine::GameObject::Create("Flier");
        go->transform().set_position({0, 20, 0});
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->set_mass(mass);
        body->set_useGravity(false);
        auto* flight = go->AddComponent<DroneMovement>();
        runtime->EndBatch();
        engine::Time::deltaTime = kStep;
        return flight;
    }
    // The main camera with a drone camera following FLIER.
    DroneCamera* Camera(DroneMovement& flier) {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->set_tag("MainCamera");
        auto* camera = go->AddComponent<DroneCamera>();
        camera->dronesToControl.push_back(&flier.gameObject());
        return camera;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) runtime->Tick();
    }
    void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }
};

}  // namespace game::testing
