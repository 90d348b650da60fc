// Getting in and out: a door in reach, a dying rider, a car that is going, a taken car's driver, the
// speed limit for getting out, the kerb side, walls at the doors, and a car removed with her in it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/reflection.h"
#include "engine/physics/capsule_collider.h"
#include "platform/vehicles/traffic_controller.h"
#include "platform/vehicles/vehicle_entry.h"
#include "tests/platform/vehicles/driving_fixture.h"

namespace platform::vehicles::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Whatever health a character carries, as the entry reads it: by name.
class EntryRiderHealth : public engine::Behaviour {
public:
    bool isDead = false;
    // The string is the key under which the flag is looked up, so it has to stay "isDead" even if
    // the member is renamed. Without it the dying rider below would not be refused.
    static void Reflect(engine::TypeBuilder<EntryRiderHealth>& t) {
        t.Base<engine::Behaviour>().Field("isDead", &EntryRiderHealth::isDead);
    }
};

// A sedan parked at the origin facing +z (its driver's door on the -x side), the player on foot
// beside that door, and the entry component with its events counted.
class VehicleEntries : public DrivingTest {
protected:
    // The order matters: Door() reads the car, so the car is spawned before the rider is placed,
    // and the entry gets its player before the first frames run.
    VehicleEntries() {
        // A street-sized ground: Bullet's rays read a two-kilometre box's top some centimetres out,
        // more than a kerb's height.
        Ground(200);
        car = Spawn(kSedanCar);
        rider = GameObject::Create("Player");
        // 0.8 out from the door is within reach. The refusal test uses 3 for a distance that is
        // not.
        rider->transform().set_position(Door("DriverDoor") + Vector3{-0.8f, 0, 0});
        rider->AddComponent<engine::Rigidbody>()->set_mass(65);
        auto* capsule = rider->AddComponent<engine::CapsuleCollider>();
        capsule->set_radius(0.3f);
        capsule->set_height(1.75f);
        // Half the height of 1.75, so the capsule's bottom is at the transform's origin. That is
        // why the tests can compare where().y with the ground's 0.
        capsule->set_center({0, 0.875f, 0});
        health = rider->AddComponent<EntryRiderHealth>();
        entry = GameObject::Create("VehicleEntry")->AddComponent<VehicleEntry>();
        entry->player = rider;
        entry->onEnter.Add([this] { ++entered; });
        entry->onExit.Add([this] { ++exited; });
        // These frames also let the entry find the car: the first test reads nearVehicle without
        // running any more.
        Run(1.0);  // the car settles on its wheels
    }
    // Gives the door's world position at the moment of the call, so it has to be asked again after
    // the car has moved. The name must exist under "Doors", because the result of Find is used
    // directly.
    Vector3 Door(const char* name) const { return car->transform().Find(std::string("Doors/") + name)->position(); }
    Vector3 where() const { return rider->transform().position(); }

    VehicleController* car = nullptr;
    GameObject* rider = nullptr;
    EntryRiderHealth* health = nullptr;
    VehicleEntry* entry = nullptr;
    int entered = 0, exited = 0;
};

