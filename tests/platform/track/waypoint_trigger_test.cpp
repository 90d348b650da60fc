// The waypoint trigger through real physics: one pass per racer while armed, however many of a
// car's colliders come in; nothing but racers counts; and a gate switched off and on while the
// racer is still in it (a one-gate track re-arming) waits for the racer to leave and come back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "platform/track/waypoint_trigger.h"

namespace platform::track {
namespace {

using engine::GameObject;

class WaypointTriggerTest : public ::testing::Test {
protected:
    WaypointTriggerTest() {
        engine::Physics::ResetSettings();
        runtime->BeginBatch();
        gate = GameObject::Create("Gate");
        gate->transform().set_position({0, 1, 0});
        GameObject* detector = GameObject::Create("Detector", &gate->transform());
        auto* volume = detector->AddComponent<engine::BoxCollider>();
        volume->set_size({6, 2, 1});
        volume->set_isTrigger(true);
        trigger = detector->AddComponent<WaypointTrigger>();
        trigger->onPassed = [this](engine::Transform& waypoint) { passes.push_back(waypoint.gameObject().name()); };
        runtime->EndBatch();
    }
    ~WaypointTriggerTest() override {
        runtime.reset();
        engine::Physics::ResetSettings();
        engine::Time::Reset();
    }

    // A kinematic body with COLLIDERS boxes side by side, far from the gate.
    GameObject* Racer(const std::string& name, const std::string& tag, int colliders) {
        runtime->BeginBatch();
        GameObject* car = GameObject::Create(name);
        car->set_tag(tag);
        car->transform().set_position({0, 1, -20});
        car->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
        for (int i = 0; i < colliders; ++i) {
            GameObject* part = GameObject::Create("Part" + std::to_string(i), &car->transform());
            part->transform().localPosition = {0, 0, static_cast<float>(i) * 0.6f};
            part->AddComponent<engine::BoxCollider>()->set_size({1.5f, 1, 0.5f});
        }
        runtime->EndBatch();
        return car;
    }
    void MoveTo(GameObject& racer, float z) {
        racer.transform().set_position({0, 1, z});
        Steps(3);
    }
    void Steps(int n) {
        const double until = engine::Time::fixedTime + n * engine::Time::fixedDeltaTime - 1e-6;
        while (engine::Time::fixedTime < until) runtime->Tick();
    }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
    GameObject* gate = nullptr;
    WaypointTrigger* trigger = nullptr;
    std::vector<std::string> passes;
};

TEST_F(WaypointTriggerTest, ACarOfSeveralCollidersPassesOnceAndOnlyOnceUntilRearmed) {
    GameObject* car = Racer("Car", "Player", 3);
    Steps(2);
    MoveTo(*car, 0);
    EXPECT_EQ(passes, std::vector<std::string>{"Gate"});
    EXPECT_FALSE(trigger->armed());
    // Out and through again without being armed: no pass.
    MoveTo(*car, -20);
    MoveTo(*car, 0);
    EXPECT_EQ(passes.size(), 1u);

    // Armed by the track switching the Detector on again, after the car has left.
    MoveTo(*car, -20);
    trigger->gameObject().SetActive(false);
    trigger->gameObject().SetActive(true);
    MoveTo(*car, 0);
    EXPECT_EQ(passes.size(), 2u);
}

TEST_F(WaypointTriggerTest, OnlyRacersCount) {
    GameObject* stranger = Racer("Traffic", "Vehicle", 2);
    Steps(2);
    MoveTo(*stranger, 0);
    EXPECT_TRUE(passes.empty());
    EXPECT_TRUE(trigger->armed());

    // The game's rule of who races replaces the default.
    trigger->isRacer = [](GameObject& racer) { return racer.CompareTag("Vehicle"); };
    MoveTo(*stranger, -20);
    MoveTo(*stranger, 0);
    EXPECT_EQ(passes.size(), 1u);
}

TEST_F(WaypointTriggerTest, AGateReArmedWithTheRacerStillInsideWaitsForTheNextPass) {
    GameObject* car = Racer("Car", "Player", 2);
    // The one-gate track: the pass switches the Detector off and on at once.
    trigger->onPassed = [this](engine::Transform& waypoint) {
        passes.push_back(waypoint.gameObject().name());
        trigger->gameObject().SetActive(false);
        trigger->gameObject().SetActive(true);
    };
    Steps(2);
    MoveTo(*car, 0);
    Steps(20);
    EXPECT_EQ(passes.size(), 1u);
    EXPECT_TRUE(trigger->armed());
    MoveTo(*car, -20);
    MoveTo(*car, 0);
    EXPECT_EQ(passes.size(), 2u);

    // Leaving while the gate is off counts as having left.
    trigger->gameObject().SetActive(false);
    MoveTo(*car, -20);
    trigger->gameObject().SetActive(true);
    Steps(3);
    MoveTo(*car, 0);
    EXPECT_EQ(passes.size(), 3u);
}

}  // namespace
}  // namespace platform::track
