/*
 * Keeps the process-wide navmesh state: the area table, default settings, cache folder and a watch
 * on the installed NavWorld. A build collects the triangles of NavMeshSource objects, derives a
 * key from them and the settings, and loads the tiles from the cache or bakes them. Install then
 * gives the world to a frame hook that owns it and steps its crowd. Queries lock that world
 * through WorldForQuery and fail when there is none. Cost changes reach the installed world
 * without a rebake, and InstallAutoBuild ties building to scene loads.
 */
#include "engine/nav/nav_mesh.h"

#include <chrono>
#include <cmath>
#include <set>

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_cache.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_mesh_tiles.h"
#include "engine/nav/nav_world.h"

namespace engine {

namespace {

struct Area {
    std::string name;
    float cost = 1.0f;
};

// An area's index is its place in this list, so the order must agree with NavMesh::kWalkable and
// NavMesh::kNotWalkable. The first area registered after these three gets index 3.
std::vector<Area> DefaultAreas() { return {{"Walkable", 1.0f}, {"Not Walkable", 1.0f}, {"Jump", 2.0f}}; }

struct NavState {
    std::vector<Area> areas = DefaultAreas();
    std::filesystem::path cacheFolder;
    NavMeshBuildSettings defaults;
    // The mesh is owned by the frame hook that steps its crowd; this only watches it.
    std::weak_ptr<NavWorld> world;
    Runtime* runtime = nullptr;
    SubscriptionId hook = 0;
    NavMeshBuildInfo last;
    int bakes = 0, cacheLoads = 0;
    // Set once a query has warned of a missing mesh; Install and RemoveAllNavMeshData clear it.
    bool warned = false;
};

// Built on first use, so it does not depend on the order in which other static objects are
// initialised.
NavState& State() {
    static NavState state;
    return state;
}

// One cost per area in index order, so a cost's position is its area index.
std::vector<float> Costs() {
    std::vector<float> costs;
    for (const Area& a : State().areas) costs.push_back(a.cost);
    return costs;
}

// NaN, infinities and values below 1 are logged and replaced: 0.5 becomes 1, while 2.5 is kept.
float CheckedCost(float cost, std::string_view name) {
    if (std::isfinite(cost) && cost >= 1.0f) return cost;
    Debug::LogError("NavMesh: area '" + std::string(name) + "' cost " + std::to_string(cost) +
                    " must be a number of at least 1; using 1");
    return 1.0f;
}

// Removing the hook drops the reference that owns the world. An expired world means its hook is
// already gone, so the saved runtime pointer, which may have outlived its runtime, is not
// followed.
void Uninstall() {
    NavState& s = State();
    if (!s.world.expired() && s.runtime) s.runtime->RemovePhaseHook(FramePhase::FrameStart, s.hook);
    s.world.reset();
    s.runtime = nullptr;
    s.hook = 0;
}

// The old hook has to go first: NavState holds a single hook id, and overwriting it would leave
// the old crowd stepping with no way to remove it.
void Install(Runtime& runtime, std::shared_ptr<NavWorld> world) {
    Uninstall();
    NavState& s = State();
    s.world = world;
    s.runtime = &runtime;
    s.warned = false;
    NavWorld& w = *world;
    // The lambda copies the shared pointer and so owns the world; the weak one in NavState would
    // not keep it alive once this function returns.
    s.hook = runtime.AddPhaseHook(FramePhase::FrameStart,
                                  [world] { NavMeshAgent::StepCrowd(*world, Time::deltaTime); });
    NavMeshAgent::JoinAll(w);
}

void CollectSources(const Scene& scene, NavGeometry& geometry) {
    // Lives for one scene's pass, so an unknown area name is reported once per scene however many
    // sources use it.
    std::set<std::string> reported;
    for (GameObject* go : scene.objects()) {
        if (go->destroyPending() || !go->activeInHierarchy()) continue;
        for (NavMeshSource* source : go->GetComponents<NavMeshSource>()) {
            if (!source->enabled()) continue;
            auto* filter = go->GetComponent<MeshFilter>();
            if (!filter || !filter->mesh) {
                Debug::LogWarning("NavMeshSource on '" + go->name() + "' has no mesh to bake; left out");
                continue;
            }
            int area = -1;
            // Names are unique in the table, since RegisterArea updates an existing one, so at
            // most one index matches.
            for (std::size_t i = 0; i < State().areas.size(); ++i)
                if (State().areas[i].name == source->area) area = static_cast<int>(i);
            if (area < 0) {
                if (reported.insert(source->area).second)
                    Debug::LogWarning("NavMeshSource on '" + go->name() + "': unknown area '" + source->area +
                                      "'; baked as Walkable");
                area = NavMesh::kWalkable;
            }
            // A Not Walkable source is also added as solid, so it leaves a volume as well as its
            // triangles.
            geometry.AddMesh(*filter->mesh, go->transform().localToWorldMatrix(), static_cast<std::uint8_t>(area),
                             area == NavMesh::kNotWalkable);
        }
    }
}

// The mesh in use stays until a new one is ready to replace it. It is removed when there is no
// geometry or the bake fails, but kept when there is no current runtime.
bool BuildFrom(const std::vector<const Scene*>& scenes, const std::string& label, const NavMeshBuildSettings& raw) {
    NavState& s = State();
    Runtime* runtime = Runtime::TryCurrent();
    if (!NS_CHECK(runtime, "NavMesh: building " + label + " needs a running runtime")) return false;
    const auto started = std::chrono::steady_clock::now();
    const NavMeshBuildSettings settings = raw.Sanitized("NavMesh");
    NavGeometry geometry;
    for (const Scene* scene : scenes) CollectSources(*scene, geometry);
    // Reset only after the runtime check, so a build refused there leaves the previous record as
    // it was.
    s.last = NavMeshBuildInfo{};
    s.last.triangles = geometry.triangleCount();
    // Empty means no triangles at all; Not Walkable triangles alone still go on to the bake.
    if (geometry.empty()) {
        Uninstall();
        Debug::LogWarning("NavMesh: " + label +
                          " has no walkable geometry (no NavMeshSource with a mesh); navigation is off");
        return false;
    }
    s.last.key = NavMeshBuilder::Key(geometry, settings);
    // Costs are not handed to Key but to NavWorld::Create, so a mesh from the cache takes the
    // current ones.
    const std::vector<float> costs = Costs();

    // Stays empty when caching is off, which also skips the write after a bake.
    std::filesystem::path file;
    if (!s.cacheFolder.empty()) {
        file = NavMeshCache::FileFor(s.cacheFolder, s.last.key);
        NavMeshCacheRead read = NavMeshCache::Read(file, s.last.key);
        if (read.status == NavMeshCacheStatus::Ok) {
            std::string why;
            std::optional<NavMeshTiles> tiles = NavMeshTiles::Deserialize(read.payload);
            std::unique_ptr<NavWorld> world;
            if (!tiles) {
                why = "its contents do not parse";
            } else {
                // Scoped to this block so that the mark covers just the creation of a world from
                // cached tiles. world is declared outside because it has to survive the block.
                const NavMeshCacheLoadMark mark(file);
                world = NavWorld::Create(*tiles, settings, costs, why);
            }
            if (world) {
                ++s.cacheLoads;
                s.last.succeeded = s.last.fromCache = true;
                s.last.tiles = world->tileCount();
                s.last.polygons = tiles->polygons;
                Install(*runtime, std::move(world));
                // Taken after Install, so the time includes joining the agents.
                s.last.milliseconds =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
                Debug::Log("NavMesh: loaded " + label + " from the cache (" + std::to_string(s.last.tiles) +
                           " tiles) in " + std::to_string(static_cast<int>(s.last.milliseconds)) + " ms");
                return true;
            }
            // There is no return here: a rejected file falls through to the bake, which writes to
            // the same path.
            Debug::LogWarning("NavMesh: cache file " + file.string() + " was rejected (" + why + "); rebuilding");
        } else if (read.status == NavMeshCacheStatus::Missing) {
            Debug::Log("NavMesh: no cached mesh for " + label + "; baking");
        } else {
            Debug::LogWarning("NavMesh: cache file " + file.string() + " is " + ToString(read.status) + "; rebuilding");
            if (read.status == NavMeshCacheStatus::LeftMarked) {
                // The file goes before its mark: should no new one be written, it is not tried again.
                std::error_code ignored;
                std::filesystem::remove(file, ignored);
                NavMeshCache::ClearLoadMark(file);
            }
        }
    }

    std::string why;
    std::optional<NavMeshTiles> tiles = NavMeshBuilder::Build(geometry, settings,
                                                              static_cast<std::uint8_t>(NavMesh::kNotWalkable), why);
    std::unique_ptr<NavWorld> world;
    // Both steps report through why, so the warning below gives the reason of whichever failed.
    if (tiles) world = NavWorld::Create(*tiles, settings, costs, why);
    if (!world) {
        Uninstall();
        Debug::LogWarning("NavMesh: " + label + ": " + why + "; navigation is off");
        return false;
    }
    ++s.bakes;
    s.last.succeeded = true;
    s.last.tiles = world->tileCount();
    s.last.polygons = tiles->polygons;
    Install(*runtime, std::move(world));
    // The world is installed by now, so a failed write loses only the cached copy and the build
    // still succeeds.
    if (!file.empty()) {
        std::string error;
        if (!NavMeshCache::Write(file, s.last.key, tiles->Serialize(), error))
            Debug::LogWarning("NavMesh: the mesh is in use but not cached: " + error);
    }
    // Covers the cache write as well as the bake, unlike a time measured straight after Install.
    s.last.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Debug::Log("NavMesh: baked " + label + " (" + std::to_string(s.last.tiles) + " tiles, " +
               std::to_string(s.last.polygons) + " polygons) in " +
               std::to_string(static_cast<int>(s.last.milliseconds)) + " ms");
    return true;
}

// The shared pointer keeps the world alive for the length of a query, even if it is uninstalled
// meanwhile. The warning comes once rather than on each query, which could mean every frame.
std::shared_ptr<NavWorld> WorldForQuery(const char* what) {
    std::shared_ptr<NavWorld> world = State().world.lock();
    if (!world && !State().warned) {
        Debug::LogWarning(std::string("NavMesh.") + what + ": there is no navmesh (nothing walkable was baked)");
        State().warned = true;
    }
    return world;
}

}  // namespace

// Registering a known name changes its cost and returns its old index, so indices already handed
// out stay valid. An empty name or a full table gives -1.
int NavMesh::RegisterArea(std::string name, float cost) {
    auto& areas = State().areas;
    if (name.empty()) {
        Debug::LogError("NavMesh.RegisterArea: an area needs a name");
        return -1;
    }
    // Checked before either path; SetAreaCost checks again but logs nothing more, as the value is
    // now acceptable.
    cost = CheckedCost(cost, name);
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (areas[i].name == name) {
            SetAreaCost(static_cast<int>(i), cost);
            return static_cast<int>(i);
        }
    if (areas.size() >= static_cast<std::size_t>(kMaxAreas)) {
        Debug::LogError("NavMesh.RegisterArea: no room for area '" + name + "'; " + std::to_string(kMaxAreas) +
                        " areas at most");
        return -1;
    }
    areas.push_back({std::move(name), cost});
    if (auto world = State().world.lock()) world->SetAreaCosts(Costs());
    return static_cast<int>(areas.size()) - 1;
}

// Gives -1 for an unknown name without a message; GetAreaFromName adds the warning.
int NavMesh::FindArea(std::string_view name) {
    const auto& areas = State().areas;
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (areas[i].name == name) return static_cast<int>(i);
    return -1;
}

int NavMesh::GetAreaFromName(std::string_view name) {
    const int area = FindArea(name);
    if (area < 0) Debug::LogWarning("NavMesh.GetAreaFromName: unknown area '" + std::string(name) + "'");
    return area;
}

// An index outside the table gives 1 without a message, whereas SetAreaCost reports it.
float NavMesh::GetAreaCost(int area) {
    const auto& areas = State().areas;
    return area >= 0 && area < static_cast<int>(areas.size()) ? areas[static_cast<std::size_t>(area)].cost : 1.0f;
}

void NavMesh::SetAreaCost(int area, float cost) {
    auto& areas = State().areas;
    if (!NS_CHECK(area >= 0 && area < static_cast<int>(areas.size()),
                  "NavMesh.SetAreaCost: no area " + std::to_string(area)))
        return;
    areas[static_cast<std::size_t>(area)].cost = CheckedCost(cost, areas[static_cast<std::size_t>(area)].name);
    // The whole list is sent again, not just the changed entry, and polygons keep their area
    // numbers, so no rebake is needed.
    if (auto world = State().world.lock()) world->SetAreaCosts(Costs());
}

int NavMesh::areaCount() { return static_cast<int>(State().areas.size()); }

// Indices from 3 on stop being valid, and later registrations hand them out afresh.
void NavMesh::ResetAreas() {
    State().areas = DefaultAreas();
    if (auto world = State().world.lock()) world->SetAreaCosts(Costs());
}

// An empty directory turns caching off. The folder is read at the start of a build's cache step,
// so a change affects the next build.
void NavMesh::SetCacheDirectory(const std::filesystem::path& dataDirectory) {
    State().cacheFolder = dataDirectory.empty() ? std::filesystem::path() : dataDirectory / "cache" / "navmesh";
}

std::filesystem::path NavMesh::cacheFolder() { return State().cacheFolder; }

void NavMesh::SetDefaultBuildSettings(const NavMeshBuildSettings& settings) {
    State().defaults = settings.Sanitized("NavMesh.SetDefaultBuildSettings");
}

const NavMeshBuildSettings& NavMesh::defaultBuildSettings() { return State().defaults; }

// Bakes this scene alone, so its mesh replaces one that covered several scenes.
bool NavMesh::BuildForScene(Scene& scene, const NavMeshBuildSettings& settings) {
    return BuildFrom({&scene}, "scene '" + scene.name() + "'", settings);
}

bool NavMesh::BuildForScene(Runtime& runtime, const NavMeshBuildSettings& settings) {
    std::vector<const Scene*> scenes;
    std::string names;
    for (Scene* scene : runtime.ScenesInOrder()) {
        scenes.push_back(scene);
        // Every listed scene gives geometry, but only those with a build index are named in the
        // messages, joined as in A+B.
        if (scene->buildIndex() >= 0) names += (names.empty() ? "" : "+") + scene->name();
    }
    return BuildFrom(scenes, "scenes '" + names + "'", settings);
}

// Clearing warned lets the next query without a mesh report it again.
void NavMesh::RemoveAllNavMeshData() {
    Uninstall();
    State().warned = false;
}

bool NavMesh::hasNavMesh() { return !State().world.expired(); }
// The reference is to the live record, so a later build changes what the caller sees through it.
const NavMeshBuildInfo& NavMesh::lastBuild() { return State().last; }
int NavMesh::bakeCount() { return State().bakes; }
int NavMesh::cacheLoadCount() { return State().cacheLoads; }

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    auto world = WorldForQuery("SamplePosition");
    if (!world) {
        // Cleared so the caller cannot take a hit from an earlier query for this one's result.
        hit = NavMeshHit{};
        return false;
    }
    return world->SamplePosition(point, hit, maxDistance, areaMask);
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
    auto world = WorldForQuery("Raycast");
    if (!world) {
        hit = NavMeshHit{};
        return false;
    }
    return world->Raycast(source, target, hit, areaMask);
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    auto world = WorldForQuery("CalculatePath");
    if (!world) {
        // Corners from an earlier path are dropped as well, so the path does not pair old corners
        // with an invalid status.
        path.ClearCorners();
        path.status = NavMeshPathStatus::PathInvalid;
        return false;
    }
    return world->CalculatePath(source, target, areaMask, path);
}

