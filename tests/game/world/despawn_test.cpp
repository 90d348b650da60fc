// The despawner: far and unseen goes at once, seen stays until out of every camera's view, the
// timed removal after a death, and the live counts it lowers, each only once.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/world/destroy_object.h"
#include "platform/vehicles/road_network.h"
#include "platform/vehicles/traffic_controller.h"
#include "tests/game/world/world_fixture.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vector3;
using platform::vehicles::TrafficController;

// The player at the origin with a camera on it looking along +z; a traffic controller that knows
// the player and has 5 people and 5 cars about (and never spawns more). Despawners clear beyond 20 m.
class Despawn : public WorldTest {
protected:
    static constexpr float kClear = 20.0f;

    Despawn() {
        runtime->BeginBatch();
        player = GameObject::Create("Player");
        camera = GameObject::Create("Camera");
        camera->AddComponent<engine::Camera>();
        traffic = GameObject::Create("Traffic")->AddComponent<TrafficController>();
        traffic->player = &player->transform();
        traffic->currentPedestrians = 5;
        traffic->currentVehicles = 5;
        // The controller's own spawning stays out of the way: these counts are the test's.
        traffic->spawnInterval = 1e6f;
        runtime->EndBatch();
    }

    DestroyObject* Ambient(const Vector3& at, bool human = true, bool vehicle = false) {
        runtime->BeginBatch();
        GameObject* root = GameObject::Create("Ambient");
        root->transform().set_position(at);
        root->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Box({1, 2, 1});
        auto* despawner = root->AddComponent<DestroyObject>();
        despawner->myRoot = root;
        despawner->myBody = root->AddComponent<engine::MeshRenderer>();
        despawner->clearDistance = kClear;
        despawner->human = human;
        despawner->vehicle = vehicle;
        runtime->EndBatch();
        return despawner;
    }

    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    TrafficController* traffic = nullptr;
};

TEST_F(Despawn, FarAndUnseenGoesInTheSameFrameSeenOrNearStays) {
    struct Case {
        const char* what;
        Vector3 at;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"just beyond, behind the camera", {0, 0, -(kClear + 0.05f)}, true},
        {"far, off to the side out of view", {-60, 0, 0}, true},
        {"just within, behind the camera", {0, 0, -(kClear - 0.5f)}, false},
        {"far but in view", {0, 0, 60}, false},
    };
    std::vector<engine::Ref<GameObject>> objects;
    for (const Case& c : cases) objects.emplace_back(&Ambient(c.at)->gameObject());
    runtime->Tick();
    int removed = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(!objects[i], cases[i].removed) << cases[i].what;
        removed += cases[i].removed;
    }
    EXPECT_EQ(traffic->currentPedestrians, 5 - removed);
    EXPECT_EQ(CountLogged("Destroy"), removed);

    // Turning the camera away leaves the far one out of every view.
    camera->transform().set_rotation(engine::Quaternion::Euler(0, 180, 0));
    runtime->Tick();
    EXPECT_FALSE(objects[3]);
    EXPECT_TRUE(objects[2]);
}

TEST_F(Despawn, AnyCameraSeeingItKeepsIt) {
    engine::Ref<GameObject> ahead = &Ambient({0, 0, 60})->gameObject();
    camera->transform().set_rotation(engine::Quaternion::Euler(0, 180, 0));
    runtime->BeginBatch();
    GameObject* second = GameObject::Create("SecondCamera");
    second->AddComponent<engine::Camera>();
    runtime->EndBatch();
    runtime->Tick();
    EXPECT_TRUE(ahead);
    second->SetActive(false);
    runtime->Tick();
    EXPECT_FALSE(ahead);
}

TEST_F(Despawn, NothingIsJudgedWhileTheControllerHasNoPlayer) {
    traffic->player.Reset();
    engine::Ref<GameObject> far = &Ambient({0, 0, -100})->gameObject();
    runtime->Tick();
    EXPECT_TRUE(far);
}

