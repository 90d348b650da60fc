// The city's race gates count the player on foot and a car she drives, through real physics and
// the vehicle package's model; a car nobody drives, or one the AI drives, goes through unseen.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "platform/track/waypoint_trigger.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_models.h"
#include "scenes/gameplay/race_track_builder.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using platform::vehicles::Driver;

class RaceGateTest : public ::testing::Test {
protected:
    RaceGateTest() {
        engine::Physics::ResetSettings();
        engine::Prefabs::Clear();
        platform::vehicles::RegisterVehicleModels();
        runtime->BeginBatch();
        GameObject* track = GameObject::Create("Track");
        gate = BuildRaceGate(track->transform(), 0, {0, 0, 0}, 0);
        trigger = gate->transform().Find("Detector")->gameObject().GetComponent<platform::track::WaypointTrigger>();
        trigger->onPassed = [this](engine::Transform&) { ++passes; };
        runtime->EndBatch();
    }
    ~RaceGateTest() override {
        runtime.reset();
        engine::Prefabs::Clear();
        engine::Physics::ResetSettings();
        engine::Time::Reset();
    }

    // Puts CAR in the gate and back out, kinematic so that nothing but the move happens.
    void DriveThrough(GameObject& car) {
        for (float z : {-15.0f, 0.0f, -15.0f}) {
            car.transform().set_position({0, 0.5f, z});
            for (int i = 0; i < 4; ++i) runtime->Tick();
        }
        trigger->gameObject().SetActive(false);  // armed again for the next, as the track does
        trigger->gameObject().SetActive(true);
    }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
    GameObject* gate = nullptr;
    platform::track::WaypointTrigger* trigger = nullptr;
    int passes = 0;
};

TEST_F(RaceGateTest, ACarCountsOnlyWhileSheDrivesIt) {
    GameObject* car = engine::Instantiate(platform::vehicles::kSedanCar, {0, 0.5f, -15});
    ASSERT_NE(car, nullptr);
    car->GetComponent<engine::Rigidbody>()->set_isKinematic(true);
    auto* controller = car->GetComponent<platform::vehicles::VehicleController>();
    struct Case {
        Driver driver;
        int passes;
    };
    for (const Case c : {Case{Driver::None, 0}, Case{Driver::AI, 0}, Case{Driver::Player, 1}}) {
        passes = 0;
        controller->driver = c.driver;
        DriveThrough(*car);
        EXPECT_EQ(passes, c.passes) << "driver " << static_cast<int>(c.driver);
    }

    // On foot.
    runtime->BeginBatch();
    GameObject* her = GameObject::Create("Player");
    her->set_tag("Player");
    her->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    her->AddComponent<engine::BoxCollider>()->set_size({0.6f, 1.8f, 0.4f});
    runtime->EndBatch();
    passes = 0;
    DriveThrough(*her);
    EXPECT_EQ(passes, 1);
}

}  // namespace
}  // namespace game::scenes
