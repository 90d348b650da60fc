// The pedestrian half of the traffic controller: how many people it keeps, where it puts them
// (on walkable navmesh, between the radii, out of every camera's view), how it counts them, and
// what it does with bad or missing scene data.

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
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/render/camera.h"
#include "platform/vehicles/camera_sight.h"
#include "platform/vehicles/traffic_controller.h"

namespace platform::vehicles {
namespace {

using engine::GameObject;
using engine::Vector3;

// A 120 x 120 m walkable square with a 10 m "Not Walkable" strip across x = 30..40, the player at
// the origin with a camera looking along +z, and a "Pedestrian" prefab.
class Pedestrians : public ::testing::Test {
protected:
    // Starts by clearing what outlives a single runtime: the log capture, the default random
    // generator, the navmesh and the prefab table. Without that, a test would depend on the ones
    // run before it. The fixed seed makes draws from the default generator repeat from run to run.
    Pedestrians() {
        engine::Logger::ClearCapture();
        engine::Random::Default().InitState(99);
        engine::NavMesh::RemoveAllNavMeshData();
        engine::NavMesh::ResetAreas();
        engine::NavMesh::SetCacheDirectory({});
        engine::Prefabs::Clear();
        // The tag is all this prefab sets, and it is what People() searches for.
        engine::Prefabs::Register("Pedestrian", [](GameObject& root) { root.set_tag("Civilian"); });

        Source("Ground", engine::Mesh::Plane(120, 120), {0, 0, 0}, "Walkable");
        Source("Verge", engine::Mesh::Plane(10, 120), {35, 0.05f, 0}, "Not Walkable");
        engine::NavMeshBuildSettings settings;
        settings.cellSize = 0.5f;
        settings.cellHeight = 0.2f;
        // Has to follow both Source calls, since the build works from the sources already in the
        // scene.
        EXPECT_TRUE(engine::NavMesh::BuildForScene(*runtime, settings));

        runtime->BeginBatch();
        player = GameObject::Create("Player");
        player->set_tag("Player");
        camera = GameObject::Create("Camera");
        camera->AddComponent<engine::Camera>();
        runtime->EndBatch();
    }
    ~Pedestrians() override {
        // The scene goes first, while the navmesh and prefabs its components may use still exist;
        // the shared state is cleared after it.
        runtime.reset();
        engine::NavMesh::RemoveAllNavMeshData();
        engine::NavMesh::ResetAreas();
        engine::Prefabs::Clear();
        engine::Time::Reset();
    }

    static void Source(const std::string& name, std::shared_ptr<engine::Mesh> mesh, const Vector3& at,
                       const std::string& area) {
        GameObject* go = GameObject::Create(name);
        go->transform().localPosition = at;
        go->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
        go->AddComponent<engine::NavMeshSource>()->area = area;
    }

    // The fields are filled in between BeginBatch and EndBatch so that the component starts with
    // them in place. Set after EndBatch, they would miss the check of scene data, which has
    // already run by the time EndBatch returns.
    TrafficController* Controller(int max, const std::string& prefab = "Pedestrian") {
        runtime->BeginBatch();
        auto* c = GameObject::Create("Traffic")->AddComponent<TrafficController>();
        c->pedestrianPrefab = prefab;
        c->maxPedestrians = max;
        c->minSpawnRadius = 15;
        c->maxSpawnRadius = 25;
        c->spawnInterval = 0.1f;
        runtime->EndBatch();
        return c;
    }
    void Advance(double seconds) {
        // The small margin absorbs rounding in the summed 1/60 steps. One second should be 60
        // ticks, but if the sum came to just under 1.0, a 61st would run without it.
        const double until = engine::Time::time + seconds - 1e-6;
        while (engine::Time::time < until) runtime->Tick();
    }
    // Searches the scene by tag instead of asking the controller, so the tests can hold the
    // controller's own counts against it.
    static std::vector<GameObject*> People() {
        std::vector<GameObject*> found = GameObject::FindGameObjectsWithTag("Civilian");
        return found;
    }
    // Matches part of a line, at exactly the given level. The constructor empties the capture, so
    // the number covers the current test alone.
    static int CountLogged(const std::string& text, engine::LogLevel level) {
        int n = 0;
        for (const engine::LogLine& line : engine::Logger::Captured())
            n += line.level == level && line.text.find(text) != std::string::npos;
        return n;
    }