TEST_F(Despawn, CountsDropOncePerObjectAndNeverBelowZero) {
    traffic->currentPedestrians = 1;
    traffic->currentVehicles = 1;
    for (int i = 0; i < 3; ++i) Ambient({0, 0, -100 - 5.0f * i}, /*human=*/true, /*vehicle=*/false);
    for (int i = 0; i < 3; ++i) Ambient({0, 0, -100 - 5.0f * i}, /*human=*/false, /*vehicle=*/true);
    runtime->Tick();
    EXPECT_EQ(traffic->currentPedestrians, 0);
    EXPECT_EQ(traffic->currentVehicles, 0);
}

TEST_F(Despawn, TimedRemovalTakesTwoSecondsAndCountsOnceEvenIfDistanceGetsThereFirst) {
    DestroyObject* nearby = Ambient({0, 0, -5});
    engine::Ref<GameObject> body = &nearby->gameObject();
    nearby->DestroyThis();
    nearby->DestroyThis();
    Advance(1.9);
    EXPECT_TRUE(body);
    Advance(0.2);
    EXPECT_FALSE(body);
    EXPECT_EQ(traffic->currentPedestrians, 4);

    DestroyObject* walker = Ambient({0, 0, -5});
    body = &walker->gameObject();
    walker->DestroyThis();
    Advance(1.0);
    body->transform().set_position({0, 0, -50});
    runtime->Tick();
    EXPECT_FALSE(body);
    Advance(1.5);
    EXPECT_EQ(traffic->currentPedestrians, 3);
}

// A group switched off mid-countdown (out of the player's range) stops the countdown; switched on
// again it removes the body for what was left of the two seconds, instead of never.
TEST_F(Despawn, ATimedRemovalSwitchedOffMidwayFinishesWhenSwitchedOnAgain) {
    GameObject* group = GameObject::Create("Group");
    DestroyObject* fallen = Ambient({0, 0, -5});
    fallen->gameObject().transform().SetParent(&group->transform());
    engine::Ref<GameObject> body = &fallen->gameObject();
    fallen->DestroyThis();
    Advance(1.5);
    group->SetActive(false);
    Advance(5.0);
    EXPECT_TRUE(body);
    group->SetActive(true);
    Advance(0.4);
    EXPECT_TRUE(body);
    Advance(0.2);
    EXPECT_FALSE(body);
    EXPECT_EQ(traffic->currentPedestrians, 4);
}

// A walker of the controller's own that walks out of range goes back to its pool and, placed again,
// is judged afresh; one whose timed removal has begun is destroyed even when distance comes first.
TEST_F(Despawn, TheControllersOwnWalkersGoBackToItsPoolAndAreJudgedAfreshWhenPlacedAgain) {
    BuildWorld(/*withRoad=*/false);
    engine::Prefabs::Register("Walker", [](GameObject& root) {
        root.AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Box({1, 2, 1});
        auto* despawner = root.AddComponent<DestroyObject>();
        despawner->myRoot = &root;
        despawner->myBody = root.AddComponent<engine::MeshRenderer>();
        despawner->clearDistance = kClear;
        despawner->human = true;
    });
    traffic->pedestrianPrefab = "Walker";
    traffic->minSpawnRadius = 5;
    traffic->maxSpawnRadius = 15;
    traffic->currentPedestrians = 0;
    ASSERT_TRUE(traffic->SpawnPedestrian());
    ASSERT_TRUE(traffic->SpawnPedestrian());
    const std::vector<GameObject*> people = Built("Walker");
    ASSERT_EQ(people.size(), 2u);
    engine::Ref<GameObject> walker = people[0];
    engine::Ref<GameObject> fallen = people[1];
    fallen->GetComponent<DestroyObject>()->DestroyThis();

    player->transform().set_position({0, 0, -200});
    runtime->Tick();
    runtime->Tick();
    ASSERT_TRUE(walker);
    EXPECT_FALSE(walker->activeSelf());
    EXPECT_FALSE(fallen) << "a dying body was pooled";
    EXPECT_EQ(traffic->pooledPedestrians(), 1);
    EXPECT_EQ(traffic->currentPedestrians, 0);

    player->transform().set_position({0, 0, 0});
    ASSERT_TRUE(traffic->SpawnPedestrian());
    EXPECT_TRUE(walker->activeInHierarchy());
    EXPECT_EQ(traffic->currentPedestrians, 1);
    runtime->Tick();
    EXPECT_TRUE(walker->activeInHierarchy()) << "near the player it stays";
    player->transform().set_position({0, 0, -200});
    runtime->Tick();
    EXPECT_FALSE(walker->activeSelf());
    EXPECT_EQ(traffic->currentPedestrians, 0);
}

