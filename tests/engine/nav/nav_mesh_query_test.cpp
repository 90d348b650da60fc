// Queries on the baked street: nearest points by area, areas by name, paths and straight walks
// around the block, and what happens when there is nothing to walk on.
#include <cmath>

#include "nav_fixture.h"

namespace engine::testing {
namespace {

bool InsideBlock(const Vector3& p) { return std::abs(p.x) < 2.0f && std::abs(p.z) < 2.0f; }

TEST_F(NavTest, SceneLoadBakesTheMeshAutomatically) {
    EXPECT_FALSE(NavMesh::hasNavMesh());
    LoadStreet();
    EXPECT_TRUE(NavMesh::hasNavMesh());
    EXPECT_TRUE(NavMesh::lastBuild().succeeded);
    EXPECT_GT(NavMesh::lastBuild().polygons, 0);
    // Switching to a scene without sources takes the mesh away with the old scene.
    Load([](Scene&) { GameObject::Create("Empty"); });
    EXPECT_FALSE(NavMesh::hasNavMesh());
}

TEST_F(NavTest, SamplePositionFindsTheMeshByAreaAndDistance) {
    LoadStreet();
    const int walkable = 1 << NavMesh::kWalkable, roadMask = 1 << road;
    struct Case {
        const char* what;
        Vector3 point;
        float maxDistance;
        int mask;
        bool found;
        int foundMask;
    } cases[] = {
        {"on the ground", {10, 0.5f, 10}, 1.0f, NavMesh::AllAreas, true, walkable},
        {"high above", {10, 50, 10}, 1.0f, NavMesh::AllAreas, false, 0},
        {"inside the block", {0, 0, 0}, 0.5f, NavMesh::AllAreas, false, 0},
        {"on the road", {0, 0, -12}, 1.0f, NavMesh::AllAreas, true, roadMask},
        {"road only", {0, 0, -12}, 1.0f, roadMask, true, roadMask},
        {"ground only, too near", {0, 0, -12}, 1.0f, walkable, false, 0},
        {"ground only, beside the road", {0, 0, -12}, 5.0f, walkable, true, walkable},
        {"road only, on the ground", {10, 0, 10}, 1.0f, roadMask, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, c.mask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) {
            EXPECT_TRUE(std::isinf(hit.distance));
            continue;
        }
        EXPECT_EQ(hit.mask, c.foundMask);
        EXPECT_LE(hit.distance, c.maxDistance);
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.point, hit.position), 1e-4f);
        EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
    }
}

TEST_F(NavTest, ObstaclesAreSolidNotHollow) {
    // A tall building: Recast alone would find its inside floor walkable, with room to stand.
    Load([](Scene&) {
        AddSource("Ground", Mesh::Plane(60, 60), {0, 0, 0}, "Walkable");
        AddSource("Tower", Mesh::Box({20, 30, 20}), {0, 15, 0}, "Not Walkable");
    });
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0.5f, 0}, hit, 5.0f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition({20, 0.5f, 0}, hit, 1.0f, NavMesh::AllAreas));
}

TEST_F(NavTest, AreasByName) {
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
    EXPECT_EQ(NavMesh::GetAreaFromName("Road"), road);
    EXPECT_EQ(road, 3);
    EXPECT_FALSE(Logged("unknown area"));
    EXPECT_EQ(NavMesh::GetAreaFromName("Rooftop"), -1);
    EXPECT_TRUE(Logged("unknown area 'Rooftop'"));
    // Registering again updates the cost in place; bad costs fall back to 1.
    EXPECT_EQ(NavMesh::RegisterArea("Road", 3.0f), road);
    EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(road), 3.0f);
    EXPECT_EQ(NavMesh::RegisterArea("Swamp", std::nanf("")), 4);
    EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(4), 1.0f);
    EXPECT_EQ(NavMesh::RegisterArea("", 1.0f), -1);
    while (NavMesh::areaCount() < NavMesh::kMaxAreas) NavMesh::RegisterArea("A" + std::to_string(NavMesh::areaCount()));
    EXPECT_EQ(NavMesh::RegisterArea("OneTooMany"), -1);
    EXPECT_TRUE(Logged("no room for area 'OneTooMany'"));
}

TEST_F(NavTest, PathsAndRaysGoAroundTheBlock) {
    LoadStreet();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -6.0f, 0.1f);
    EXPECT_NEAR(path.corners.back().x, 6.0f, 0.1f);
    float length = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
        for (float t = 0; t <= 1.0f; t += 0.05f)
            EXPECT_FALSE(InsideBlock(Vector3::Lerp(path.corners[i - 1], path.corners[i], t)));
    }
    EXPECT_GT(length, 12.5f);

    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast({-6, 0, 0}, {6, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -2.5f, 0.3f);
    EXPECT_FALSE(NavMesh::Raycast({-6, 0, 6}, {6, 0, 6}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 6.0f, 0.01f);

    // Ground only: the road strip is a wall, so a path across it ends short of the far side.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -6}, {0, 0, -18}, 1 << NavMesh::kWalkable, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

TEST_F(NavTest, NoWalkableGeometryMeansNoMeshAndFalseQueries) {
    Load([](Scene&) { AddSource("Block", Mesh::Box({4, 2, 4}), {0, 1, 0}, "Not Walkable"); });
    EXPECT_FALSE(NavMesh::hasNavMesh());
    EXPECT_TRUE(Logged("no walkable geometry"));
    Logger::ClearCapture();
    EXPECT_FALSE(NavMesh::BuildForScene(*runtime->activeScene()));
    EXPECT_TRUE(Logged("no walkable geometry"));

    Logger::ClearCapture();
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10.0f, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_TRUE(Logged("there is no navmesh"));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);

    // A scene with no sources at all, built by hand, says the same.
    Load([](Scene&) { GameObject::Create("Nothing"); });
    Logger::ClearCapture();
    EXPECT_FALSE(NavMesh::BuildForScene(*runtime));
    EXPECT_TRUE(Logged("no walkable geometry"));
}

TEST_F(NavTest, BadBuildSettingsAreNamedAndReplaced) {
    NavMeshBuildSettings bad;
    bad.agentRadius = std::nanf("");
    bad.cellSize = -1.0f;
    bad.tileSize = 3;
    const NavMeshBuildSettings fixed = bad.Sanitized();
    const NavMeshBuildSettings d;
    EXPECT_EQ(fixed.agentRadius, d.agentRadius);
    EXPECT_EQ(fixed.cellSize, d.cellSize);
    EXPECT_EQ(fixed.tileSize, d.tileSize);
    EXPECT_TRUE(Logged("agentRadius"));
    EXPECT_TRUE(Logged("cellSize"));
    EXPECT_TRUE(Logged("tileSize"));
    // And a build with them still gives a usable mesh.
    LoadStreet();
    EXPECT_TRUE(NavMesh::BuildForScene(*runtime, bad));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({10, 0, 10}, hit, 1.0f, NavMesh::AllAreas));
}

}  // namespace
}  // namespace engine::testing
