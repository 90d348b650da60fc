// Tile data from disk is checked before Detour sees it: each kind of damage a forged or decayed
// tile can carry is named and refused, every baked tile passes, and random damage that the check
// lets through (new coordinates, flags) is damage Detour survives — under the address sanitizer
// a slip of the check is a crash here rather than at a player's start.
#include <recastnavigation/DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "engine/nav/detour_tile_check.h"
#include "engine/nav/nav_mesh_build_settings.h"
#include "engine/nav/nav_mesh_cache.h"
#include "engine/nav/nav_mesh_tiles.h"
#include "engine/nav/nav_world.h"
#include "nav_fixture.h"

namespace engine::testing {
namespace {

// A tile's bytes with typed access to its parts, for writing damage into them.
struct TileBytes {
    // Holds its own copy of the tile, so damage never reaches the fixture's tiles.
    std::vector<std::uint8_t> bytes;

    // Copies a T out, changes it and copies it back, since the offset need not be aligned for T.
    // Nothing checks the range: at + sizeof(T) must lie within bytes. T has to be named by the
    // caller, as it cannot be deduced from a lambda passed for a std::function.
    template <class T>
    void Edit(std::uint64_t at, const std::function<void(T&)>& change) {
        T value;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        change(value);
        std::memcpy(bytes.data() + at, &value, sizeof value);
    }
    // Worked out anew from the current bytes on each call, so an edit to the header's counts can
    // move the offsets that later edits use.
    DetourTileSections sections() const { return DetourTileSectionsOf(bytes); }
    void Header(const std::function<void(dtMeshHeader&)>& change) { Edit<dtMeshHeader>(0, change); }
    // The index is not checked against polyCount, so the caller must keep it within the tile. The
    // same goes for Detail and Node.
    void Poly(int i, const std::function<void(dtPoly&)>& change) {
        Edit<dtPoly>(sections().polys + sizeof(dtPoly) * static_cast<std::uint64_t>(i), change);
    }
    void Detail(int i, const std::function<void(dtPolyDetail&)>& change) {
        Edit<dtPolyDetail>(sections().detailMeshes + sizeof(dtPolyDetail) * static_cast<std::uint64_t>(i), change);
    }
    void Node(int i, const std::function<void(dtBVNode&)>& change) {
        Edit<dtBVNode>(sections().bvNodes + sizeof(dtBVNode) * static_cast<std::uint64_t>(i), change);
    }
    // Returns a copy; changes have to go through Header to reach the bytes.
    dtMeshHeader header() const {
        dtMeshHeader h;
        std::memcpy(&h, bytes.data(), sizeof h);
        return h;
    }
};

// Bakes the street and reads its tiles back from the cache file, so the tests damage tiles in the
// form in which they come from disk.
class DetourTileCheckTest : public NavTest {
protected:
    DetourTileCheckTest() {
        // The directory must be set before LoadStreet, or the bake writes no file here to read
        // back.
        NavMesh::SetCacheDirectory(dataDir);
        LoadStreet();
        NavMeshCacheRead read = NavMeshCache::Read(
            NavMeshCache::FileFor(NavMesh::cacheFolder(), NavMesh::lastBuild().key), NavMesh::lastBuild().key);
        EXPECT_EQ(read.status, NavMeshCacheStatus::Ok);
        // If the file does not parse, tiles stays empty, and the ASSERT_FALSE at the start of each
        // test stops it before front() or a modulo by zero.
        if (auto parsed = NavMeshTiles::Deserialize(read.payload)) tiles = std::move(*parsed);
    }
    NavMeshTiles tiles;
};

TEST_F(DetourTileCheckTest, EveryKindOfDamageIsNamedAndEveryBakedTilePasses) {
    ASSERT_FALSE(tiles.tiles.empty());
    std::string why;
    // Sound tiles must pass first; a check that refused everything would satisfy all the damage
    // cases below.
    for (const auto& tile : tiles.tiles) EXPECT_TRUE(CheckDetourTile(tile, tiles.maxPolysPerTile, why)) << why;

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // named is a piece of the expected refusal message, so a case fails if the tile is refused for
    // some other reason.
    struct Damage {
        const char* what;
        std::function<void(TileBytes&)> apply;
        const char* named;
    } damages[] = {
        {"other magic", [](TileBytes& t) { t.Header([](dtMeshHeader& h) { h.magic ^= 1; }); }, "not Detour"},
        {"other version", [](TileBytes& t) { t.Header([](dtMeshHeader& h) { ++h.version; }); }, "version"},
        {"one polygon more than stored", [](TileBytes& t) { t.Header([](dtMeshHeader& h) { ++h.polyCount; }); },
         "do not match its size"},
        {"a huge vertex count", [](TileBytes& t) { t.Header([](dtMeshHeader& h) { h.vertCount = 0x7fffffff; }); },
         "do not match its size"},
        {"a negative count", [](TileBytes& t) { t.Header([](dtMeshHeader& h) { h.detailTriCount = -4; }); },
         "negative"},
        {"cut short", [](TileBytes& t) { t.bytes.resize(t.bytes.size() - 4); }, "do not match its size"},
        {"only half a header", [](TileBytes& t) { t.bytes.resize(sizeof(dtMeshHeader) / 2); }, "shorter"},
        {"far tile coordinates", [](TileBytes& t) { t.Header([](dtMeshHeader& h) { h.x = 0x7fffffff; }); },
         "coordinates"},
        {"off-mesh base past the polygons",
         [](TileBytes& t) { t.Header([](dtMeshHeader& h) { h.offMeshBase = h.polyCount + 1; }); }, "off-mesh"},
        {"bounds not a number", [nan](TileBytes& t) { t.Header([nan](dtMeshHeader& h) { h.bmin[1] = nan; }); },
         "bounds"},
        {"bounds inside out", [](TileBytes& t) { t.Header([](dtMeshHeader& h) { h.bmin[0] = h.bmax[0] + 1; }); },
         "bounds"},
        {"a quantisation factor past 16 bits",
         [](TileBytes& t) { t.Header([](dtMeshHeader& h) { h.bvQuantFactor = 1e9f; }); }, "bounds"},
        {"a vertex index past the vertices", [](TileBytes& t) { t.Poly(0, [](dtPoly& p) { p.verts[1] = 0xfffe; }); },
         "vertex out of range"},
        {"a neighbour past the polygons",
         [](TileBytes& t) {
             // Detour stores a neighbour as its index plus one, with 0 for none. So count is still
             // the last polygon, and count + 1 is the first value out of range.
             const int count = t.header().polyCount;
             t.Poly(0, [count](dtPoly& p) { p.neis[0] = static_cast<unsigned short>(count + 1); });
         },
         "neighbour out of range"},
        {"a portal to no side", [](TileBytes& t) { t.Poly(0, [](dtPoly& p) { p.neis[0] = DT_EXT_LINK | 0x40; }); },
         "portal"},
        {"seven corners", [](TileBytes& t) { t.Poly(0, [](dtPoly& p) { p.vertCount = 7; }); }, "wrong type or size"},
        {"an unknown polygon type", [](TileBytes& t) { t.Poly(0, [](dtPoly& p) { p.setType(2); }); },
         "wrong type or size"},
        {"a detail mesh past its triangles",
         [](TileBytes& t) { t.Detail(0, [](dtPolyDetail& d) { d.triBase = 0xfffffff0u; }); }, "detail mesh"},
        {"a detail triangle corner past the vertices",
         [](TileBytes& t) {
             // The first byte of a detail triangle is a corner index. Values below the polygon's
             // vertCount name its own corners and higher ones run on into its detail vertices, so
             // 250 needs far more vertices than a street polygon has.
             const std::uint64_t at = t.sections().detailTris;
             t.bytes[at] = 250;
         },
         "corner"},
        {"a vertex not a number",
         [nan](TileBytes& t) { t.Edit<float>(t.sections().verts + 4, [nan](float& f) { f = nan; }); },
         "vertex not finite"},
        {"a tree leaf past the polygons",
         [](TileBytes& t) {
             const int count = t.header().polyCount;
             const int nodes = t.header().bvNodeCount;
             for (int n = 0; n < nodes; ++n)
                 t.Node(n, [count](dtBVNode& node) {
                     // In Detour's tree a node with i >= 0 is a leaf holding a polygon index, and
                     // a negative i is the distance to skip when the node's box is missed. Each
                     // leaf gets count, one past the last index, while inner nodes stay intact so
                     // that the leaf check is what refuses the tile.
                     if (node.i >= 0) node.i = count;
                 });
         },
         "bounding-volume"},
        {"a tree escape past the end", [](TileBytes& t) { t.Node(0, [](dtBVNode& node) { node.i = -1000000; }); },
         "bounding-volume"},
        {"the most negative escape",
         [](TileBytes& t) { t.Node(0, [](dtBVNode& node) { node.i = std::numeric_limits<int>::min(); }); },
         "bounding-volume"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Each case starts from a fresh copy of the same tile, so damage does not add up from one
        // case to the next.
        TileBytes tile{tiles.tiles.front()};
        d.apply(tile);
        // Cleared so that a message left by the case before cannot match.
        why.clear();
        EXPECT_FALSE(CheckDetourTile(tile.bytes, tiles.maxPolysPerTile, why));
        EXPECT_NE(why.find(d.named), std::string::npos) << why;
    }
    // A mesh allowing fewer polygons a tile than one holds would hand out references into other tiles.
    const int polys = TileBytes{tiles.tiles.front()}.header().polyCount;
    // The tile itself is undamaged here; just the limit passed in is one too low, so the refusal
    // has to come from comparing the two.
    EXPECT_FALSE(CheckDetourTile(tiles.tiles.front(), polys - 1, why));
    EXPECT_NE(why.find("polygon count"), std::string::npos) << why;
}

TEST_F(DetourTileCheckTest, RandomDamageThatPassesIsDamageDetourSurvives) {
    ASSERT_FALSE(tiles.tiles.empty());
    const NavMeshBuildSettings settings;
    const std::vector<float> costs(8, 1.0f);
    // The fixed seed brings the same flips again for the same tiles, so a failing trial can be
    // repeated.
    std::mt19937 random(20261226);
    // Counts the trials that got past the check. The floor of 150 out of 1500 at the end keeps the
    // test from passing merely because nearly everything was refused.
    int accepted = 0;
    constexpr int kTrials = 1500;
    for (int trial = 0; trial < kTrials; ++trial) {
        // The whole set is copied for each trial, so one tile is damaged and its neighbours stay
        // sound.
        NavMeshTiles damaged = tiles;
        auto& tile = damaged.tiles[random() % damaged.tiles.size()];
        const int flips = 1 + static_cast<int>(random() % 4);
        // Each flip toggles one bit of one byte. The places are drawn independently, so two flips
        // can hit the same bit and cancel out.
        for (int f = 0; f < flips; ++f) tile[random() % tile.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        std::string why;
        // A refused tile ends the trial, as Detour would never be given it.
        if (!CheckDetourTile(tile, damaged.maxPolysPerTile, why)) continue;
        ++accepted;
        std::unique_ptr<NavWorld> world = NavWorld::Create(damaged, settings, costs, why);
        if (!world) continue;  // Detour may still refuse it (a tile placed twice, say)
        NavMeshHit hit;
        NavMeshPath path;
        // The answers are not looked at, since damaged coordinates may change them. The queries
        // are there to make Detour follow the damaged tile's tree, links and polygons, where a bad
        // index would read out of bounds.
        for (const Vector3& at : {Vector3{-15, 0, -15}, Vector3{0, 0, -12}, Vector3{15, 0, 15}}) {
            world->SamplePosition(at, hit, 2.0f, NavMesh::AllAreas);
            world->Raycast(at, {-at.x, at.y, at.z + 3}, hit, NavMesh::AllAreas);
            world->CalculatePath(at, {-at.x, 0, -at.z}, NavMesh::AllAreas, path);
        }
    }
    // Most single bits land in coordinates and flags, which the check must let through.
    EXPECT_GT(accepted, kTrials / 10);
}

}  // namespace
}  // namespace engine::testing
