#pragma once
// NavMesh: the game's navigation — the walkable areas, baking a navmesh from the scene's
// NavMeshSources, its cache on disk, and questions asked of it (nearest walkable point, straight
// walks, paths).
//
// Areas: index 0 "Walkable", 1 "Not Walkable", 2 "Jump", then whatever the game registers, up to
// kMaxAreas in all. An area mask has bit 1 << index per area; AllAreas (-1) is every one.
//
// When it is built: automatically once a scene containing NavMeshSources has finished loading
// (Runtime::sceneLoaded, hooked up by the first source to wake in a runtime), over every loaded
// scene, with the default build settings. Code that adds sources later, or wants other settings,
// calls BuildForScene itself. A scene switch that leaves no sources removes the mesh.
//
// One navmesh exists at a time. It lives in the runtime it was built in and goes with it; its
// crowd moves the NavMeshAgents at the start of every frame (FramePhase::FrameStart), so Update
// code sees where the agents are this frame. Main thread only (the bake itself may fan tiles out
// to worker threads and joins them before returning).
//
// With no navmesh, or none built from walkable geometry, every query writes a warning (once until
// the next build) and returns false.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/nav/nav_mesh_build_settings.h"

namespace engine {

class NavWorld;
class Runtime;
class Scene;

struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0;
    int mask = 0;  // the area bit of the polygon found
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshPath {
public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() { corners.clear(); }
};

// What the last build did, for logs, tests and the benchmark.
struct NavMeshBuildInfo {
    bool succeeded = false;
    bool fromCache = false;
    int tiles = 0;
    int polygons = 0;
    int triangles = 0;  // source triangles
    std::uint64_t key = 0;
    double milliseconds = 0;
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int kMaxAreas = 16;  // the polygon flag bits Detour has
    static constexpr int kWalkable = 0, kNotWalkable = 1, kJump = 2;

    // Adds area NAME with COST per metre (or sets the cost of an area already known) and returns
    // its index; -1 with an error line for an empty name or a full table. A cost that is not
    // finite or below 1 is reset to 1 with an error line (Detour's search needs costs >= 1).
    static int RegisterArea(std::string name, float cost = 1.0f);
    // The index of NAME; -1 with a warning for an unknown name.
    static int GetAreaFromName(std::string_view name);
    // The index of NAME, or -1 without a word: for asking whether an area is known yet.
    static int FindArea(std::string_view name);
    static float GetAreaCost(int area);  // 1 for an unknown index
    static void SetAreaCost(int area, float cost);
    static int areaCount();
    // Back to the three built-in areas (tests, and a game restarting its world).
    static void ResetAreas();

    // Caches baked meshes under <dataDirectory>/cache/navmesh; an empty path turns caching off.
    static void SetCacheDirectory(const std::filesystem::path& dataDirectory);
    static std::filesystem::path cacheFolder();  // empty when caching is off

    // Settings the automatic builds use.
    static void SetDefaultBuildSettings(const NavMeshBuildSettings& settings);
    static const NavMeshBuildSettings& defaultBuildSettings();

    // Bakes (or loads from the cache) the navmesh of SCENE's sources, or of every loaded scene's,
    // and makes it the current one. False with a warning when nothing walkable was found (the old
    // mesh is removed then too). Needs a current runtime.
    static bool BuildForScene(Scene& scene, const NavMeshBuildSettings& settings = defaultBuildSettings());
    static bool BuildForScene(Runtime& runtime, const NavMeshBuildSettings& settings = defaultBuildSettings());
    static void RemoveAllNavMeshData();
    static bool hasNavMesh();
    static const NavMeshBuildInfo& lastBuild();
    // Counts since the process started: bakes done and meshes read back from the cache.
    static int bakeCount();
    static int cacheLoadCount();

    // The nearest mesh point within maxDistance of POINT on an area in AREAMASK.
    static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask);
    // Walks from SOURCE towards TARGET along the mesh; true when an edge stops it (HIT says where).
    static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);
    // The corners of the shortest path; true for a complete or partial path.
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);

    // Engine-internal: the current mesh (null when none) and the first source's hook-up.
    static std::shared_ptr<NavWorld> CurrentWorld();
    static void InstallAutoBuild(Runtime& runtime);
};

}  // namespace engine
