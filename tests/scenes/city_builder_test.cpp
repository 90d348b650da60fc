// The play city as the game loads it (the "QA_City" scene of the game's build list): the navmesh
// bakes with roads, solid buildings, walkable roofs and spawn points on the mesh, and one seed
// always lays out the same city.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "platform/vehicles/road_network.h"
#include "scenes/city/city_builder.h"
#include "scenes/game_config.h"
#include "scenes/game_scenes.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshHit;
using engine::Vector3;

// Builds the play city in a live runtime and checks it with raycasts, nav mesh samples and lookups
// by object name or tag. The CityTest cases share one loaded QA_City scene and only read it, while
// OneSeedOneCity loads a bare scene around BuildCity three times and compares text dumps and nav
// mesh keys. Both go through LoadCity. The nav mesh's data, areas and cache directory belong to
// the whole process, so they are reset around the loads. The cache directory named here carries
// the process id, which keeps test processes running at once apart.
std::filesystem::path CacheDir(const std::string& tag) {
    return std::filesystem::temp_directory_path() / ("ns_city_" + tag + "_" + std::to_string(::getpid()));
}

// Every object under the city root with its world placement and tag, in hierarchy order.
void Describe(const engine::Transform& t, std::ostringstream& out) {
    // World position but local scale, written with the stream's default six significant digits.
    // Rotation is not part of the dump.
    const Vector3 p = t.position(), s = t.localScale;
    out << t.gameObject().name() << ' ' << t.gameObject().tag() << ' ' << p.x << ',' << p.y << ',' << p.z << ' ' << s.x
        << ',' << s.y << ',' << s.z << '\n';
    // Parents come before their children, so a changed child order shows up as a difference too.
    for (int i = 0; i < t.childCount(); ++i) Describe(*t.GetChild(i), out);
}

// The scenes must be registered before BuildIndexOf can look one up by name, and the requested
// load is carried out by the Tick. The caller owns the runtime and keeps it for as long as it
// looks at the scene.
std::unique_ptr<engine::Runtime> LoadCity(const std::function<void(engine::Runtime&)>& registerScenes,
                                          const char* scene) {
    auto runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>());
    registerScenes(*runtime);
    runtime->RequestLoad(runtime->BuildIndexOf(scene), engine::LoadSceneMode::Single);
    runtime->Tick();
    return runtime;
}

class CityTest : public ::testing::Test {
protected:
    // Runs once for the suite, so the city is built and baked a single time. A test that moved or
    // destroyed something would change what the later ones see.
    static void SetUpTestSuite() {
        NavMesh::RemoveAllNavMeshData();
        NavMesh::ResetAreas();
        NavMesh::SetCacheDirectory({});
        // The raw pointer takes ownership, and TearDownTestSuite deletes it. The runtime so ends
        // at a fixed point, before the nav mesh data is removed, and not during static
        // destruction.
        runtime_ = LoadCity([](engine::Runtime& r) { RegisterGame(r, GameConfig{}); }, "QA_City").release();
    }
    static void TearDownTestSuite() {
        delete runtime_;
        runtime_ = nullptr;
        NavMesh::RemoveAllNavMeshData();
        NavMesh::ResetAreas();
    }
    // The area as a one-bit mask, the form NavMeshHit::mask uses: index 3 would give 8. Comparing
    // for equality therefore asks for exactly this area.
    static int Area(const char* name) { return 1 << NavMesh::GetAreaFromName(name); }

    static inline engine::Runtime* runtime_ = nullptr;
};

TEST_F(CityTest, LoadsUnderOneRootWithCameraAndBakedNavMesh) {
    ASSERT_NE(GameObject::Find("City"), nullptr);
    GameObject* camera = GameObject::FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_GT(camera->transform().position().y, 100.0f);
    EXPECT_TRUE(NavMesh::hasNavMesh());
    EXPECT_TRUE(NavMesh::lastBuild().succeeded);
    EXPECT_GT(NavMesh::lastBuild().polygons, 0);
}