    // Built by its initializer, before the constructor body runs, because the body already creates
    // objects in it.
    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
};

TEST_F(Pedestrians, KeepsTheConfiguredNumberOutOfSightOnWalkableGroundBetweenTheRadii) {
    TrafficController* traffic = Controller(10);
    EXPECT_EQ(TrafficController::Instance.Get(), traffic);
    // Three seconds hold thirty spawn intervals of 0.1 s, well above the ten people asked for.
    Advance(3.0);
    // The player was found by its tag.
    EXPECT_EQ(traffic->player.Get(), &player->transform());
    const std::vector<GameObject*> people = People();
    ASSERT_EQ(people.size(), 10u);
    EXPECT_EQ(traffic->currentPedestrians, 10);
    EXPECT_EQ(traffic->currentVehicles, 0);
    for (GameObject* person : people) {
        const Vector3 at = person->transform().position();
        // The player stands at the origin, so the length of x and z is the level distance from the
        // player, which is what the radii limit.
        const float flat = std::hypot(at.x, at.z);
        EXPECT_GE(flat, 15.0f);
        EXPECT_LE(flat, 25.0f);
        // The tolerance leaves room for the navmesh's height steps of 0.2.
        EXPECT_NEAR(at.y, 0.0f, 0.3f);
        EXPECT_FALSE(at.x > 30.2f && at.x < 39.8f) << "on the verge at x " << at.x;
        // The box stands for a person 1.9 tall. Raising its centre by half of that, 0.95, puts its
        // bottom at the feet.
        EXPECT_FALSE(SeenByAnyCamera(engine::Bounds(at + Vector3{0, 0.95f, 0}, {0.8f, 1.9f, 0.8f})))
            << at.x << ", " << at.z;
    }
}

TEST_F(Pedestrians, PeopleWhoVanishAreStruckOffAndReplaced) {
    TrafficController* traffic = Controller(4);
    Advance(1.0);
    ASSERT_EQ(People().size(), 4u);
    // Two leave without the despawner's word, one with it (the despawner lowers the count itself).
    std::vector<GameObject*> people = People();
    engine::Destroy(people[0]);
    engine::Destroy(people[1]);
    engine::Destroy(people[2]);
    // The count goes from 4 to 3 by hand while three people are gone. Taking off another 3 would
    // give 0, so the expected 1 shows that the count is set to the number still alive.
    --traffic->currentPedestrians;
    // A single tick is enough to carry out the destruction and strike the people off; a longer
    // wait would bring in replacements and hide the result.
    runtime->Tick();
    EXPECT_EQ(traffic->livePedestrians(), 1);
    EXPECT_EQ(traffic->currentPedestrians, 1);
    Advance(1.0);
    EXPECT_EQ(People().size(), 4u);
    EXPECT_EQ(traffic->currentPedestrians, 4);
}

// The despawner hands people back instead of destroying them: they wait switched off and the next
// spawns place them again, somewhere new and out of sight, before anyone is built. Only the
// controller's own people are taken, and no more than it keeps on the street.
TEST_F(Pedestrians, PeopleHandedBackWaitInThePoolAndArePlacedAgainBeforeAnyoneNewIsBuilt) {
    TrafficController* traffic = Controller(2);
    Advance(1.0);
    std::vector<GameObject*> people = People();
    ASSERT_EQ(people.size(), 2u);
    // Held as Ref so that the later check can tell whether the object was destroyed; a raw pointer
    // would dangle instead.
    engine::Ref<GameObject> first = people[0];
    engine::Ref<GameObject> second = people[1];
    const Vector3 firstWasAt = first->transform().position();
    GameObject* stranger = GameObject::Create("Stranger");

    EXPECT_FALSE(traffic->TakeBack(*stranger));
    // With room for one, the first person fills the pool, and the second is turned away although
    // it belongs to the controller.
    traffic->maxPedestrians = 1;  // the pool holds no more than this many
    EXPECT_TRUE(traffic->TakeBack(*first));
    EXPECT_FALSE(traffic->TakeBack(*second));
    EXPECT_FALSE(traffic->TakeBack(*first)) << "already waiting";
    // TakeBack pools a person but leaves currentPedestrians alone, so the caller has to lower it.
    // Here it drops from 2 to 1, matching the one still out.
    --traffic->currentPedestrians;  // the despawner's part
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(traffic->pooledPedestrians(), 1);
    EXPECT_EQ(traffic->livePedestrians(), 1);

    // One is still out, so raising the limit to 2 opens exactly one place, which the pooled person
    // should fill.
    traffic->maxPedestrians = 2;
    Advance(0.5);
    ASSERT_TRUE(first) << "was destroyed instead of placed again";
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(People().size(), 2u) << "somebody new was built";
    EXPECT_EQ(traffic->pooledPedestrians(), 0);
    EXPECT_EQ(traffic->currentPedestrians, 2);
    const Vector3 at = first->transform().position();
    // Shows that the person was given a new place, not merely switched on again where it had
    // stood.
    EXPECT_GT(Vector3::Distance(at, firstWasAt), 0.01f);
    const float flat = std::hypot(at.x, at.z);
    EXPECT_GE(flat, 15.0f);
    EXPECT_LE(flat, 25.0f);
    EXPECT_FALSE(SeenByAnyCamera(engine::Bounds(at + Vector3{0, 0.95f, 0}, {0.8f, 1.9f, 0.8f})));
}

TEST_F(Pedestrians, NobodyIsPutWhereACameraLooksNorWithoutAPlayer) {
    // Cameras all around: nowhere out of sight.
    runtime->BeginBatch();
    // The fixture's camera already looks along yaw 0, so these three complete the ring.
    for (float yaw : {90.0f, 180.0f, 270.0f}) {
        GameObject* c = GameObject::Create("Camera");
        c->transform().set_rotation(engine::Quaternion::Euler(0, yaw, 0));
        c->AddComponent<engine::Camera>();
    }
    runtime->EndBatch();
    TrafficController* traffic = Controller(5);
    Advance(1.0);
    EXPECT_TRUE(People().empty());
    EXPECT_EQ(traffic->currentPedestrians, 0);

    Vector3 spot;
    // Both steps are needed: the controller finds its player by tag, so clearing the reference
    // alone would let it pick the same one up again.
    player->set_tag("Untagged");
    traffic->player.Reset();
    EXPECT_FALSE(traffic->FindPedestrianSpawnPoint(spot));
    EXPECT_FALSE(traffic->SpawnPedestrian());
}

TEST_F(Pedestrians, BadSceneDataGetsAnErrorAndAWorkingDefault) {
    runtime->BeginBatch();
    // Set up by hand because Controller() would fill in valid radii and a valid interval.
    auto* c = GameObject::Create("Traffic")->AddComponent<TrafficController>();
    c->maxPedestrians = -3;
    c->minSpawnRadius = -1;
    c->maxSpawnRadius = std::nanf("");
    c->spawnInterval = 0;
    runtime->EndBatch();
    // A negative limit becomes 0, meaning nobody, while the other three fields go back to their
    // named defaults.
    EXPECT_EQ(c->maxPedestrians, 0);
    EXPECT_EQ(c->minSpawnRadius, TrafficController::kDefaultMinSpawnRadius);
    EXPECT_EQ(c->maxSpawnRadius, TrafficController::kDefaultMaxSpawnRadius);
    EXPECT_EQ(c->spawnInterval, TrafficController::kDefaultSpawnInterval);
    // One error for each of the four bad fields.
    EXPECT_EQ(CountLogged("TrafficController:", engine::LogLevel::Error), 4);
}

TEST_F(Pedestrians, AMissingPrefabWarnsOnceAndASecondControllerStaysUnregistered) {
    TrafficController* first = Controller(5, "NoSuchPerson");
    // Spans ten spawn intervals, so a warning repeated at each attempt would show up in the count.
    Advance(1.0);
    EXPECT_TRUE(People().empty());
    EXPECT_EQ(CountLogged("no prefab named 'NoSuchPerson'", engine::LogLevel::Warning), 1);

    TrafficController* second = Controller(5);
    EXPECT_EQ(TrafficController::Instance.Get(), first);
    EXPECT_EQ(CountLogged("already registered", engine::LogLevel::Warning), 1);
    engine::Destroy(&first->gameObject());
    // Destruction takes effect during a tick, so the instance is checked only after one.
    runtime->Tick();
    // The second controller is still in the scene but does not take over when the registered one
    // goes.
    EXPECT_FALSE(TrafficController::Instance);
    (void)second;
}

}  // namespace
}  // namespace platform::vehicles
