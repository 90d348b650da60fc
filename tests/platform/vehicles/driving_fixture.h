/*
 * Gives each driving test a fresh simulated world and the helpers to fill and advance it. The
 * constructor clears the shared engine state and registers the models, which has to happen before
 * Spawn can find them; a test then lays ground, spawns vehicles, sets controls and steps time with
 * Run or RunUntil. Time is measured on the physics clock, so results don't depend on how fast the
 * machine is. The destructor clears the static state again so that nothing leaks into the next
 * test.
 */
#pragma once
// A runtime with physics, a wide flat ground and the vehicle models registered, for the driving
// tests: build a model, give it controls, run simulated seconds.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"
#include "platform/vehicles/driver_input.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_models.h"

namespace platform::vehicles::testing {

class DrivingTest : public ::testing::Test {
protected:
    explicit DrivingTest(double fps = 50.0)
        : runtime(std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / fps))) {
        // Without this, Logged and CountLogged would also find lines from earlier tests.
        engine::Logger::ClearCapture();
        engine::Physics::ResetSettings();
        engine::Prefabs::Clear();
        DriverInput::Reset();
        RegisterVehicleModels();
    }
    ~DrivingTest() override {
        // Destroyed by hand because a member would otherwise outlive this body, and the shared
        // state below would be reset while the runtime still existed.
        runtime.reset();
        engine::Prefabs::Clear();
        engine::Physics::ResetSettings();
        engine::Time::Reset();
        DriverInput::Reset();
    }

    static engine::GameObject* Ground(float size = 2000.0f) {
        engine::GameObject* go = engine::GameObject::Create("Ground");
        // The box is 1 m thick, so a centre at -0.5 puts its top surface at y = 0.
        go->transform().set_position({0, -0.5f, 0});
        go->AddComponent<engine::BoxCollider>()->set_size({size, 1, size});
        return go;
    }
    static engine::GameObject* Wall(const std::string& name, const engine::Vector3& at, const engine::Vector3& size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().set_position(at);
        go->AddComponent<engine::BoxCollider>()->set_size(size);
        return go;
    }
    static VehicleController* Spawn(std::string_view model, const engine::Vector3& at = {0, 0, 0}, float yaw = 0) {
        engine::GameObject* go = engine::Instantiate(model, at, engine::Quaternion::Euler(0, yaw, 0));
        // Null when nothing was instantiated or the object has no VehicleController.
        return go ? go->GetComponent<VehicleController>() : nullptr;
    }
    static bool Logged(const std::string& text) {
        for (const engine::LogLine& line : engine::Logger::Captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
    static int CountLogged(const std::string& text) {
        int n = 0;
        // Adds one for each matching line, however often the text occurs in it.
        for (const engine::LogLine& line : engine::Logger::Captured()) n += line.text.find(text) != std::string::npos;
        return n;
    }
    // Runs frames for SECONDS of game time; EACH (when given) runs before every frame.
    void Run(double seconds, const std::function<void()>& each = {}) {
        // The small margin absorbs rounding in the summed steps, which could otherwise cost one
        // extra frame.
        const double until = engine::Time::fixedTime + seconds - 1e-6;
        while (engine::Time::fixedTime < until) {
            // Runs before the tick, so the state after the last frame is not passed to it.
            if (each) each();
            runtime->Tick();
        }
    }
    // Runs until CONDITION holds or SECONDS pass; answers whether it held.
    bool RunUntil(double seconds, const std::function<bool()>& condition) {
        const double until = engine::Time::fixedTime + seconds - 1e-6;
        while (engine::Time::fixedTime < until) {
            // The condition is first tested after one frame, even if it already held on entry.
            runtime->Tick();
            if (condition()) return true;
        }
        return false;
    }

    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace platform::vehicles::testing
