// Cars in the play city itself: down a street at speed, and up over a kerb onto a sidewalk; a
// civilian run down.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_vehicle.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_models.h"
#include "game/combat/ai/ai_chains.h"
#include "game/combat/player/player_chains.h"
#include "game/vehicles/impact/vehicle_impact.h"
#include "platform/character/ai_controller_interface.h"
#include "platform/character/character_layers.h"
#include "platform/character/damage.h"
#include "platform/character/ragdoll.h"
#include "scenes/city/city_builder.h"
#include "scenes/gameplay/people_prefabs.h"
#include "scenes/people/ai_character_builder.h"

namespace game::scenes {
namespace {

using platform::vehicles::Driver;
using platform::vehicles::VehicleController;

class CityDriving : public ::testing::Test {
protected:
    CityDriving() {
        engine::Physics::ResetSettings();
        engine::Prefabs::Clear();
        platform::vehicles::RegisterVehicleModels();
        BuildCity(7);
    }
    ~CityDriving() override {
        runtime.reset();
        engine::Prefabs::Clear();
        engine::Time::Reset();
    }
    void Run(double seconds) {
        const double until = engine::Time::fixedTime + seconds - 1e-6;
        while (engine::Time::fixedTime < until) runtime->Tick();
    }
    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
};

TEST_F(CityDriving, DownTheRingRoadFlatOutAndOverAKerb) {
    const float street = city::StreetLine(0);
    // Up the outer street along z, and across an inner street towards a block's sidewalk.
    auto* racer = engine::Instantiate(platform::vehicles::kSportsCar, {street, 0.3f, city::StreetLine(0)})
                      ->GetComponent<VehicleController>();
    auto* climber = engine::Instantiate(platform::vehicles::kSedanCar,
                                        {city::StreetLine(1), 0.3f, city::BlockCentre(1)},
                                        engine::Quaternion::Euler(0, 90, 0))
                        ->GetComponent<VehicleController>();
    for (VehicleController* car : {racer, climber}) car->driver = Driver::AI;
    Run(1);
    EXPECT_EQ(racer->wheels()->wheelsInContact(), 4);
    EXPECT_NEAR(racer->transform().position().y, city::kRoadHeight, 0.1f) << "standing on the road";

    racer->SetInput(1, 0, 0, false);
    climber->SetInput(0.35f, 0, 0, false);
    Run(6);
    EXPECT_GT(racer->speed(), 20.0f);
    EXPECT_NEAR(racer->transform().position().x, street, 1.5f) << "straight down the street";
    EXPECT_GT(racer->transform().up().y, 0.98f);
    EXPECT_EQ(racer->recoveries(), 0);
    // The sidewalk slab starts half a street from the centre line; the sedan is up on it.
    EXPECT_GT(climber->transform().position().x, city::StreetLine(1) + city::kStreetWidth * 0.5f + 3.0f);
    EXPECT_GT(climber->transform().position().y, city::kCurbHeight - 0.1f);
    EXPECT_FALSE(climber->IsUpsideDown());
}

// The whole chain: a civilian of the city's own prefab run over by the player at speed dies, falls
// as a ragdoll, and her death makes the player wanted.
// A civilian of the city's own prefab on open ground, a player-driven sedan and the player.
class VehicleRunOver : public ::testing::Test {
protected:
    VehicleRunOver() {
        engine::Physics::ResetSettings();
        engine::Prefabs::Clear();
        SetPoliceHostile(false);
        platform::character::RegisterCharacterLayers();
        RegisterPeoplePrefabs();
        InstallVehicleImpacts();
        platform::vehicles::RegisterVehicleModels();
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->transform().set_position({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->set_size({200, 1, 200});
        engine::GameObject* player = engine::GameObject::Create("Player");
        player->set_tag("Player");
        player->transform().set_position({-40, 0, 0});
        civilian = engine::Instantiate(kCivilianPrefab, {0, 0, 0});
        health = civilian->GetComponent<krHealthController>();
        ragdoll = civilian->GetComponent<platform::character::Ragdoll>();
        car = engine::Instantiate(platform::vehicles::kSedanCar, {0, 0, -14})->GetComponent<VehicleController>();
        car->driver = Driver::Player;
        runtime->RunFrames(25);
    }
    ~VehicleRunOver() override {
        SetPoliceHostile(false);
        runtime.reset();
        platform::vehicles::SetVehicleFitting({});
        engine::Prefabs::Clear();
        engine::Time::Reset();
    }
    // She wanders: the car comes at her from just behind, wherever she has got to.
    engine::Vector3 DriveAtHer(float speed) {
        const engine::Vector3 her = civilian->transform().position();
        car->body()->set_position({her.x, car->transform().position().y, her.z - 5});
        car->body()->set_velocity({0, 0, speed});
        return her;
    }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
    engine::GameObject* civilian = nullptr;
    krHealthController* health = nullptr;
    platform::character::Ragdoll* ragdoll = nullptr;
    VehicleController* car = nullptr;
};

TEST_F(VehicleRunOver, ACivilianThePlayerRunsDownDiesAndMakesHerWanted) {
    ASSERT_NE(health, nullptr);
    const engine::Vector3 her = DriveAtHer(16);
    runtime->RunFrames(100);
    EXPECT_TRUE(health->isDead);
    ASSERT_TRUE(ragdoll->isActive);
    engine::Rigidbody* hips = ragdoll->PartBody(engine::HumanBodyBones::Hips);
    ASSERT_NE(hips, nullptr);
    EXPECT_GT(hips->transform().position().z, her.z + 2.0f) << "thrown ahead of the car";
    EXPECT_TRUE(PoliceHostile()) << "the player's kill counts";
    EXPECT_GT(car->speed(), 8.0f) << "and the car went on";
}

// A blow that does not kill throws her down all the same; she gets up a few seconds later where
// she came to rest, upright, and walks on. Killed while down, she stays down.
TEST_F(VehicleRunOver, ACivilianKnockedDownGetsUpAgainUnlessSheDiesWhereSheLies) {
    auto* ai = civilian->GetComponent<platform::character::IAIController>();
    ASSERT_NE(ai, nullptr);
    const engine::Vector3 her = DriveAtHer(8);
    runtime->RunFrames(20);
    ASSERT_FALSE(health->isDead);
    EXPECT_LT(health->currentHealth, static_cast<float>(health->maxHealth));
    ASSERT_TRUE(ragdoll->IsKnockedDown()) << "knocked off her feet";
    engine::Rigidbody* hips = ragdoll->PartBody(engine::HumanBodyBones::Hips);
    ASSERT_NE(hips, nullptr);
    runtime->RunFrames(40);
    EXPECT_LT(hips->transform().position().y, 0.5f) << "lying in the street";
    EXPECT_FALSE(ai->KnockDown(2)) << "one fall at a time";

    runtime->RunFrames(50 * 6);
    EXPECT_FALSE(ragdoll->IsKnockedDown());
    EXPECT_FALSE(ragdoll->isActive);
    EXPECT_EQ(ragdoll->PartsRoot(), nullptr) << "the fallen body's parts are gone";
    EXPECT_FALSE(civilian->GetComponent<krControlAI>()->ragdolled);
    EXPECT_GT(civilian->transform().position().z, her.z + 1.0f) << "up where she was thrown to";
    EXPECT_NEAR(civilian->transform().position().y, 0.0f, 0.3f) << "on the ground, not under it";
    EXPECT_GT(engine::Vector3::Dot(civilian->transform().up(), engine::Vector3::up()), 0.99f) << "upright";
    const engine::Vector3 stood = civilian->transform().position();
    runtime->RunFrames(50 * 4);
    EXPECT_GT(engine::Vector3::Distance(civilian->transform().position(), stood), 0.5f) << "and on her way";

    ASSERT_TRUE(ai->KnockDown(2));
    platform::character::Damage lethal;
    lethal.damageValue = 1000;
    health->TakeDamage(lethal);
    ASSERT_TRUE(health->isDead);
    EXPECT_FALSE(ragdoll->IsKnockedDown()) << "death calls the getting up off";
    // Past the time she would have got up, for as long as the dead lie before they are cleared away.
    const engine::Ref<platform::character::Ragdoll> body(ragdoll);
    int framesDown = 0;
    for (; body && framesDown < 50 * 6; ++framesDown) {
        ASSERT_TRUE(body->isActive) << "the dead do not get up";
        runtime->RunFrames(1);
    }
    EXPECT_GT(framesDown, 50 * 2) << "she lay past her time to get up";
}

}  // namespace
}  // namespace game::scenes
