/*
 * Gives physics tests a common base that builds objects, advances simulated time and records what
 * the engine reports. EventLog turns callbacks into text that a test compares after stepping. The
 * builders add one collider and no Rigidbody, so an object stays static unless the test adds a
 * body. Settings and captured log lines are shared by the whole process, which is why they are
 * reset around each test, while the runtime belongs to the test object.
 */
#pragma once
// A fresh runtime per test with the process-wide physics settings back at their defaults, and
// small builders for the objects the physics tests need.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine::testing {

// Writes every physics event it hears as "Enter:other", "CollisionStay:other", ...
class EventLog final : public Behaviour {
public:
    std::vector<std::string> lines;
    // Only enter events are stored here, so indexes do not match those of lines.
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& other) override { lines.push_back("Enter:" + other.gameObject().name()); }
    void OnTriggerStay(Collider& other) override { lines.push_back("Stay:" + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { lines.push_back("Exit:" + other.gameObject().name()); }
    void OnCollisionEnter(const Collision& c) override {
        lines.push_back("CollisionEnter:" + c.gameObject->name());
        // Stores a copy, because the reference is only a parameter of this callback and tests read
        // the record later.
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override { lines.push_back("CollisionStay:" + c.gameObject->name()); }
    void OnCollisionExit(const Collision& c) override { lines.push_back("CollisionExit:" + c.gameObject->name()); }
    int Count(const std::string& line) const {
        int n = 0;
        // The comparison adds 0 or 1 and matches whole lines, so "Enter:Probe" does not count
        // "CollisionEnter:Probe".
        for (const auto& l : lines) n += l == line;
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        // The runtime member is built before this body runs, so anything logged while creating it
        // is cleared too.
        Logger::ClearCapture();
        Physics::ResetSettings();
    }
    ~PhysicsTest() override { Physics::ResetSettings(); }

    static bool Logged(const std::string& text) {
        for (const LogLine& line : Logger::Captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    static GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size) {
        GameObject* go = GameObject::Create(name);
        go->transform().set_position(position);
        go->AddComponent<BoxCollider>()->set_size(size);
        return go;
    }
    static GameObject* Ball(const std::string& name, const Vector3& position, float radius) {
        GameObject* go = GameObject::Create(name);
        go->transform().set_position(position);
        go->AddComponent<SphereCollider>()->set_radius(radius);
        return go;
    }
    // Half the height of 1 above a centre at -0.5 puts the top surface at y = 0.
    static GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {100, 1, 100}); }
    // Runs frames until N fixed steps have passed.
    void Steps(int n) {
        // The small slack absorbs rounding in the summed time; without it a sum just short of the
        // target would cost an extra step.
        const double until = Time::fixedTime + n * Time::fixedDeltaTime - 1e-6;
        while (Time::fixedTime < until) runtime->Tick();
    }

    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(std::make_unique<SimulatedClock>(1.0 / 50.0));
};

}  // namespace engine::testing