// Null when nothing is installed, without the warning WorldForQuery gives. A caller that holds the
// result keeps the world alive after an uninstall, though its crowd is no longer stepped by the
// hook.
std::shared_ptr<NavWorld> NavMesh::CurrentWorld() { return State().world.lock(); }

void NavMesh::InstallAutoBuild(Runtime& runtime) {
    // Only the address matters: it identifies this installation to the runtime, so a repeated call
    // does not add a second handler.
    static const char kAutoBuildKey = 0;
    if (!runtime.MarkInstalled(&kAutoBuildKey)) return;
    Runtime* rt = &runtime;
    runtime.sceneLoaded.Add([rt](Scene&, LoadSceneMode) {
        // Counts disabled and inactive sources too, which CollectSources leaves out. If there are
        // no others, the build finds no triangles and turns navigation off with a warning.
        bool anySource = false;
        for (Scene* scene : rt->ScenesInOrder())
            for (GameObject* go : scene->objects())
                if (!go->destroyPending() && go->GetComponent<NavMeshSource>()) anySource = true;
        // Builds from all the runtime's scenes rather than just the loaded one, so an additive
        // load keeps the geometry of the others. With no source left the old mesh is removed
        // without a warning.
        if (anySource) BuildForScene(*rt, defaultBuildSettings());
        else if (hasNavMesh()) RemoveAllNavMeshData();
    });
}

}  // namespace engine
