// The vehicle half of the traffic controller without driving: where it puts vehicles (on lanes,
// between the radii, facing the lane, out of every camera's view, never on top of something), how
// it counts and pools them, and what it does with templates it cannot use. Driving cars are in
// tests/platform/vehicles/ai_driver_test.cpp.

#include <gtest/gtest.h>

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
#include "engine/geometry/bounds.h"
#include "engine/math/random.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "platform/vehicles/camera_sight.h"
#include "platform/vehicles/road_network.h"
#include "platform/vehicles/traffic_controller.h"

namespace platform::vehicles {
namespace {

using engine::GameObject;
using engine::Vector3;

// A model with the parts a vehicle must have (or all but SKIP), a solid box, tagged "Vehicle".
void StandInModel(GameObject& root, const std::string& skip = {}) {
    root.set_tag("Vehicle");
    for (const char* part : {"Body", "Wheels", "Seats", "CameraViews", "Doors"})
        if (part != skip) GameObject::Create(part, &root.transform());
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->set_size({1.8f, 1.4f, 4.4f});
    box->set_center({0, 0.7f, 0});
}

// A square of streets 200 m across round the origin, a lane each way on every side; the player at
// the origin with a camera looking along +z.
class TrafficVehicles : public ::testing::Test {
protected:
    TrafficVehicles() {
        engine::Logger::ClearCapture();
        engine::Random::Default().InitState(5);
        engine::Prefabs::Clear();
        engine::Prefabs::Register("Car_Test", [](GameObject& root) { StandInModel(root); });
        engine::Prefabs::Register("Car_NoSeats", [](GameObject& root) { StandInModel(root, "Seats"); });
        runtime->BeginBatch();
        roads = GameObject::Create("Roads")->AddComponent<RoadNetwork>();
        const Vector3 corners[] = {{-100, 0, -100}, {100, 0, -100}, {100, 0, 100}, {-100, 0, 100}};
        for (const Vector3& c : corners) roads->AddNode(c);
        for (int i = 0; i < 4; ++i)
            for (int way = 0; way < 2; ++way) {
                const int from = way == 0 ? i : (i + 1) % 4, to = way == 0 ? (i + 1) % 4 : i;
                const Vector3 a = roads->node(from), b = roads->node(to);
                const Vector3 dir = (b - a) * (1.0f / Vector3::Distance(a, b));
                const Vector3 right{dir.z, 0, -dir.x};
                roads->AddLane(from, to, a + dir * 6 + right * 3, b - dir * 6 + right * 3, 6, 13.9f);
            }
        roads->LinkCrossings();
        player = GameObject::Create("Player");
        player->set_tag("Player");
        camera = GameObject::Create("Camera");
        camera->AddComponent<engine::Camera>();
        runtime->EndBatch();
    }
    ~TrafficVehicles() override {
        runtime.reset();
        engine::Prefabs::Clear();
        engine::Time::Reset();
    }

