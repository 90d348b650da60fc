// The baked-mesh cache: a second bake reads the file, other geometry bakes afresh, damaged files
// are rebuilt and rewritten, and a cache that cannot be written never stops the bake.
#include <sys/resource.h>

#include <fstream>
#include <functional>

#include "engine/nav/detour_tile_check.h"
#include "engine/nav/nav_mesh_cache.h"
#include "engine/nav/nav_mesh_tiles.h"
#include "nav_fixture.h"

namespace engine::testing {
namespace {

std::vector<char> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteAll(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class NavCacheTest : public NavTest {
protected:
    NavCacheTest() { NavMesh::SetCacheDirectory(dataDir); }
    std::filesystem::path CacheFile() const {
        return NavMeshCache::FileFor(NavMesh::cacheFolder(), NavMesh::lastBuild().key);
    }
};

TEST_F(NavCacheTest, SecondBuildReadsTheFile) {
    EXPECT_EQ(NavMesh::cacheFolder(), dataDir / "cache" / "navmesh");
    const int bakes = NavMesh::bakeCount(), loads = NavMesh::cacheLoadCount();
    LoadStreet();
    EXPECT_EQ(NavMesh::bakeCount(), bakes + 1);
    EXPECT_FALSE(NavMesh::lastBuild().fromCache);
    ASSERT_TRUE(std::filesystem::exists(CacheFile()));
    EXPECT_EQ(NavMeshCache::Read(CacheFile(), NavMesh::lastBuild().key).status, NavMeshCacheStatus::Ok);

    ASSERT_TRUE(NavMesh::BuildForScene(*runtime));
    EXPECT_EQ(NavMesh::bakeCount(), bakes + 1);
    EXPECT_EQ(NavMesh::cacheLoadCount(), loads + 1);
    EXPECT_TRUE(NavMesh::lastBuild().fromCache);
    EXPECT_TRUE(Logged("from the cache"));
    // The mesh read back answers like the baked one.
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, -12}, hit, 1.0f, 1 << road));
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavCacheTest, OtherGeometryOrSettingsBakeAfresh) {
    LoadStreet();
    const std::uint64_t first = NavMesh::lastBuild().key;
    const int bakes = NavMesh::bakeCount();
    Load([](Scene& s) { BuildStreet(s, 5.0f); });  // the block moved
    EXPECT_NE(NavMesh::lastBuild().key, first);
    EXPECT_EQ(NavMesh::bakeCount(), bakes + 1);
    NavMeshBuildSettings wider;
    wider.agentRadius = 1.0f;
    ASSERT_TRUE(NavMesh::BuildForScene(*runtime, wider));
    EXPECT_EQ(NavMesh::bakeCount(), bakes + 2);
    EXPECT_FALSE(NavMesh::lastBuild().fromCache);
}

TEST_F(NavCacheTest, DamagedFilesAreRebuiltAndRewritten) {
    LoadStreet();
    const std::filesystem::path file = CacheFile();
    const std::uint64_t key = NavMesh::lastBuild().key;
    const std::vector<char> good = ReadAll(file);
    ASSERT_GT(good.size(), NavMeshCache::kHeaderSize + 16);
    struct Damage {
        const char* what;
        std::function<void(std::vector<char>&)> apply;
        const char* logged;
    } damages[] = {
        {"truncated", [](std::vector<char>& b) { b.resize(b.size() / 2); }, "truncated"},
        {"header only, cut", [](std::vector<char>& b) { b.resize(10); }, "truncated"},
        {"flipped payload byte", [](std::vector<char>& b) { b[b.size() - 7] ^= 0x10; }, "corrupt"},
        {"flipped size field", [](std::vector<char>& b) { b[24] ^= 0x01; }, "rebuilding"},
        {"size field claims 2 GiB", [](std::vector<char>& b) { b[27] ^= 0x80; }, "corrupt"},
        {"bad magic", [](std::vector<char>& b) { b[0] = 'X'; }, "not a navmesh cache file"},
        {"other version", [](std::vector<char>& b) { b[8] ^= 0x7f; }, "another format version"},
        {"extra bytes", [](std::vector<char>& b) { b.push_back(0); }, "longer than its header"},
        {"empty", [](std::vector<char>& b) { b.clear(); }, "truncated"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::vector<char> bytes = good;
        d.apply(bytes);
        WriteAll(file, bytes);
        Logger::ClearCapture();
        const int bakes = NavMesh::bakeCount();
        ASSERT_TRUE(NavMesh::BuildForScene(*runtime));
        EXPECT_EQ(NavMesh::bakeCount(), bakes + 1);
        EXPECT_TRUE(Logged(d.logged));
        EXPECT_TRUE(Logged("rebuilding"));
        EXPECT_EQ(ReadAll(file), good);
    }
    // A file that is sound but holds another key (copied over by hand, say) is stale.
    std::string error;
    ASSERT_TRUE(NavMeshCache::Write(file, key + 1, std::vector<std::uint8_t>(64, 7), error));
    Logger::ClearCapture();
    ASSERT_TRUE(NavMesh::BuildForScene(*runtime));
    EXPECT_TRUE(Logged("stale"));
    EXPECT_EQ(NavMeshCache::Read(file, key).status, NavMeshCacheStatus::Ok);
    // A payload with a valid checksum that does not parse is refused before Detour sees it.
    ASSERT_TRUE(NavMeshCache::Write(file, key, std::vector<std::uint8_t>(64, 7), error));
    Logger::ClearCapture();
    ASSERT_TRUE(NavMesh::BuildForScene(*runtime));
    EXPECT_TRUE(Logged("do not parse"));
    EXPECT_EQ(ReadAll(file), good);
}

// One flipped high bit of the size field claims a gigabyte: the file's real length refuses it before
// anything is allocated (it used to take the gigabyte first, and fail under a memory limit).
TEST_F(NavCacheTest, ASizeFieldClaimingAGigabyteIsRefusedBeforeAnythingIsAllocated) {
    LoadStreet();
    const std::filesystem::path file = CacheFile();
    const std::uint64_t key = NavMesh::lastBuild().key;
    std::vector<char> bytes = ReadAll(file);
    bytes[27] ^= 0x40;
    WriteAll(file, bytes);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    EXPECT_EQ(NavMeshCache::Read(file, key).status, NavMeshCacheStatus::Truncated);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024) << "kilobytes of peak memory the read took";
}

