// The same drive at 30 and 144 frames per second ends in the same place; cars hit buildings and
// each other.

#include <cmath>
#include <memory>

#include "driving_fixture.h"

namespace platform::vehicles::testing {
namespace {

// Plays a fixed script of controls by physics time, every step, ahead of the car's own step.
class Script final : public engine::Behaviour {
public:
    engine::Ref<VehicleController> car;
    void FixedUpdate() override {
        const double t = engine::Time::fixedTime;
        if (t < 2.0) car->SetInput(1, 0, 0, false);
        else if (t < 3.0) car->SetInput(0.6f, 0.8f, 0, false);
        else if (t < 3.6) car->SetInput(0.2f, -0.5f, 0, true);
        else car->SetInput(-1, 0.3f, 0, false);
    }
};

struct Pose {
    engine::Vector3 position;
    engine::Vector3 forward;
};

Pose DriveAt(double fps) {
    engine::Physics::ResetSettings();
    engine::Time::Reset();
    engine::Runtime runtime(std::make_unique<engine::SimulatedClock>(1.0 / fps));
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform().set_position({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->set_size({1000, 1, 1000});
    VehicleController* car = engine::Instantiate(kSedanCar)->GetComponent<VehicleController>();
    car->driver = Driver::AI;
    // The script's object comes after the car, but the order is the same at any frame rate.
    engine::GameObject::Create("Script")->AddComponent<Script>()->car = car;
    while (engine::Time::fixedTime < 5.0 - 1e-6) runtime.Tick();
    return {car->transform().position(), car->transform().forward()};
}

TEST(VehicleDeterminism, TheSameDriveEndsInTheSamePlaceAt30And144FramesPerSecond) {
    RegisterVehicleModels();
    const Pose slow = DriveAt(30);
    const Pose fast = DriveAt(144);
    engine::Prefabs::Clear();
    engine::Time::Reset();
    EXPECT_GT(slow.position.magnitude(), 20.0f) << "it drove somewhere";
    EXPECT_LT((slow.position - fast.position).magnitude(), 0.001f);
    EXPECT_LT((slow.forward - fast.forward).magnitude(), 0.001f);
}

using VehicleCollisions = DrivingTest;

TEST_F(VehicleCollisions, ACarStopsAtABuildingAndShovesAParkedCar) {
    Ground();
    Wall("Building", {0, 5, 40}, {20, 10, 4});  // its face at z = 38
    VehicleController* car = Spawn(kSedanCar, {0, 0, 0});
    car->driver = Driver::AI;
    car->SetInput(1, 0, 0, false);
    Run(6);
    const float nose = car->transform().position().z + FindVehicleModel(kSedanCar)->size.z * 0.5f;
    EXPECT_LT(nose, 38.2f) << "through the wall";
    EXPECT_GT(nose, 36.0f) << "it got there";
    EXPECT_FALSE(car->IsUpsideDown());

    VehicleController* parked = Spawn(kCompactCar, {20, 0, 30});
    VehicleController* rammer = Spawn(kVanCar, {20, 0, 0});
    rammer->driver = Driver::AI;
    rammer->SetInput(1, 0, 0, false);
    Run(6);
    EXPECT_GT(parked->transform().position().z, 33.0f) << "pushed along, hand brake and all";
    EXPECT_LT(rammer->transform().position().z, parked->transform().position().z - 3.0f) << "not through it";
}

}  // namespace
}  // namespace platform::vehicles::testing
