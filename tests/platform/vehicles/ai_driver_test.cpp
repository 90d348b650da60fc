// Real cars driven by AiDriver on a plus-shaped crossing of two long streets: it keeps to its lane
// and turns where it chose to, follows a slower car and stops behind it, stops for a person and
// for the player, joins a lane from off the road, and gets out of a jam (backs off and goes
// another way; stuck where nobody sees it, it is recycled). Far from the player and unseen it
// drives dormant, without its physics, and wakes at its pace.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "platform/vehicles/ai_driver.h"
#include "platform/vehicles/road_network.h"
#include "platform/vehicles/traffic_controller.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_models.h"

namespace platform::vehicles {
namespace {

using engine::GameObject;
using engine::Vector3;

// Flat ground 400 m across; two streets crossing at the origin, arms 150 m long, a lane each way
// 3 m right of the centre line, the lanes ending 6 m short of the crossing's centre.
class DrivingCars : public ::testing::Test {
protected:
    enum Arm { North, East, South, West };

    DrivingCars() {
        engine::Logger::ClearCapture();
        engine::Random::Default().InitState(11);
        engine::Physics::ResetSettings();
        engine::Prefabs::Clear();
        RegisterVehicleModels();
        runtime->BeginBatch();
        GameObject* ground = GameObject::Create("Ground");
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->set_size({400, 1, 400});
        box->set_center({0, -0.5f, 0});
        roads = GameObject::Create("Roads")->AddComponent<RoadNetwork>();
        const int centre = roads->AddNode({0, 0, 0});
        const Vector3 arms[] = {{0, 0, 150}, {150, 0, 0}, {0, 0, -150}, {-150, 0, 0}};
        for (const Vector3& arm : arms) {
            const int outer = roads->AddNode(arm);
            inbound.push_back(Lane(outer, centre));
            outbound.push_back(Lane(centre, outer));
        }
        roads->LinkCrossings();
        runtime->EndBatch();
    }
    ~DrivingCars() override {
        runtime.reset();
        engine::Prefabs::Clear();
        engine::Time::Reset();
        engine::Physics::ResetSettings();
    }
    int Lane(int from, int to) {
        const Vector3 a = roads->node(from), b = roads->node(to);
        const Vector3 dir = (b - a) * (1.0f / Vector3::Distance(a, b));
        const Vector3 right{dir.z, 0, -dir.x};
        const float trimA = from == 0 ? 6.0f : 0.0f, trimB = to == 0 ? 6.0f : 0.0f;
        return roads->AddLane(from, to, a + dir * trimA + right * 3, b - dir * trimB + right * 3, 6.0f, 13.9f);
    }
    // A car of MODEL on ARM's inbound lane ALONG metres from its outer end, driven by an AiDriver.
    AiDriver* Car(Arm arm, float along, const char* model = "Car_Sedan") {
        const RoadLane& l = roads->lane(inbound[arm]);
        return CarAt(l.start + l.direction * along, l.direction, model);
    }
    AiDriver* CarAt(const Vector3& at, const Vector3& facing, const char* model = "Car_Sedan") {
        runtime->BeginBatch();
        GameObject* car = engine::Instantiate(model, at, engine::Quaternion::LookRotation(facing));
        AiDriver* driver = car ? car->AddComponent<AiDriver>() : nullptr;
        runtime->EndBatch();
        return driver;
    }
    // Something standing on the road: a person's capsule (tagged TAG) or a wall.
    GameObject* Person(const Vector3& at, const std::string& tag) {
        runtime->BeginBatch();
        GameObject* person = GameObject::Create("Person");
        person->set_tag(tag);
        person->transform().set_position(at);
        auto* capsule = person->AddComponent<engine::CapsuleCollider>();
        capsule->set_height(1.8f);
        capsule->set_radius(0.35f);
        capsule->set_center({0, 0.9f, 0});
        auto* body = person->AddComponent<engine::Rigidbody>();
        body->set_isKinematic(true);
        runtime->EndBatch();
        return person;
    }
    GameObject* Wall(const Vector3& at, const Vector3& size) {
        runtime->BeginBatch();
        GameObject* wall = GameObject::Create("Wall");
        wall->transform().set_position(at + Vector3{0, size.y / 2, 0});
        wall->AddComponent<engine::BoxCollider>()->set_size(size);
        runtime->EndBatch();
        return wall;
    }
    void Advance(double seconds, const std::function<void()>& everyFrame = {}) {
        const double until = engine::Time::time + seconds - 1e-6;
        while (engine::Time::time < until) {
            runtime->Tick();
            if (everyFrame) everyFrame();
        }
    }
    // How far POSITION lies from LANE's centre line, sideways.
    float OffLane(int lane, const Vector3& position) const {
        const RoadLane& l = roads->lane(lane);
        const Vector3 right{l.direction.z, 0, -l.direction.x};
        return std::abs(Vector3::Dot(position - l.start, right));
    }
    static float Speed(AiDriver* d) { return d->GetComponent<VehicleController>()->speed(); }
    static Vector3 At(AiDriver* d) { return d->transform().position(); }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    RoadNetwork* roads = nullptr;
    std::vector<int> inbound, outbound;
};

// Along a street and round the corner it chose: on the lane's centre line away from the
// crossings, never out of its lane (half its 6 m width) anywhere, at the speed limit and no more.
TEST_F(DrivingCars, KeepsToItsLaneAtTheLimitAndTurnsWhereItChose) {
    struct Case {
        const char* model;
        Arm exit;
        float centreLine;  // how far off it, at most, away from the crossings
    };
    // A bike leans out of a turn and back, and takes a little longer to settle on the line.
    const Case cases[] = {
        {"Car_Sedan", East, 1.0f}, {"Car_Van", West, 1.0f}, {"Car_Compact", North, 1.0f}, {"Bike_Street", East, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        AiDriver* driver = Car(South, 20, c.model);
        ASSERT_NE(driver, nullptr);
        ASSERT_TRUE(driver->TakeExit(outbound[c.exit]));
        ASSERT_EQ(driver->lane(), inbound[South]);
        float worstMid = 0, worst = 0, fastest = 0;
        bool turned = false;
        Advance(16.0, [&] {
            fastest = std::max(fastest, Speed(driver));
            if (driver->onCrossing()) return;
            turned = turned || driver->lane() == outbound[c.exit];
            const RoadLane& l = roads->lane(driver->lane());
            const float along = Vector3::Dot(At(driver) - l.start, l.direction);
            const float off = OffLane(driver->lane(), At(driver));
            worst = std::max(worst, off);
            if (along > 8 && along < l.length - 8) worstMid = std::max(worstMid, off);
        });
        EXPECT_TRUE(turned);
        EXPECT_EQ(driver->lane(), outbound[c.exit]);
        EXPECT_LT(worstMid, c.centreLine) << "off the centre line";
        EXPECT_LT(worst, 2.5f) << "out of its lane";
        EXPECT_GT(fastest, 12.0f);
        EXPECT_LT(fastest, 13.9f * 1.05f);
        EXPECT_FALSE(driver->GetComponent<VehicleController>()->IsUpsideDown());
        engine::Destroy(&driver->gameObject());
        runtime->Tick();
    }
}

TEST_F(DrivingCars, FollowsASlowerCarAndStopsBehindItWithoutTouching) {
    AiDriver* leader = Car(South, 40);
    AiDriver* follower = Car(South, 5);
    leader->cruiseFactor = 0.45f;
    float closest = 1e9f;
    const auto gap = [&] { return Vector3::Distance(At(leader), At(follower)); };
    Advance(14.0, [&] { closest = std::min(closest, gap()); });
    EXPECT_NEAR(Speed(follower), Speed(leader), 1.5f) << "not following at the leader's pace";
    EXPECT_EQ(follower->obstacle(), driving::Obstacle::Vehicle);
    // The leader stops dead (its driver gets out): the follower stops behind it, before its
    // patience runs out.
    leader->set_enabled(false);
    Advance(3.5, [&] { closest = std::min(closest, gap()); });
    EXPECT_LT(std::abs(Speed(follower)), 0.3f);
    EXPECT_GT(closest, 5.5f) << "ran into it";  // two half lengths and a little
    EXPECT_LT(gap(), 12.0f) << "stopped too far back";
}

// A person, then the player, standing in the lane: the car stops short of them, then goes on
// once the way is clear.
TEST_F(DrivingCars, StopsForAPersonInTheRoadAndForThePlayer) {
    for (const char* tag : {"Civilian", "Player"}) {
        SCOPED_TRACE(tag);
        AiDriver* driver = Car(South, 10);
        const Vector3 ahead = roads->lane(inbound[South]).start + Vector3{0, 0, 70};
        GameObject* person = Person(ahead, tag);
        float nearest = 1e9f;
        // Up to when it has stood still a second.
        float still = 0;
        Advance(9.0, [&] {
            nearest = std::min(nearest, Vector3::Distance(At(driver), ahead));
            still = std::abs(Speed(driver)) < 0.2f && nearest < 40 ? still + 1.0f / 60 : 0;
        });
        EXPECT_GT(still, 1.0f) << "did not stop";
        EXPECT_EQ(driver->obstacle(),
                  std::string(tag) == "Player" ? driving::Obstacle::Player : driving::Obstacle::Person);
        EXPECT_GT(nearest, driving::kPersonGap) << "came too close";
        EXPECT_LT(nearest, 12.0f) << "stopped too far off";
        engine::Destroy(person);
        Advance(2.5);
        EXPECT_GT(Speed(driver), 2.0f) << "did not go on";
        engine::Destroy(&driver->gameObject());
        runtime->Tick();
    }
}

// The player standing in a crossing, where a car's turn takes it through her: its look ahead
// points at the far end of the bend, not at her, yet it stops short of her all the same.
TEST_F(DrivingCars, StopsForThePlayerStandingInTheBendItTakes) {
    for (Arm exit : {West, East}) {
        SCOPED_TRACE(exit == West ? "left turn" : "right turn");
        // Where the turn goes when nobody is in the way: half-way round.
        AiDriver* scout = Car(South, 100);
        ASSERT_TRUE(scout->TakeExit(outbound[exit]));
        std::vector<Vector3> bend;
        Advance(10.0, [&] {
            if (scout->onCrossing()) bend.push_back(At(scout));
        });
        ASSERT_GT(bend.size(), 10u);
        const Vector3 her = bend[bend.size() / 2];
        engine::Destroy(&scout->gameObject());
        runtime->Tick();

        GameObject* player = Person({her.x, 0, her.z}, "Player");
        runtime->BeginBatch();
        auto* traffic = GameObject::Create("Traffic")->AddComponent<TrafficController>();
        traffic->player = &player->transform();
        traffic->maxPedestrians = 0;
        traffic->maxVehicles = 0;
        runtime->EndBatch();
        AiDriver* driver = Car(South, 100);
        ASSERT_TRUE(driver->TakeExit(outbound[exit]));
        float nearest = 1e9f;
        bool stood = false;
        Advance(10.0, [&] {
            nearest = std::min(nearest, Vector3::Distance(At(driver), player->transform().position()));
            stood = stood || (nearest < 8 && std::abs(Speed(driver)) < 0.3f);
        });
        // Held up, it may back off and go another way; it never touches her (her 0.35 m and its
        // half width of 0.9 m).
        EXPECT_TRUE(stood) << "did not stop for her";
        EXPECT_GT(nearest, 1.5f) << "ran into her";
        engine::Destroy(player);
        engine::Destroy(&traffic->gameObject());
        engine::Destroy(&driver->gameObject());
        runtime->Tick();
    }
}

TEST_F(DrivingCars, JoinsTheNearestLaneGoingItsWayFromOffTheRoad) {
    // 18 m left of the north arm's northbound lane, turned 40 degrees towards it.
    AiDriver* driver = CarAt({-15, 0, 30}, {0.64f, 0, 0.77f});
    Advance(7.0);
    EXPECT_EQ(driver->lane(), outbound[North]);
    EXPECT_EQ(driver->state(), AiDriver::State::Driving);
    EXPECT_LT(OffLane(outbound[North], At(driver)), 1.0f);
    EXPECT_GT(Speed(driver), 8.0f);
}

// The player took the car: switching its driver off and on again leaves it hers, untouched.
TEST_F(DrivingCars, ACarThePlayerDrivesStaysHers) {
    AiDriver* driver = Car(South, 20);
    Advance(2.0);
    VehicleController* car = driver->GetComponent<VehicleController>();
    ASSERT_EQ(car->driver, Driver::AI);
    car->driver = Driver::Player;
    driver->set_enabled(false);
    EXPECT_EQ(car->driver, Driver::Player);
    driver->set_enabled(true);
    EXPECT_EQ(car->driver, Driver::Player);
    // And once she is out (nobody drives), switching it on makes it traffic again.
    car->driver = Driver::None;
    driver->set_enabled(false);
    driver->set_enabled(true);
    EXPECT_EQ(car->driver, Driver::AI);
}

// Blocked for good, in sight of a camera (so it is not recycled): in the crossing, it backs off and
// takes the one exit still open; by something on its own lane, it turns round.
TEST_F(DrivingCars, ABlockedCarBacksOffAndGoesAnotherWay) {
    struct Case {
        const char* what;
        Vector3 wall, size;
        Arm from;
        float along;
        int wayOut;
    };
    const Case cases[] = {
        {"straight on and left blocked in the crossing", {3, 0, 0.5f}, {6, 2, 1}, South, 100, outbound[East]},
        {"a wall across its own lane", {3, 0, -60}, {6, 2, 1}, South, 40, outbound[South]},
    };
    runtime->BeginBatch();
    GameObject* camera = GameObject::Create("Camera");
    camera->transform().set_position({0, 120, -40});
    camera->transform().set_rotation(engine::Quaternion::Euler(90, 0, 0));
    camera->AddComponent<engine::Camera>()->farClipPlane = 500;
    runtime->EndBatch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* wall = Wall(c.wall, c.size);
        AiDriver* driver = Car(c.from, c.along);
        ASSERT_TRUE(driver->TakeExit(outbound[North]));
        engine::Ref<GameObject> car = &driver->gameObject();
        bool out = false;
        Advance(30.0, [&] { out = out || (car && driver->lane() == c.wayOut && !driver->onCrossing()); });
        ASSERT_TRUE(car) << "recycled in sight";
        EXPECT_GE(driver->backOffs(), 1);
        EXPECT_TRUE(out) << "still stuck, on lane " << driver->lane();
        engine::Destroy(wall);
        engine::Destroy(&driver->gameObject());
        runtime->Tick();
    }
}

TEST_F(DrivingCars, AStuckCarIsRecycledOnlyOnceNoCameraSeesIt) {
    TrafficController* traffic = nullptr;
    runtime->BeginBatch();
    GameObject* camera = GameObject::Create("Camera");
    camera->transform().set_position({0, 20, -160});
    camera->AddComponent<engine::Camera>();
    traffic = GameObject::Create("Traffic")->AddComponent<TrafficController>();
    traffic->spawnInterval = 1e6f;
    traffic->player = &camera->transform();
    runtime->EndBatch();
    // Walled in, front and back, mid-street: it can go nowhere.
    AiDriver* driver = Car(South, 60);
    Wall({3, 0, -80}, {8, 2, 1});
    Wall({3, 0, -96}, {8, 2, 1});
    engine::Ref<GameObject> car = &driver->gameObject();
    Advance(16.0);
    ASSERT_TRUE(car) << "recycled in sight";
    EXPECT_GE(driver->jammedSeconds(), 12.0f);
    camera->SetActive(false);
    Advance(0.2);
    // Not one of the controller's (its own go back to its pool: tests/platform/vehicles/
    // traffic_vehicles_test.cpp), so it is destroyed.
    EXPECT_FALSE(car) << "not recycled once out of sight";
    EXPECT_EQ(traffic->currentVehicles, 0);
}

// One of the traffic controller's own, walled in where nobody sees it: handed back to the pool
// from its own physics step, counted off, and placed again it drives as traffic.
TEST_F(DrivingCars, TheControllersOwnStuckCarGoesBackToItsPoolAndDrivesAgain) {
    runtime->BeginBatch();
    GameObject* player = GameObject::Create("Player");
    auto* traffic = GameObject::Create("Traffic")->AddComponent<TrafficController>();
    traffic->player = &player->transform();
    traffic->maxPedestrians = 0;
    traffic->maxVehicles = 1;
    traffic->vehicleTemplates = {"Car_Sedan"};
    traffic->bikeTemplates = {};
    traffic->vehicleMinSpawnRadius = 0;
    traffic->vehicleMaxSpawnRadius = 1000;
    traffic->spawnInterval = 1e6f;
    traffic->prepareVehicle = [](GameObject& car) { car.AddComponent<AiDriver>(); };
    runtime->EndBatch();
    ASSERT_TRUE(traffic->SpawnVehicle());
    AiDriver* driver = GameObject::FindWithTag("Vehicle")->GetComponent<AiDriver>();
    ASSERT_NE(driver, nullptr);
    engine::Ref<GameObject> car = &driver->gameObject();
    // A closed pen round it: walls ahead and behind, and along both sides.
    const Vector3 at = At(driver), along = car->transform().forward();
    const Vector3 side{along.z, 0, -along.x};
    const Vector3 across{std::abs(along.z) * 8 + 1, 2, std::abs(along.x) * 8 + 1};
    const Vector3 lengthways{std::abs(along.x) * 13 + 1, 2, std::abs(along.z) * 13 + 1};
    std::vector<GameObject*> pen{Wall(at + along * 6, across), Wall(at - along * 6, across),
                                 Wall(at + side * 4, lengthways), Wall(at - side * 4, lengthways)};
    Advance(16.0);
    ASSERT_TRUE(car);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(traffic->pooledVehicles(), 1);
    EXPECT_EQ(traffic->currentVehicles, 0);

    for (GameObject* wall : pen) engine::Destroy(wall);
    runtime->Tick();
    ASSERT_TRUE(traffic->SpawnVehicle());
    EXPECT_TRUE(car->activeInHierarchy());
    EXPECT_EQ(traffic->currentVehicles, 1);
    EXPECT_EQ(driver->backOffs(), 0) << "its old jam came along";
    Advance(4.0);
    EXPECT_EQ(car->GetComponent<VehicleController>()->driver, Driver::AI);
    EXPECT_GT(Speed(driver), 5.0f);
}

// The player (with the traffic controller that knows her) put down at P.
GameObject* PlayerAt(engine::Runtime& runtime, const Vector3& p) {
    runtime.BeginBatch();
    GameObject* player = GameObject::Create("Player");
    player->transform().set_position(p);
    auto* traffic = GameObject::Create("Traffic")->AddComponent<TrafficController>();
    traffic->player = &player->transform();
    traffic->maxPedestrians = 0;
    traffic->maxVehicles = 0;
    traffic->spawnInterval = 1e6f;
    runtime.EndBatch();
    return player;
}

// Nobody near and nothing seeing it, it cruises on dormant, through the crossing onto the lane it
// chose, on the centre line at the limit; she comes near and it is a car on its wheels again,
// rolling at the pace it had.
TEST_F(DrivingCars, FarAndUnseenItDrivesDormantAlongItsWayAndWakesAtItsPace) {
    GameObject* player = PlayerAt(*runtime, {0, 0, -140});
    AiDriver* driver = Car(North, 10);
    ASSERT_TRUE(driver->TakeExit(outbound[East]));
    auto* body = driver->GetComponent<engine::Rigidbody>();
    Advance(4.0);
    ASSERT_TRUE(driver->dormant());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_GT(Speed(driver), 12.0f);
    EXPECT_LT(OffLane(inbound[North], At(driver)), 0.05f);
    float worst = 0;
    Advance(14.0, [&] {
        if (driver->lane() == outbound[East] && !driver->onCrossing())
            worst = std::max(worst, OffLane(outbound[East], At(driver)));
    });
    ASSERT_EQ(driver->lane(), outbound[East]);
    ASSERT_TRUE(driver->dormant());
    EXPECT_LT(worst, 0.05f);
    EXPECT_GT(At(driver).x, 15.0f);

    const float pace = Speed(driver);
    player->transform().set_position(At(driver) + Vector3{0, 0, 25});
    Advance(0.1);
    EXPECT_FALSE(driver->dormant());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(driver->GetComponent<engine::RaycastVehicle>()->isBuilt());
    EXPECT_NEAR(body->velocity().magnitude(), pace, 1.5f);
    Advance(1.5);
    EXPECT_GT(Speed(driver), pace - 2.0f) << "lost its pace waking";
    EXPECT_LT(OffLane(outbound[East], At(driver)), 0.5f);
    EXPECT_EQ(driver->GetComponent<engine::RaycastVehicle>()->wheelsInContact(), 4);
}

// Only the far and unseen go dormant: near her, near a car she drives, or in a camera's view the
// car stays on its wheels.
TEST_F(DrivingCars, ThePlayerNearACarSheDrivesOrACameraKeepsItAwake) {
    struct Case {
        const char* what;
        Vector3 player;
        bool herCar, camera, dormant;
    };
    const Case cases[] = {
        {"nobody near, nothing sees it", {0, 0, -140}, false, false, true},
        {"she stands 50 m off", {-40, 0, 110}, false, false, false},
        {"she drives a car 50 m off", {0, 0, -140}, true, false, false},
        {"a camera sees it", {0, 0, -140}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* player = PlayerAt(*runtime, c.player);
        runtime->BeginBatch();
        GameObject* camera = nullptr;
        if (c.camera) {
            camera = GameObject::Create("Camera");
            camera->transform().set_position({0, 100, 120});
            camera->transform().set_rotation(engine::Quaternion::Euler(90, 0, 0));
            camera->AddComponent<engine::Camera>()->farClipPlane = 500;
        }
        runtime->EndBatch();
        GameObject* hers = nullptr;
        if (c.herCar) {
            runtime->BeginBatch();
            hers = engine::Instantiate("Car_Sedan", {-40, 0.5f, 110}, engine::Quaternion::identity());
            hers->GetComponent<VehicleController>()->driver = Driver::Player;
            runtime->EndBatch();
        }
        AiDriver* driver = Car(North, 10);
        bool dormant = false;
        Advance(4.0, [&] { dormant = dormant || driver->dormant(); });
        EXPECT_EQ(dormant, c.dormant);
        for (GameObject* o : {player, camera, hers, &driver->gameObject()})
            if (o) engine::Destroy(o);
        engine::Destroy(&TrafficController::Instance->gameObject());
        runtime->Tick();
    }
}

// Dormant, it passes a car parked at the kerb and stops behind one standing in its lane, as a
// driver looking ahead would, without running into it.
TEST_F(DrivingCars, DormantItPassesACarAtTheKerbAndStopsBehindOneInItsLane) {
    PlayerAt(*runtime, {0, 0, -140});
    const RoadLane& l = roads->lane(inbound[North]);
    const Vector3 right{l.direction.z, 0, -l.direction.x};
    runtime->BeginBatch();
    GameObject* standing = engine::Instantiate("Car_Sedan", l.start + l.direction * 95,
                                               engine::Quaternion::LookRotation(l.direction));
    engine::Instantiate("Car_Sedan", l.start + l.direction * 55 + right * 2.0f,
                        engine::Quaternion::LookRotation(l.direction));
    runtime->EndBatch();
    AiDriver* driver = Car(North, 5);
    bool dormant = false;
    float closest = 1e9f;
    Advance(11.0, [&] {
        dormant = dormant || driver->dormant();
        closest = std::min(closest, Vector3::Distance(At(driver), standing->transform().position()));
    });
    EXPECT_TRUE(dormant);
    EXPECT_LT(std::abs(Speed(driver)), 0.3f);
    EXPECT_GT(closest, 5.5f) << "ran into it";
    EXPECT_LT(Vector3::Distance(At(driver), standing->transform().position()), 12.0f) << "stopped too far back";
}

}  // namespace
}  // namespace platform::vehicles