TEST_F(VehicleEntries, GetsInAtADoorDrivesAndGetsOutBesideTheCar) {
    EXPECT_EQ(entry->nearVehicle.Get(), car);
    // What belongs to the world on her goes on while she drives; her body does not.
    entry->keepWhileRiding = {std::string(health->type().name())};
    // Interact works both ways: on foot it gets in at the near vehicle, and the same call further
    // down gets her out.
    ASSERT_TRUE(entry->Interact()) << entry->refusal;
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(rider->activeSelf()) << "stowed, not switched off: the world's parts on her run on";
    EXPECT_FALSE(rider->GetComponent<engine::Rigidbody>()->enabled());
    EXPECT_FALSE(rider->GetComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_TRUE(health->enabled()) << "a kept part";
    EXPECT_EQ(car->driver, Driver::Player);
    EXPECT_EQ(rider->transform().parent(), nullptr) << "carried at the seat, never the car's child";

    // The inputs are static and hold their value until changed, so each pedal is set back to 0
    // before the next step.
    DriverInput::accelFwd = 1;
    Run(2.0);
    DriverInput::accelFwd = 0;
    DriverInput::accelBack = 1;
    EXPECT_TRUE(RunUntil(6.0, [&] { return std::fabs(car->speed()) < 0.5f; }));
    DriverInput::accelBack = 0;
    // The drive has to cover real ground, or the seat check below would pass for a rider left
    // standing near the start.
    EXPECT_GT(car->transform().position().z, 5.0f);
    const Vector3 seat = car->transform().Find("Seats/Driver")->position();
    EXPECT_NEAR(Vector3::Distance(where(), seat), 0.0f, 0.3f) << "she rode along";

    ASSERT_TRUE(entry->Interact()) << entry->refusal;
    EXPECT_EQ(exited, 1);
    EXPECT_TRUE(rider->GetComponent<engine::Rigidbody>()->enabled());
    EXPECT_TRUE(rider->GetComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_EQ(car->driver, Driver::None);
    // Measured in the car's own space, because the car is no longer at the origin. Negative x is
    // the driver's side whatever its position and heading.
    const Vector3 local = car->transform().InverseTransformPoint(where());
    EXPECT_LT(local.x, -1.2f) << "out on the driver's side, clear of the body";
    EXPECT_NEAR(where().y, 0.0f, 0.05f);
}

TEST_F(VehicleEntries, RefusesADyingRiderADoorOutOfReachAndACarThatIsGoing) {
    health->isDead = true;
    // No frame runs between setting the flag and this call, so health has to be read when she
    // tries, not remembered from an earlier scan.
    EXPECT_FALSE(entry->TryEnter(car));
    EXPECT_EQ(entry->refusal, "dead");
    health->isDead = false;

    rider->transform().set_position(Door("DriverDoor") + Vector3{-3, 0, 0});
    // nearVehicle is renewed as frames run, so the move shows in it only after a short wait.
    Run(0.25);
    EXPECT_EQ(entry->nearVehicle.Get(), nullptr);
    EXPECT_FALSE(entry->Interact());
    // Interact had no near vehicle to use. TryEnter is handed the car directly and so has to
    // measure the reach itself.
    EXPECT_FALSE(entry->TryEnter(car));
    EXPECT_EQ(entry->refusal, "no door in reach");
    // Back at the door, so that distance cannot be the cause of the refusals that follow.
    rider->transform().set_position(Door("DriverDoor"));

    // Recycled by the traffic (switched off), then destroyed this very frame.
    car->gameObject().SetActive(false);
    EXPECT_FALSE(entry->TryEnter(car));
    EXPECT_EQ(entry->refusal, "vehicle gone");
    // Switched on again first, so the second refusal comes from the pending destruction and not
    // from the inactive state. The pointer is used only before the next frames run.
    car->gameObject().SetActive(true);
    engine::Destroy(&car->gameObject());
    EXPECT_FALSE(entry->TryEnter(car));
    EXPECT_EQ(entry->refusal, "vehicle gone");
    EXPECT_EQ(entered, 0);
    EXPECT_TRUE(rider->activeSelf());
    Run(0.25);
    EXPECT_EQ(entry->nearVehicle.Get(), nullptr);
}

TEST_F(VehicleEntries, ACarRemovedWithHerInItSetsHerDownWhereItWas) {
    ASSERT_TRUE(entry->TryEnter(car));
    // Copied before the car is destroyed, since the car cannot be asked for it afterwards.
    const Vector3 was = car->transform().position();
    engine::Destroy(&car->gameObject());
    Run(0.25);
    // A Ref tells whether the object still lives, which the raw pointer cannot. It is asserted
    // before rider is used again.
    engine::Ref<GameObject> she = rider;
    ASSERT_TRUE(she) << "the player went with the car";
    EXPECT_TRUE(rider->activeSelf());
    EXPECT_FALSE(entry->inVehicle());
    EXPECT_EQ(exited, 1);
    EXPECT_LT(Vector3::Distance(where(), was), 2.0f);
    EXPECT_NEAR(where().y, 0.0f, 0.05f);
}

TEST_F(VehicleEntries, TakingACarFromItsAiDriverPullsThemOutAtTheDoor) {
    engine::Prefabs::Register("Pedestrian", [](GameObject& root) { root.set_tag("Civilian"); });
    entry->pulledOutDriverPrefab = "Pedestrian";
    GameObject* pulled = nullptr;
    // Subscribed before TryEnter, because the person is handed over during that call and the next
    // assertion reads the pointer at once.
    entry->onDriverPulledOut.Add([&](GameObject& person) { pulled = &person; });
    car->driver = Driver::AI;
    ASSERT_TRUE(entry->TryEnter(car)) << entry->refusal;
    ASSERT_NE(pulled, nullptr);
    EXPECT_EQ(pulled->tag(), "Civilian");
    EXPECT_LT(Vector3::Distance(pulled->transform().position(), Door("DriverDoor")), 0.1f);
    EXPECT_EQ(car->driver, Driver::Player);

    // A car driving past at speed keeps its door shut.
    ASSERT_TRUE(entry->TryExit());
    car->driver = Driver::AI;
    car->SetInput(1, 0, 0, false);
    // One above the limit, so the car is clearly past it. The speed limit for getting out also
    // governs getting in.
    ASSERT_TRUE(RunUntil(6.0, [&] { return car->speed() > entry->exitSpeedLimit + 1; }));
    // The car has driven on, so she is put at the door's present place. With no frame in between,
    // reach is not in question and speed is the only cause left.
    rider->transform().set_position(Door("DriverDoor"));
    EXPECT_FALSE(entry->TryEnter(car));
    EXPECT_EQ(entry->refusal, "too fast");
    car->SetInput(0, 0, 1, true);
    // Stopped again, or the attempt below would be refused for speed before the missing prefab
    // mattered.
    ASSERT_TRUE(RunUntil(8.0, [&] { return std::fabs(car->speed()) < 0.5f; }));

    // No such prefab: a warning, and she still takes the car.
    car->driver = Driver::AI;
    entry->pulledOutDriverPrefab = "NoSuchPerson";
    rider->transform().set_position(Door("DriverDoor"));
    EXPECT_TRUE(entry->TryEnter(car));
    EXPECT_TRUE(Logged("no prefab 'NoSuchPerson'"));
}

TEST_F(VehicleEntries, GettingOutPicksTheKerbThenWhicheverSideIsFreeAndNeverAWall) {
    const float side = 1.3f;  // a wall's face this far from the car's middle blocks that door
    struct Case {
        const char* name;
        bool kerbRight, wallLeft, wallRight, wallBehind;
        int expected;  // -1 left, 1 right, 2 behind, 3 the roof, 0 refused
    } cases[] = {
        {"open street", false, false, false, false, -1},
        {"kerb on the passenger side", true, false, false, false, 1},
        {"wall at the driver's door", false, true, false, false, 1},
        {"kerb side walled", true, false, true, false, -1},
        {"walls both sides", false, true, true, false, 2},
        {"walls all round", false, true, true, true, 3},
    };
    // The car is parked at the origin throughout, so the props can be placed in world coordinates
    // that match its own sides.
    for (const Case& c : cases) {
        std::vector<GameObject*> props;
        // Centred at x = 1.3 + 2.5 = 3.8 and 5 wide, it spans 1.3 to 6.3, with its top at 0.15.
        // That is low enough to step out on, so it marks the preferred side and blocks nothing.
        if (c.kerbRight) props.push_back(Wall("Kerb", {side + 2.5f, 0.075f, 0}, {5, 0.15f, 12}));
        // The centre is 1.3 + 0.25 out and half the thickness is 0.25, which puts the face at
        // exactly 1.3.
        if (c.wallLeft) props.push_back(Wall("WallL", {-side - 0.25f, 1.5f, 0}, {0.5f, 3, 12}));
        if (c.wallRight) props.push_back(Wall("WallR", {side + 0.25f, 1.5f, 0}, {0.5f, 3, 12}));
        if (c.wallBehind) props.push_back(Wall("WallB", {0, 1.5f, -2.8f}, {6, 3, 0.5f}));
        // With the driver's door walled off she gets in on the passenger side, so that the case
        // tests getting out and not getting in.
        rider->transform().set_position(Door(c.wallLeft ? "PassengerDoor" : "DriverDoor"));
        Run(0.25);
        ASSERT_TRUE(entry->TryEnter(car)) << c.name << ": " << entry->refusal;
        ASSERT_TRUE(entry->TryExit()) << c.name << ": " << entry->refusal;
        const Vector3 local = car->transform().InverseTransformPoint(where());
        // Height is tested first, since on the roof x and z say nothing about a side, and then
        // behind before left and right. A spot that fits none gives 0, which no case expects.
        const int got = local.y > 1.0f ? 3 : local.z < -2.0f ? 2 : local.x < -1.0f ? -1 : local.x > 1.0f ? 1 : 0;
        EXPECT_EQ(got, c.expected) << c.name << " at " << local.x << "," << local.y << "," << local.z;
        for (GameObject* p : props) engine::Destroy(p);
        // Lets the destroyed props go before the next case, which would otherwise meet walls that
        // are not its own.
        Run(0.25);
    }
}

TEST_F(VehicleEntries, AtSpeedSheStaysInAndBelowTheLimitAWallSendsHerOutTheOtherSide) {
    ASSERT_TRUE(entry->TryEnter(car));
    DriverInput::accelFwd = 1;
    ASSERT_TRUE(RunUntil(6.0, [&] { return car->speed() > entry->exitSpeedLimit + 1; }));
    EXPECT_TRUE(entry->tooFastToExit());
    EXPECT_FALSE(entry->Interact());
    EXPECT_EQ(entry->refusal, "too fast");
    EXPECT_FALSE(rider->GetComponent<engine::CapsuleCollider>()->enabled()) << "still in";

    // Slowed below the limit along a wall on the driver's side.
    DriverInput::accelFwd = 0;
    DriverInput::accelBack = 1;
    // Two below the limit but not stopped: she gets out of a car that is still rolling.
    ASSERT_TRUE(RunUntil(6.0, [&] { return car->speed() < entry->exitSpeedLimit - 2; }));
    DriverInput::accelBack = 0;
    const engine::Transform& t = car->transform();
    // 1.55 less half the thickness of 0.5 leaves the face 1.3 from the car's middle, as in the
    // kerb test. The length of 40 keeps the wall beside the car while it rolls on.
    GameObject* wall = Wall("Wall", t.position() - t.right() * 1.55f + Vector3{0, 1.5f, 0}, {0.5f, 3, 40});
    // Turned to the car's heading, so the gap stays the same along the whole wall even if the car
    // has drifted off its line.
    wall->transform().set_rotation(t.rotation());
    Run(0.05);
    ASSERT_TRUE(entry->TryExit()) << entry->refusal;
    const Vector3 local = t.InverseTransformPoint(where());
    EXPECT_GT(local.x, 1.0f) << "out on the free side";
}

TEST_F(VehicleEntries, ABikeHasOneSideToGetOnAndOff) {
    // Ten to the side of the parked sedan, so that nearVehicle can only mean the bike once she
    // stands at its door.
    VehicleController* bike = Spawn(kStreetBike, {10, 0, 0});
    ASSERT_NE(bike, nullptr);
    Run(0.5);
    const Vector3 door = bike->transform().Find("Doors/DriverDoor")->position();
    rider->transform().set_position(door);
    Run(0.25);
    EXPECT_EQ(entry->nearVehicle.Get(), bike);
    ASSERT_TRUE(entry->Interact()) << entry->refusal;
    EXPECT_EQ(bike->driver, Driver::Player);
    ASSERT_TRUE(entry->Interact()) << entry->refusal;
    const Vector3 local = bike->transform().InverseTransformPoint(where());
    EXPECT_LT(local.x, -0.5f) << "off on the side she got on";
}

}  // namespace
}  // namespace platform::vehicles::testing