TEST_F(CityTest, StreetsAreRoadAndCrossingsAndSidewalksWalkable) {
    struct Case {
        const char* what;
        Vector3 point;
        const char* area;
    };
    const float street = city::StreetLine(2), block = city::BlockCentre(1);
    // From the block's centre back to its low edge, then half a strip inwards: the middle of the
    // crossing at that end of the street.
    const float crossing = block - city::kBlockSize / 2 + city::kCrossingWidth / 2;
    // The middle of the sidewalk along the block's high edge, found the same way from the other
    // side.
    const float sidewalk = block + city::kBlockSize / 2 - city::kSidewalkWidth / 2;
    const Case cases[] = {
        {"mid-street", {block, 0, street}, "Road"},
        {"intersection", {street, 0, street}, "Road"},
        {"crossing", {crossing, 0, street + 3}, "Walkable"},
        {"sidewalk", {city::BlockCentre(0) - 5, city::kCurbHeight, sidewalk}, "Walkable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(c.point, hit, 0.5f, NavMesh::AllAreas));
        EXPECT_EQ(hit.mask, Area(c.area));
    }
}

TEST_F(CityTest, BuildingFootprintsAreSolid) {
    int checked = 0;
    // Walks Building0, Building1 and so on until a name is not found, so the numbering has to be
    // without gaps. The count is left in checked.
    for (; GameObject* building = GameObject::Find("Building" + std::to_string(checked)); ++checked) {
        const Vector3 centre = building->transform().position();
        NavMeshHit hit;
        // Sampled at street level, not at the building's own centre height, so a walkable roof
        // higher up does not count as a hit.
        EXPECT_FALSE(NavMesh::SamplePosition({centre.x, 0, centre.z}, hit, 0.5f, NavMesh::AllAreas))
            << building->name() << " at " << centre.x << "," << centre.z;
    }
    // Without this the test would pass when no building was found at all.
    EXPECT_GE(checked, 40);
}

TEST_F(CityTest, RoofsAreHitFromAboveAndWalkableWithALadder) {
    int roofs = 0;
    for (; GameObject* roof = GameObject::Find("Roof" + std::to_string(roofs)); ++roofs) {
        SCOPED_TRACE(roof->name());
        const Vector3 centre = roof->transform().position();
        // The slab's upper face: a centre at 30 with a vertical scale of 0.5 gives 30.25.
        const float top = centre.y + roof->transform().localScale.y / 2;
        engine::RaycastHit hit;
        // The ray comes down from 200, so anything standing over the middle of the roof would be
        // hit first and fail the transform check.
        ASSERT_TRUE(engine::Physics::Raycast(Vector3{centre.x, 200, centre.z}, Vector3{0, -1, 0}, hit));
        EXPECT_EQ(hit.transform, &roof->transform());
        EXPECT_NEAR(hit.point.y, top, 0.01f);
        NavMeshHit onRoof;
        ASSERT_TRUE(NavMesh::SamplePosition({centre.x, top, centre.z}, onRoof, 0.5f, NavMesh::AllAreas));
        // The baked mesh follows a surface only approximately, hence a wider tolerance than for
        // the ray.
        EXPECT_NEAR(onRoof.position.y, top, 0.3f);
        // Its ladder stands against the tower and reaches past the roof.
        GameObject* ladder = GameObject::Find("Ladder" + std::to_string(roofs));
        ASSERT_NE(ladder, nullptr);
        const engine::Bounds climb = ladder->GetComponent<engine::Collider>()->bounds();
        const engine::Bounds slab = roof->GetComponent<engine::Collider>()->bounds();
        EXPECT_GE(climb.max().y, top);
        EXPECT_LE(climb.min().y, 0.0f);
        // The gap between ladder and slab along x, whichever side the ladder is on: the larger
        // difference is the real one, and it is negative if they overlap. With a slab from 0 to 20
        // and a ladder from 20 to 20.5 it is max(0, -20.5) = 0; a ladder starting at 21 gives 1
        // and fails.
        const float gapX = std::max(climb.min().x - slab.max().x, slab.min().x - climb.max().x);
        EXPECT_LE(gapX, 0.01f);
        // Within the slab's extent along z, so the ladder faces the wall and does not stand past a
        // corner.
        EXPECT_TRUE(climb.min().z >= slab.min().z && climb.max().z <= slab.max().z);
    }
    EXPECT_EQ(roofs, city::kRooftops);
    // Looked up by tag as well, since the loop above finds ladders by name only and would miss a
    // wrong tag or a surplus ladder.
    const auto ladders = GameObject::FindGameObjectsWithTag("Ladder");
    ASSERT_EQ(static_cast<int>(ladders.size()), city::kRooftops);
    for (GameObject* ladder : ladders) {
        auto* trigger = ladder->GetComponent<engine::Collider>();
        ASSERT_NE(trigger, nullptr);
        // A trigger reports overlaps without blocking, so a character can move into the ladder's
        // volume.
        EXPECT_TRUE(trigger->isTrigger());
    }
}

TEST_F(CityTest, SpawnPointsSpreadOverTheStreetsOnTheNavMesh) {
    const auto points = GameObject::FindGameObjectsWithTag("SpawnPoint");
    ASSERT_GE(points.size(), 16u);
    // Starting values far outside the city, so the first point replaces both.
    float minX = 1e9f, maxX = -1e9f;
    for (GameObject* point : points) {
        const Vector3 p = point->transform().position();
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(p, hit, 0.5f, NavMesh::AllAreas)) << point->name();
        EXPECT_EQ(hit.mask, Area("Road")) << point->name();
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    }
    // The points must span more than three blocks with their streets along x, so a cluster around
    // one intersection fails.
    EXPECT_GT(maxX - minX, 3 * city::kPitch);
    EXPECT_NE(GameObject::Find("SpawnPoint0"), nullptr);
}

