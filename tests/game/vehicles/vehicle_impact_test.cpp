// A car running into people: a slow bump hurts, a fast hit kills, and the player's driving counts
// as hers; a parked car hurts nobody.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/player/player_chains.h"
#include "game/vehicles/impact/vehicle_impact.h"
#include "platform/vehicles/driver_input.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_models.h"

namespace game {
namespace {

using platform::vehicles::Driver;
using platform::vehicles::VehicleController;

// Drives real car models into capsule people on flat ground and reads the outcome from the health
// controller, its damage event and the car's own impact component. Each collision follows one
// path: Person places the victim, CarComingAt settles a sedan 10 m short of the world's z origin
// and launches it, and Run ticks the simulation through the contact. The tests share the runtime,
// the ground and a tagged player who can be named as the sender of the damage.
class VehicleImpactTest : public ::testing::Test {
protected:
    VehicleImpactTest() {
        engine::Logger::ClearCapture();
        engine::Physics::ResetSettings();
        engine::Prefabs::Clear();
        platform::vehicles::DriverInput::Reset();
        // Comes before any car is instantiated: the tests never add a VehicleImpact to a car
        // themselves, yet the first one reads it off its sedan. The models are registered after
        // Prefabs::Clear, which would otherwise wipe them.
        InstallVehicleImpacts();
        platform::vehicles::RegisterVehicleModels();
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        // A box 1 m thick centred at -0.5 has its top at y = 0, where the people's feet are.
        ground->transform().set_position({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->set_size({400, 1, 400});
        player = engine::GameObject::Create("Player");
        player->set_tag("Player");
        // 50 m to the side, clear of the lanes at x = 0 to 60 along which the cars run.
        player->transform().set_position({-50, 0, 0});
    }
    ~VehicleImpactTest() override {
        runtime.reset();
        // The fitting and the prefabs are global and outlive the runtime, so they are emptied for
        // the next test.
        platform::vehicles::SetVehicleFitting({});
        engine::Prefabs::Clear();
        engine::Time::Reset();
    }

    static krHealthController* Person(const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("Walker");
        go->transform().set_position(at);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->set_radius(0.3f);
        capsule->set_height(1.8f);
        capsule->set_center({0, 0.9f, 0});
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->set_mass(70);
        // A blow can push the person along but cannot topple the capsule.
        body->set_constraints(engine::RigidbodyConstraints::FreezeRotation);
        return go->AddComponent<krHealthController>();
    }
    // A player-driven sedan coming at the person at SPEED from 10 m away, rolling on without throttle.
    VehicleController* CarComingAt(float speed, float x) {
        auto* car = engine::Instantiate(platform::vehicles::kSedanCar, {x, 0, -10})->GetComponent<VehicleController>();
        car->driver = Driver::Player;
        Run(0.6);
        // Set only after the 0.6 s of settling, and it replaces whatever motion the drop onto the
        // wheels left, so the run-up starts at exactly this speed.
        car->body()->set_velocity({0, 0, speed});
        return car;
    }
    void Run(double seconds) {
        // The small margin absorbs rounding in the summed time; without it a sum a hair short of
        // the target would cost an extra tick.
        const double until = engine::Time::fixedTime + seconds - 1e-6;
        while (engine::Time::fixedTime < until) runtime->Tick();
    }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
    engine::GameObject* player = nullptr;
};

TEST_F(VehicleImpactTest, ASlowBumpHurtsAFastHitKillsAndBothAreThePlayersDoing) {
    struct Case {
        float speed;
        bool killed;
    } cases[] = {{6.0f, false}, {17.0f, true}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        krHealthController* person = Person({x, 0, 0});
        const engine::Transform* sender = nullptr;
        int hits = 0;
        person->onReceiveDamage.Add([&](const platform::character::Damage& d) {
            sender = d.sender.Get();
            ++hits;
        });
        VehicleController* car = CarComingAt(c.speed, x);
        Run(1.5);
        EXPECT_EQ(hits, 1) << "one blow, however long the car pushes";
        EXPECT_EQ(person->isDead, c.killed);
        EXPECT_LT(person->currentHealth, 100.0f);
        if (!c.killed) {
            EXPECT_GT(person->currentHealth, 40.0f);
            EXPECT_GT(person->transform().position().z, 1.0f) << "knocked back off the bonnet";
        }
        // The blow is credited to the player's transform, not the car's, because the driver is
        // Driver::Player.
        EXPECT_EQ(sender, &player->transform());
        EXPECT_EQ(car->GetComponent<VehicleImpact>()->hits(), 1);
        // The first car and person are still in the world, so the next case gets a lane of its
        // own.
        x += 20;
    }
}

// People walking under their navigation are kinematic: the car must not stop dead against one.
TEST_F(VehicleImpactTest, ACarPloughsOnThroughAPersonItStrikesAndMeetsHerAgainLater) {
    krHealthController* person = Person({0, 0, 0});
    person->maxHealth = 1000;
    auto* body = person->GetComponent<engine::Rigidbody>();
    body->set_isKinematic(true);
    int hits = 0;
    person->onReceiveDamage.Add([&](const platform::character::Damage&) { ++hits; });
    VehicleController* car = CarComingAt(9, 0);
    Run(2);
    EXPECT_EQ(hits, 1);
    EXPECT_GT(car->speed(), 6.0f) << "kept most of its speed";
    EXPECT_GT(car->transform().position().z, 5.0f) << "went on past her";
    EXPECT_FALSE(car->IsUpsideDown());
    // Once clear of each other they are solid to each other again: the next pass is a new blow.
    body->set_position({0, 0, car->transform().position().z + 12});
    // At 6 m/s, the least speed accepted above, 2.5 s covers 15 m, enough to close the 12 m gap.
    Run(2.5);
    EXPECT_EQ(hits, 2);
}

TEST_F(VehicleImpactTest, ParkedOrCreepingCarsHurtNobodyAndAiDriversAnswerThemselves) {
    // Stands alone, attached to no car, since DamageFor needs only the speed and the health passed
    // to it.
    VehicleImpact impact;
    struct Case {
        float speed;
        int expected;  // -1: kills
    } cases[] = {{0.5f, 0}, {2.4f, 0}, {4.0f, 14}, {11.9f, 85}, {12.0f, -1}, {NAN, 0}};
    // Against 100 health the harm starts somewhere between 2.4 and 4.0 m/s, reaches 85 at 11.9 and
    // passes 100 at 12.0. NaN needs its own case: every ordered comparison with it is false, so a
    // simple minimum-speed test could let it through.
    for (const Case& c : cases) {
        const int damage = impact.DamageFor(c.speed, 100);
        if (c.expected < 0) EXPECT_GT(damage, 100) << c.speed;
        else EXPECT_EQ(damage, c.expected) << c.speed;
    }

    krHealthController* person = Person({0, 0, 0});
    auto* parked = engine::Instantiate(platform::vehicles::kVanCar, {0, 0, -3.5f})->GetComponent<VehicleController>();
    person->GetComponent<engine::Rigidbody>()->set_velocity({0, 0, -3});  // walks into it
    Run(1);
    EXPECT_EQ(person->currentHealth, 100.0f);

    // A car under an AI driver answers for its own harm, and the traffic kills nobody.
    krHealthController* other = Person({30, 0, 0});
    const engine::Transform* sender = nullptr;
    other->onReceiveDamage.Add([&](const platform::character::Damage& d) { sender = d.sender.Get(); });
    VehicleController* car = CarComingAt(8, 30);
    // CarComingAt leaves the player as driver, so the change must be made before the car has
    // covered the 10 m to the person.
    car->driver = Driver::AI;
    Run(1.5);
    EXPECT_EQ(sender, &car->transform());
    krHealthController* third = Person({60, 0, 0});
    VehicleController* fast = CarComingAt(20, 60);
    fast->driver = Driver::AI;
    // 20 m/s is far above the 12 m/s at which DamageFor turns lethal, so she survives only if harm
    // from an AI driver is held short of killing.
    Run(1.5);
    EXPECT_FALSE(third->isDead) << "knocked down at 20 m/s, not killed";
    EXPECT_LT(third->currentHealth, 100.0f);
    (void)parked;
}

}  // namespace
}  // namespace game