// A tile damaged inside a file whose checksum was made to match (by hand, or by a tool that
// rewrites the header) is caught before Detour sees it: the mesh is rebuilt, not crashed on.
TEST_F(NavCacheTest, AForgedTileWithAMatchingChecksumIsRebuilt) {
    LoadStreet();
    const std::filesystem::path file = CacheFile();
    const std::uint64_t key = NavMesh::lastBuild().key;
    const std::vector<char> good = ReadAll(file);
    NavMeshCacheRead read = NavMeshCache::Read(file, key);
    std::optional<NavMeshTiles> tiles = NavMeshTiles::Deserialize(read.payload);
    ASSERT_TRUE(tiles && !tiles->tiles.empty());
    // The first polygon's first corner points far past the tile's vertices.
    auto& tile = tiles->tiles.front();
    const std::uint64_t corner = DetourTileSectionsOf(tile).polys + 4;
    tile[corner] = tile[corner + 1] = 0xf0;
    std::string error;
    ASSERT_TRUE(NavMeshCache::Write(file, key, tiles->Serialize(), error)) << error;
    ASSERT_EQ(NavMeshCache::Read(file, key).status, NavMeshCacheStatus::Ok);

    Logger::ClearCapture();
    const int bakes = NavMesh::bakeCount();
    ASSERT_TRUE(NavMesh::BuildForScene(*runtime));
    EXPECT_EQ(NavMesh::bakeCount(), bakes + 1);
    EXPECT_TRUE(Logged("a tile is damaged: a polygon vertex out of range"));
    EXPECT_EQ(ReadAll(file), good);
    EXPECT_FALSE(std::filesystem::exists(NavMeshCache::LoadMarkFor(file)));
}

// A load mark that outlived its process means loading that file may have crashed the game: the
// next start does not try it again, rebuilds, and the rebuilt file loads as usual after that.
TEST_F(NavCacheTest, AFileLeftMarkedAsBeingLoadedIsRebuiltNotRetried) {
    LoadStreet();
    const std::filesystem::path file = CacheFile();
    const std::vector<char> good = ReadAll(file);
    WriteAll(NavMeshCache::LoadMarkFor(file), {'x'});
    Logger::ClearCapture();
    const int bakes = NavMesh::bakeCount(), loads = NavMesh::cacheLoadCount();
    ASSERT_TRUE(NavMesh::BuildForScene(*runtime));
    EXPECT_EQ(NavMesh::bakeCount(), bakes + 1);
    EXPECT_TRUE(Logged("still marked as being loaded when the game last stopped"));
    EXPECT_FALSE(std::filesystem::exists(NavMeshCache::LoadMarkFor(file)));
    EXPECT_EQ(ReadAll(file), good);

    ASSERT_TRUE(NavMesh::BuildForScene(*runtime));
    EXPECT_EQ(NavMesh::cacheLoadCount(), loads + 1);
    EXPECT_FALSE(std::filesystem::exists(NavMeshCache::LoadMarkFor(file)));
}

TEST_F(NavCacheTest, AnUnwritableCacheStillBuilds) {
    // A regular file where the cache folder's parent should be: no folder can be made under it.
    std::filesystem::create_directories(dataDir);
    WriteAll(dataDir / "blocker", {'x'});
    NavMesh::SetCacheDirectory(dataDir / "blocker");
    LoadStreet();
    EXPECT_TRUE(NavMesh::hasNavMesh());
    EXPECT_TRUE(Logged("not cached"));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({10, 0, 10}, hit, 1.0f, NavMesh::AllAreas));
}

TEST_F(NavCacheTest, NoCacheDirectoryMeansNoFiles) {
    NavMesh::SetCacheDirectory({});
    LoadStreet();
    EXPECT_TRUE(NavMesh::hasNavMesh());
    EXPECT_TRUE(NavMesh::cacheFolder().empty());
    EXPECT_FALSE(std::filesystem::exists(dataDir));
}

}  // namespace
}  // namespace engine::testing