// The traffic's lanes: one each way on every stretch of street, on the right, on Road (but for the
// pedestrian crossings at their ends), every one reachable from every other, and through every
// intersection all the turns its streets allow.
TEST_F(CityTest, TheRoadNetworkCoversEveryStreetOnTheRightAndConnectsEverywhere) {
    using platform::vehicles::LaneLink;
    using platform::vehicles::LaneTurn;
    using platform::vehicles::RoadLane;
    const platform::vehicles::RoadNetwork* network = platform::vehicles::RoadNetwork::Instance.Get();
    ASSERT_NE(network, nullptr);
    constexpr int kSide = city::kBlocksPerSide + 1;
    EXPECT_EQ(network->nodeCount(), kSide * kSide);
    // Two street directions, two lanes each, kSide lines per direction and kBlocksPerSide
    // stretches per line. Two blocks per side would give 3 lines, 9 nodes and 2 * 2 * 3 * 2 = 24
    // lanes.
    ASSERT_EQ(network->laneCount(), 2 * 2 * kSide * city::kBlocksPerSide);
    const auto nearestLine = [](float v) {
        const int k = static_cast<int>(std::lround(v / city::kPitch + city::kBlocksPerSide / 2.0f));
        return city::StreetLine(std::clamp(k, 0, city::kBlocksPerSide));
    };
    std::vector<int> outDegree(static_cast<std::size_t>(network->nodeCount()), 0);
    // Counted for all nodes before the main loop, which looks up the node at the far end of each
    // lane.
    for (int i = 0; i < network->laneCount(); ++i) ++outDegree[static_cast<std::size_t>(network->lane(i).fromNode)];
    for (int i = 0; i < network->laneCount(); ++i) {
        SCOPED_TRACE(i);
        const RoadLane& lane = network->lane(i);
        const Vector3 mid = (lane.start + lane.end) * 0.5f;
        // Lanes run along x or z, so whatever is not along x is measured against a line along z.
        const bool alongX = std::abs(lane.direction.x) > 0.99f;
        const Vector3 centre = alongX ? Vector3{mid.x, mid.y, nearestLine(mid.z)}
                                      : Vector3{nearestLine(mid.x), mid.y, mid.z};
        // The direction turned a quarter to the right as seen from above: heading +z gives +x,
        // heading +x gives -z. A lane on the left would make the dot product below -kLaneOffset.
        const Vector3 right{lane.direction.z, 0, -lane.direction.x};
        EXPECT_NEAR(Vector3::Dot(mid - centre, right), city::kLaneOffset, 1e-3f) << "not on the right";
        EXPECT_NEAR(lane.length, city::kBlockSize, 1e-3f);
        // Road all along, but for the crossing strip at either end.
        for (float along = city::kCrossingWidth + 0.5f; along < lane.length - city::kCrossingWidth; along += 2.0f) {
            NavMeshHit hit;
            ASSERT_TRUE(NavMesh::SamplePosition(network->PointOnLane(i, along), hit, 0.5f, NavMesh::AllAreas)) << along;
            EXPECT_EQ(hit.mask, Area("Road")) << along;
        }
        // Every way on but the way back, and the crossing's path stays on the intersection's Road.
        const std::span<const LaneLink> exits = network->Exits(i);
        // One less for the lane leading back: a four-way intersection has 4 lanes out and so 3
        // exits, a corner of the grid has 2 and so 1.
        EXPECT_EQ(static_cast<int>(exits.size()), outDegree[static_cast<std::size_t>(lane.toNode)] - 1);
        std::set<LaneTurn> turns;
        for (const LaneLink& e : exits) {
            turns.insert(e.turn);
            EXPECT_NE(e.turn, LaneTurn::UTurn);
            NavMeshHit hit;
            ASSERT_TRUE(
                NavMesh::SamplePosition(network->PointThroughCrossing(i, e.to, 0.5f), hit, 0.5f, NavMesh::AllAreas));
            EXPECT_EQ(hit.mask, Area("Road"));
        }
        // Three exits must be three different turns. With fewer, the turns depend on the side the
        // lane comes in from, so the set is not checked.
        if (exits.size() == 3) {
            EXPECT_EQ(turns, (std::set<LaneTurn>{LaneTurn::Left, LaneTurn::Straight, LaneTurn::Right}));
        }
    }
    // Every lane reaches every other.
    for (int start = 0; start < network->laneCount(); ++start) {
        std::vector<bool> reached(static_cast<std::size_t>(network->laneCount()), false);
        std::vector<int> open{start};
        reached[static_cast<std::size_t>(start)] = true;
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            for (const LaneLink& e : network->Exits(at)) {
                if (reached[static_cast<std::size_t>(e.to)]) continue;
                // Marked when pushed, not when popped, so a lane enters the open list at most once
                // and the search ends even though the streets form loops.
                reached[static_cast<std::size_t>(e.to)] = true;
                open.push_back(e.to);
            }
        }
        EXPECT_EQ(std::count(reached.begin(), reached.end(), true), network->laneCount()) << "from lane " << start;
    }
}

