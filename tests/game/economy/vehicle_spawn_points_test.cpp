// The spawn points beside the player: on the road around her, never in a building (they step
// further out), following her as she goes, and at their spots when there is no road at all.
#include "tests/game/world/world_fixture.h"

#include "engine/physics/box_collider.h"
#include "game/economy/vehicle_spawn_points.h"

namespace game::testing {

namespace {

using engine::GameObject;
using engine::Vector3;

class VehicleSpawnPointsTest : public WorldTest {
protected:
    void Build(bool road) {
        Source(road ? "Roads" : "Lawn", engine::Mesh::Plane(80, 80), {0, 0, 0}, road ? "Road" : "Walkable");
        engine::NavMeshBuildSettings settings;
        settings.cellSize = 0.5f;
        settings.cellHeight = 0.2f;
        ASSERT_TRUE(engine::NavMesh::BuildForScene(*runtime, settings));
        player = GameObject::Create("Player");
        runtime->BeginBatch();
        follow = GameObject::Create("SpawnPoints")->AddComponent<VehicleSpawnPoints>();
        follow->player = &player->transform();
        for (int i = 0; i < 4; ++i)
            follow->points.emplace_back(&GameObject::Create("Point" + std::to_string(i))->transform());
        runtime->EndBatch();
    }
    Vector3 At(int k) const { return follow->points[static_cast<std::size_t>(k)]->position(); }

    GameObject* player = nullptr;
    VehicleSpawnPoints* follow = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b, float within = 0.6f) {
    EXPECT_LT((a - b).magnitude(), within)
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST_F(VehicleSpawnPointsTest, PointsStandOnTheRoadBesideHerAndStepPastABuilding) {
    Build(true);
    // A building where the left-hand point would go.
    GameObject* building = GameObject::Create("Building");
    building->transform().set_position({-7, 3, 0});
    building->AddComponent<engine::BoxCollider>()->set_size({4, 6, 4});
    runtime->RunFrames(2);
    follow->Follow();
    EXPECT_LT(At(0).x, -9.0f - 1.6f) << "past the building, with room for a car";
    ExpectNear(At(1), {7, 0, 0});
    ExpectNear(At(2), {0, 0, 7});
    ExpectNear(At(3), {0, 0, -7});
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(VehicleSpawnPoints::Clear(At(k))) << k;

    // Turned and moved, she takes them with her within a quarter of a second.
    player->transform().set_position({20, 0, 10});
    player->transform().set_eulerAngles({0, 90, 0});
    Advance(0.3);
    ExpectNear(At(2), {27, 0, 10});
    ExpectNear(At(0), {20, 0, 17});
    EXPECT_NEAR(follow->points[2]->eulerAngles().y, 90.0f, 0.1f);
}

TEST_F(VehicleSpawnPointsTest, WithoutARoadThePointsWaitAtTheirSpots) {
    Build(false);
    player->transform().set_position({3, 0, 3});
    follow->Follow();
    ExpectNear(At(1), {10, 0, 3}, 0.01f);
    ExpectNear(At(3), {3, 0, -4}, 0.01f);
}

}  // namespace
}  // namespace game::testing
