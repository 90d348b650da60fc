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
#include "game/combat/player/player_chains.h"
#include "game/vehicles/impact/vehicle_impact.h"
#include "platform/character/character_layers.h"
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
TEST(VehicleRunOver, ACivilianThePlayerRunsDownDiesAndMakesHerWanted) {
    engine::Physics::ResetSettings();
    engine::Prefabs::Clear();
    SetPoliceHostile(false);
    auto runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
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

    engine::GameObject* civilian = engine::Instantiate(kCivilianPrefab, {0, 0, 0});
    auto* health = civilian->GetComponent<krHealthController>();
    ASSERT_NE(health, nullptr);
    auto* car = engine::Instantiate(platform::vehicles::kSedanCar, {0, 0, -14})->GetComponent<VehicleController>();
    car->driver = Driver::Player;
    runtime->RunFrames(25);
    // She wanders: the car comes at her from just behind, wherever she has got to.
    const engine::Vector3 her = civilian->transform().position();
    car->body()->set_position({her.x, car->transform().position().y, her.z - 5});
    car->body()->set_velocity({0, 0, 16});
    runtime->RunFrames(100);
    EXPECT_TRUE(health->isDead);
    auto* ragdoll = civilian->GetComponent<platform::character::Ragdoll>();
    ASSERT_TRUE(ragdoll->isActive);
    engine::Rigidbody* hips = ragdoll->PartBody(engine::HumanBodyBones::Hips);
    ASSERT_NE(hips, nullptr);
    EXPECT_GT(hips->transform().position().z, her.z + 2.0f) << "thrown ahead of the car";
    EXPECT_TRUE(PoliceHostile()) << "the player's kill counts";
    EXPECT_GT(car->speed(), 8.0f) << "and the car went on";

    SetPoliceHostile(false);
    runtime.reset();
    platform::vehicles::SetVehicleFitting({});
    engine::Prefabs::Clear();
    engine::Time::Reset();
}

}  // namespace
}  // namespace game::scenes