TEST_F(CityTest, ThePlazaIsOpenWithAHelipad) {
    GameObject* pad = GameObject::Find("Helipad");
    ASSERT_NE(pad, nullptr);
    const Vector3 centre = pad->transform().position();
    // Ten metres around the pad: clear to the sky and walkable.
    for (const Vector3 offset : {Vector3{0, 0, 0}, Vector3{10, 0, 0}, Vector3{-10, 0, 0}, Vector3{0, 0, 10}}) {
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(centre + offset + Vector3{0, 100, 0}, Vector3{0, -1, 0}, hit));
        // The first thing under the ray has to be the ground or something low on it; a roof or
        // mast overhead would be hit higher up.
        EXPECT_LT(hit.point.y, 0.5f);
        NavMeshHit nav;
        EXPECT_TRUE(NavMesh::SamplePosition(centre + offset, nav, 0.5f, NavMesh::AllAreas));
    }
}

TEST_F(CityTest, AWallAtTheGroundsEdgeStopsWhatLeavesTheRingRoadEvenHighUp) {
    // Out from the ring road in every direction, at a car's height and at a high flight's: the
    // wall stands before the ground ends (a car that went over the edge fell below the world).
    const float ring = city::StreetLine(city::kBlocksPerSide);
    for (const Vector3 out : {Vector3{1, 0, 0}, Vector3{-1, 0, 0}, Vector3{0, 0, 1}, Vector3{0, 0, -1}})
        for (const float height : {1.0f, 150.0f}) {
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::Physics::Raycast(out * ring + Vector3{0, height, 0}, out, hit, 100.0f))
                << out.x << "," << out.z << " at " << height;
            // The nearest hit must be the wall itself, so nothing else may stand between the road
            // and the edge at either height.
            EXPECT_TRUE(hit.collider->gameObject().name().starts_with("EdgeWall")) << hit.collider->gameObject().name();
            // The ground still reaches under the wall's foot.
            engine::RaycastHit ground;
            // Starts half a metre inside the wall and at height 5 in both cases: from 150, adding
            // 5 - 150 = -145 leaves 5.
            EXPECT_TRUE(
                engine::Physics::Raycast(hit.point - out * 0.5f + Vector3{0, 5 - height, 0}, {0, -1, 0}, ground));
        }
}

// Builds the city alone, without the rest of the game, and returns its dump and the key of its
// bake. The seed is captured by value because the scene function runs later, during the Tick. The
// runtime ends on return, so one city is gone before the next is built.
std::string LayoutOf(std::uint64_t seed, std::uint64_t* navKey) {
    auto runtime = LoadCity(
        [seed](engine::Runtime& r) { r.AddScene("City", [seed](engine::Scene&) { BuildCity(seed); }); }, "City");
    std::ostringstream out;
    // Without a City root the dump stays empty, which the caller checks for.
    if (GameObject* root = GameObject::Find("City")) Describe(root->transform(), out);
    *navKey = NavMesh::lastBuild().key;
    return out.str();
}

TEST(CityLayout, OneSeedOneCity) {
    NavMesh::ResetAreas();
    const auto cache = CacheDir("layout");
    // Set before the first bake, so that its result is stored where the second can find it.
    NavMesh::SetCacheDirectory(cache);
    std::uint64_t first = 0, again = 0, other = 0;
    const std::string a = LayoutOf(7, &first);
    const std::string b = LayoutOf(7, &again);
    EXPECT_TRUE(NavMesh::lastBuild().fromCache);  // same geometry, so the second bake is read back
    const std::string c = LayoutOf(8, &other);
    // Two empty dumps would compare equal, so this comes before the comparison.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_EQ(first, again);
    // A different seed has to change both the layout and the bake's key; a seed that was ignored
    // would pass the checks above.
    EXPECT_NE(a, c);
    EXPECT_NE(first, other);
    NavMesh::RemoveAllNavMeshData();
    NavMesh::SetCacheDirectory({});
    NavMesh::ResetAreas();
    std::error_code ec;
    // With an error code a failed clean-up does not throw and cannot fail the test.
    std::filesystem::remove_all(cache, ec);
}

}  // namespace
}  // namespace game::scenes