// The controller's own cars go back to its pool the same way, counted off once; a car that was
// never the controller's is destroyed.
TEST_F(Despawn, TheControllersOwnCarsGoBackToItsPoolCountedOffOnce) {
    runtime->BeginBatch();
    auto* roads = GameObject::Create("Roads")->AddComponent<platform::vehicles::RoadNetwork>();
    roads->AddLane(roads->AddNode({-100, 0, -40}), roads->AddNode({100, 0, -40}), {-100, 0, -40}, {100, 0, -40});
    roads->LinkCrossings();
    runtime->EndBatch();
    engine::Prefabs::Register("TrafficCar", [](GameObject& root) {
        for (const char* part : {"Wheels", "Seats", "CameraViews"}) GameObject::Create(part, &root.transform());
    });
    int built = 0;
    traffic->vehicleTemplates = {"TrafficCar"};
    traffic->bikeTemplates = {};
    traffic->vehicleMinSpawnRadius = 30;
    traffic->vehicleMaxSpawnRadius = 80;
    traffic->prepareVehicle = [&built](GameObject& car) {
        ++built;
        auto* despawner = car.AddComponent<DestroyObject>();
        despawner->clearDistance = 120;  // beyond where it is placed
        despawner->vehicle = true;
    };
    ASSERT_TRUE(traffic->SpawnVehicle());
    EXPECT_EQ(traffic->currentVehicles, 1) << "the count was not made exact";
    engine::Ref<GameObject> car = Built("TrafficCar")[0];
    DestroyObject* stranger = Ambient({0, 0, -100}, /*human=*/false, /*vehicle=*/true);
    engine::Ref<GameObject> strangerRef = &stranger->gameObject();

    player->transform().set_position({0, 0, 300});
    runtime->Tick();
    runtime->Tick();
    ASSERT_TRUE(car);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_FALSE(strangerRef);
    EXPECT_EQ(traffic->pooledVehicles(), 1);
    EXPECT_EQ(traffic->currentVehicles, 0);

    player->transform().set_position({0, 0, 0});
    ASSERT_TRUE(traffic->SpawnVehicle());
    EXPECT_TRUE(car->activeInHierarchy());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(traffic->currentVehicles, 1);
    runtime->Tick();
    EXPECT_TRUE(car->activeInHierarchy()) << "judged afresh, near the player it stays";
}

TEST_F(Despawn, TheWholeRootGoesAndAnEmptyRootMeansTheObjectItself) {
    runtime->BeginBatch();
    GameObject* car = GameObject::Create("Car");
    GameObject* wheel = GameObject::Create("Wheel", &car->transform());
    auto* onWheel = wheel->AddComponent<DestroyObject>();
    onWheel->myRoot = car;
    onWheel->vehicle = true;
    GameObject* loner = GameObject::Create("Loner");
    auto* onLoner = loner->AddComponent<DestroyObject>();
    runtime->EndBatch();
    engine::Ref<GameObject> carRef = car, lonerRef = loner;
    onWheel->DestroyThis();
    onLoner->DestroyThis();
    Advance(2.1);
    EXPECT_FALSE(carRef);
    EXPECT_FALSE(lonerRef);
    EXPECT_EQ(traffic->currentVehicles, 4);
}

}  // namespace
}  // namespace game::testing