    TrafficController* Controller(int max, std::vector<std::string> cars = {"Car_Test"},
                                  std::vector<std::string> bikes = {}) {
        runtime->BeginBatch();
        auto* c = GameObject::Create("Traffic")->AddComponent<TrafficController>();
        c->maxPedestrians = 0;
        c->maxVehicles = max;
        c->vehicleTemplates = std::move(cars);
        c->bikeTemplates = std::move(bikes);
        c->vehicleMinSpawnRadius = 60;
        c->vehicleMaxSpawnRadius = 160;
        c->spawnInterval = 0.1f;
        c->prepareVehicle = [this](GameObject& v) {
            ++prepared;
            v.set_name("Prepared");
        };
        runtime->EndBatch();
        return c;
    }
    void Advance(double seconds) {
        const double until = engine::Time::time + seconds - 1e-6;
        while (engine::Time::time < until) runtime->Tick();
    }
    static std::vector<GameObject*> Vehicles() { return GameObject::FindGameObjectsWithTag("Vehicle"); }
    static int CountLogged(const std::string& text) {
        int n = 0;
        for (const engine::LogLine& line : engine::Logger::Captured()) n += line.text.find(text) != std::string::npos;
        return n;
    }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    RoadNetwork* roads = nullptr;
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    int prepared = 0;
};

TEST_F(TrafficVehicles, KeepsTheNumberOnLanesFacingAlongThemOutOfSightAndApart) {
    TrafficController* traffic = Controller(8);
    Advance(3.0);
    const std::vector<GameObject*> vehicles = Vehicles();
    ASSERT_EQ(vehicles.size(), 8u);
    EXPECT_EQ(traffic->currentVehicles, 8);
    EXPECT_EQ(prepared, 8);
    for (GameObject* v : vehicles) {
        EXPECT_EQ(v->name(), "Prepared");
        const Vector3 at = v->transform().position();
        const float flat = std::hypot(at.x, at.z);
        EXPECT_GE(flat, 60.0f);
        EXPECT_LE(flat, 160.0f);
        LanePosition lane;
        ASSERT_TRUE(roads->Nearest(at, lane));
        EXPECT_LT(lane.distance, 0.01f) << at.x << ", " << at.z;
        EXPECT_GT(Vector3::Dot(v->transform().forward(), roads->lane(lane.lane).direction), 0.999f);
        EXPECT_FALSE(SeenByAnyCamera(engine::Bounds(at + Vector3{0, 1.3f, 0}, {5.5f, 2.6f, 5.5f})));
        for (GameObject* other : vehicles) {
            if (other == v) continue;
            EXPECT_GE(Vector3::Distance(at, other->transform().position()), 10.0f);
        }
    }
    // Camera-facing +z: the lane along z = +97 in front of her stays empty.
    for (GameObject* v : vehicles)
        EXPECT_FALSE(v->transform().position().z > 90.0f && std::abs(v->transform().position().x) < 40.0f);
}

TEST_F(TrafficVehicles, HandedBackVehiclesArePlacedAgainBeforeAnythingNewIsBuilt) {
    TrafficController* traffic = Controller(3);
    Advance(1.0);
    ASSERT_EQ(Vehicles().size(), 3u);
    engine::Ref<GameObject> first = Vehicles()[0];
    GameObject* stranger = GameObject::Create("Stranger");
    EXPECT_FALSE(traffic->TakeBack(*stranger));
    EXPECT_FALSE(traffic->Recycle(*stranger));
    EXPECT_FALSE(stranger->destroyPending());
    // Recycling counts it off at once and pools it.
    EXPECT_TRUE(traffic->Recycle(*first));
    EXPECT_EQ(traffic->currentVehicles, 2);
    EXPECT_EQ(traffic->pooledVehicles(), 1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(traffic->Recycle(*first)) << "no longer out on the road";
    Advance(0.5);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(traffic->currentVehicles, 3);
    EXPECT_EQ(prepared, 3) << "something new was built";
    // One that vanished another way is struck off and replaced; a count lowered for a vehicle that
    // was never the controller's is put right.
    engine::Destroy(Vehicles()[1]);
    --traffic->currentVehicles;
    --traffic->currentVehicles;
    runtime->Tick();
    EXPECT_EQ(traffic->liveVehicles(), 2);
    EXPECT_EQ(traffic->currentVehicles, 2);
    Advance(0.5);
    EXPECT_EQ(traffic->currentVehicles, 3);
    EXPECT_EQ(Vehicles().size(), 3u);
}

TEST_F(TrafficVehicles, UnusableTemplatesWarnOnceAndTheRestAreUsed) {
    TrafficController* traffic = Controller(4, {"Car_Missing", "Car_NoSeats", "Car_Test"}, {"Bike_Missing"});
    traffic->bikeChance = 1.0f;  // every draw asks for a bike: the missing one falls back to cars
    Advance(2.0);
    EXPECT_EQ(traffic->currentVehicles, 4);
    for (GameObject* v : Vehicles()) EXPECT_TRUE(v->transform().Find("Seats"));
    EXPECT_EQ(CountLogged("no vehicle prefab named 'Car_Missing'"), 1);
    EXPECT_EQ(CountLogged("no vehicle prefab named 'Bike_Missing'"), 1);
    EXPECT_EQ(CountLogged("'Car_NoSeats' has no 'Seats'"), 1);
}

TEST_F(TrafficVehicles, NothingIsPlacedInSightOnTopOfSomethingOrWithoutRoads) {
    // Cameras all round: nowhere out of sight.
    runtime->BeginBatch();
    std::vector<GameObject*> cameras;
    for (float yaw : {90.0f, 180.0f, 270.0f}) {
        GameObject* c = GameObject::Create("Camera");
        c->transform().set_rotation(engine::Quaternion::Euler(0, yaw, 0));
        c->AddComponent<engine::Camera>();
        cameras.push_back(c);
    }
    runtime->EndBatch();
    TrafficController* traffic = Controller(4);
    Advance(1.0);
    EXPECT_EQ(traffic->currentVehicles, 0);
    // Without the cameras but with a wall along every lane: nowhere clear.
    runtime->BeginBatch();
    for (GameObject* c : cameras) engine::Destroy(c);
    engine::Destroy(camera);
    for (int i = 0; i < roads->laneCount(); ++i) {
        const RoadLane& l = roads->lane(i);
        GameObject* wall = GameObject::Create("Wall");
        wall->transform().set_position((l.start + l.end) * 0.5f + Vector3{0, 1.5f, 0});
        wall->transform().localScale = {std::abs(l.direction.x) * l.length + 1, 3,
                                        std::abs(l.direction.z) * l.length + 1};
        wall->AddComponent<engine::BoxCollider>();
    }
    runtime->EndBatch();
    Advance(1.0);
    EXPECT_EQ(traffic->currentVehicles, 0);
    // No road network: one warning, nothing placed.
    engine::Destroy(&roads->gameObject());
    runtime->Tick();
    EXPECT_FALSE(traffic->SpawnVehicle());
    EXPECT_FALSE(traffic->SpawnVehicle());
    EXPECT_EQ(CountLogged("no road network"), 1);
}

TEST_F(TrafficVehicles, BadVehicleSettingsGetAnErrorAndAWorkingDefault) {
    runtime->BeginBatch();
    auto* c = GameObject::Create("Traffic")->AddComponent<TrafficController>();
    c->maxVehicles = -1;
    c->vehicleMinSpawnRadius = NAN;
    c->vehicleMaxSpawnRadius = 1;
    c->bikeChance = 2;
    runtime->EndBatch();
    EXPECT_EQ(c->maxVehicles, 0);
    EXPECT_EQ(c->vehicleMinSpawnRadius, TrafficController::kDefaultVehicleMinSpawnRadius);
    EXPECT_GT(c->vehicleMaxSpawnRadius, c->vehicleMinSpawnRadius);
    EXPECT_EQ(c->bikeChance, TrafficController::kDefaultBikeChance);
}

}  // namespace
}  // namespace platform::vehicles
