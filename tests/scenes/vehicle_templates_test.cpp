// The phone's vehicle templates: one for every index of the code table, each copy a whole vehicle
// that drives off at full throttle (the helicopter a helicopter with its controller).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "platform/vehicles/helicopter_controller.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_models.h"
#include "scenes/gameplay/vehicle_templates.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using platform::vehicles::VehicleController;

// Builds the phone's vehicle templates into a GameManager, instantiates each one and drives the
// copies in a simulated world. The fixture owns the runtime and clears the state shared between
// tests: captured log, physics settings, prefabs and time. Copies settle first, then get full
// throttle, and are finally judged by position and tilt. The helicopter is only checked for its
// controller.
class VehicleTemplatesTest : public ::testing::Test {
protected:
    // The runtime member is initialised before this body runs, so it already exists when the
    // physics settings and prefabs are reset.
    VehicleTemplatesTest() {
        engine::Logger::ClearCapture();
        engine::Physics::ResetSettings();
        engine::Prefabs::Clear();
    }
    // The runtime is dropped by hand because members are destroyed only after the destructor's
    // body; left to that, it would outlive the prefab and time resets.
    ~VehicleTemplatesTest() override {
        runtime.reset();
        engine::Prefabs::Clear();
        engine::Time::Reset();
    }
    // Runs on from the current fixed time, so successive calls add up. The small margin absorbs
    // rounding in the summed steps, which could otherwise leave the clock a hair short of the
    // target and cost one tick more.
    void Run(double seconds) {
        const double until = engine::Time::fixedTime + seconds - 1e-6;
        while (engine::Time::fixedTime < until) runtime->Tick();
    }
    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
};

TEST_F(VehicleTemplatesTest, EveryTemplateCopiesIntoAVehicleThatDrives) {
    GameObject* ground = GameObject::Create("Ground");
    // A box one unit high, centred half a unit down, has its top at y = 0, the height the vehicles
    // are placed at.
    ground->transform().set_position({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->set_size({3000, 1, 3000});
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    BuildVehicleTemplates(*manager);
    ASSERT_EQ(manager->cars.size(), 18u);
    ASSERT_EQ(manager->bikes.size(), 5u);
    ASSERT_EQ(manager->tractors.size(), 2u);
    ASSERT_EQ(manager->otherVehicles.size(), 4u);
    ASSERT_EQ(manager->helicopter.size(), 1u);

    std::vector<VehicleController*> driven;
    // The 29 vehicles get a lane each, 60 apart, from x = -900 to -900 + 28 * 60 = 780, well
    // inside the ground's 3000 units.
    float lane = -900;
    for (auto* list : {&manager->cars, &manager->bikes, &manager->tractors, &manager->otherVehicles}) {
        for (const auto& original : *list) {
            ASSERT_TRUE(original);
            EXPECT_FALSE(original->activeInHierarchy()) << "a template is not in the world";
            GameObject* copy = engine::Instantiate(*original, {lane, 0, 0}, engine::Quaternion::identity());
            lane += 60;
            ASSERT_NE(copy, nullptr) << original->name();
            EXPECT_TRUE(platform::vehicles::CheckVehicleTemplate(*copy)) << original->name();
            auto* vehicle = copy->GetComponent<VehicleController>();
            ASSERT_NE(vehicle, nullptr) << original->name();
            EXPECT_TRUE(vehicle->enabled()) << original->name();
            vehicle->driver = platform::vehicles::Driver::AI;  // held to the inputs set below
            driven.push_back(vehicle);
        }
    }
    // Lane x = 0 is taken by the sixteenth vehicle, so the helicopter is set 200 units further
    // along z.
    GameObject* helicopter = engine::Instantiate(*manager->helicopter[0], {0, 0, 200}, engine::Quaternion::identity());
    ASSERT_NE(helicopter, nullptr);
    EXPECT_NE(helicopter->GetComponent<platform::vehicles::HelicopterController>(), nullptr);

    // One second without throttle lets the vehicles come to rest on their wheels before they are
    // driven.
    Run(1);
    for (VehicleController* v : driven) v->SetInput(1, 0, 0, false);
    Run(3);
    for (VehicleController* v : driven) {
        const engine::Vector3 at = v->transform().position();
        // The copies start at z = 0 with no rotation, so the position itself is the distance
        // driven forward.
        EXPECT_GT(at.z, 3.0f) << v->gameObject().name() << " drove off";
        // An up vector with y above 0.9 means a tilt of less than about 26 degrees.
        EXPECT_GT(v->transform().up().y, 0.9f) << v->gameObject().name() << " stays on its wheels";
    }
}

}  // namespace
}  // namespace game::scenes
