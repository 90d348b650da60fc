/*
 * Runs navmesh queries and a crowd on Detour, from baked tiles. Create sets up mesh, tiles, query
 * and crowd in that order and returns null if a step fails. Area masks become filter flags through
 * FlagsOf. The costs in areaCosts_ are shared by the queries, which fill a fresh filter on each
 * call, and by the crowd, whose filter slots run parallel to crowdMasks_. SamplePosition, Raycast
 * and CalculatePath each start from a polygon found by Nearest.
 */
#include "engine/nav/nav_world.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/log.h"
#include "engine/nav/detour_tile_check.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_build_settings.h"
#include "engine/nav/nav_mesh_tiles.h"

namespace engine {

// Detour can be built with 64-bit references, which would lose their upper half in the 32-bit
// values used here.
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "agents keep polygon references as 32 bits");

namespace {

constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
// Size of the query's node pool. A path search that uses it up ends with the best route found so
// far, not with a failure.
constexpr int kQueryNodes = 4096;

std::uint64_t NextSerial() {
    // Counts up from 1, so 0 belongs to no world.
    static std::uint64_t serial = 0;
    return ++serial;
}

// Detour's polygon flags are 16 bits wide, so bits from 16 up are dropped: a mask of -1 becomes
// 0xffff and 1 << 16 becomes 0.
unsigned short FlagsOf(int areaMask) { return static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu); }

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Every query that takes a hit resets it here first, so an early return leaves infinite values and
// nothing from an earlier call.
void Miss(NavMeshHit& hit) {
    hit = NavMeshHit{};
    hit.position = {kInfinity, kInfinity, kInfinity};
    hit.distance = kInfinity;
}

// One avoidance slot per quality level above none, from a few sampled velocities to many. The
// crowd's own weights are kept; only the adaptive sampling pattern changes.
void ConfigureAvoidanceLevels(dtCrowd& crowd) {
    struct Pattern {
        unsigned char divisions, rings, depth;
    };
    constexpr Pattern kLevels[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int slot = 0; slot < 4; ++slot) {
        // Starts from a copy of the slot's current parameters, so all but the three sampling
        // values written below stay as they were.
        dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(slot);
        params.adaptiveDivs = kLevels[slot].divisions;
        params.adaptiveRings = kLevels[slot].rings;
        params.adaptiveDepth = kLevels[slot].depth;
        crowd.setObstacleAvoidanceParams(slot, &params);
    }
}

}  // namespace

NavWorld::NavWorld() : serial_(NextSerial()) {}

// Freed in reverse order of dependence: crowd and query both point at the mesh. The Detour free
// functions accept null, so a world that Create gave up on halfway is released here too.
NavWorld::~NavWorld() {
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavWorld> NavWorld::Create(const NavMeshTiles& tiles, const NavMeshBuildSettings& settings,
                                           std::span<const float> areaCosts, std::string& why) {
    // Owned from the start, so each early return below frees whatever has been allocated so far.
    std::unique_ptr<NavWorld> world(new NavWorld());
    world->mesh_ = dtAllocNavMesh();
    world->query_ = dtAllocNavMeshQuery();
    world->crowd_ = dtAllocCrowd();
    if (!world->mesh_ || !world->query_ || !world->crowd_) {
        why = "out of memory";
        return nullptr;
    }
    dtNavMeshParams params;
    std::memcpy(params.orig, tiles.origin, sizeof params.orig);
    params.tileWidth = tiles.tileWidth;
    // Detour calls a tile's extent along z its height, which is the depth here.
    params.tileHeight = tiles.tileDepth;
    params.maxTiles = tiles.maxTiles;
    params.maxPolys = tiles.maxPolysPerTile;
    if (dtStatusFailed(world->mesh_->init(&params))) {
        why = "Detour refused the mesh layout";
        return nullptr;
    }
    for (const auto& tile : tiles.tiles) {
        std::string damage;
        // One damaged tile rejects the whole world; a mesh with a hole in it is not returned.
        if (!CheckDetourTile(tile, tiles.maxPolysPerTile, damage)) {
            why = "a tile is damaged: " + damage;
            return nullptr;
        }
        // Detour keeps and edits the tile's bytes, so it gets its own copy to free.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        if (!data) {
            why = "out of memory for a tile";
            return nullptr;
        }
        std::memcpy(data, tile.data(), tile.size());
        // With DT_TILE_FREE_DATA the mesh frees the copy later, but only once it has accepted the
        // tile. After a refusal the copy is still ours, hence the dtFree below.
        if (dtStatusFailed(world->mesh_->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            why = "Detour refused a tile";
            return nullptr;
        }
    }
    world->tileCount_ = static_cast<int>(tiles.tiles.size());
    if (dtStatusFailed(world->query_->init(world->mesh_, kQueryNodes))) {
        why = "the query could not start";
        return nullptr;
    }
    // Vehicles and big props may use wider agents than the one the mesh was baked for.
    world->maxAgentRadius_ = std::max(settings.agentRadius * 4.0f, 2.0f);
    if (!world->crowd_->init(settings.maxAgents, world->maxAgentRadius_, world->mesh_)) {
        why = "the crowd could not start";
        return nullptr;
    }
    // Has to follow the crowd's init, which fills the slots with the defaults that are copied
    // there.
    ConfigureAvoidanceLevels(*world->crowd_);
    // Slot 0 takes every area and is what CrowdFilter falls back to. It must be in the list before
    // SetAreaCosts, which configures one filter per entry.
    world->crowdMasks_.push_back(NavMesh::AllAreas);
    world->SetAreaCosts(areaCosts);
    return world;
}

void NavWorld::ConfigureFilter(dtQueryFilter& filter, int areaMask) const {
    filter.setIncludeFlags(FlagsOf(areaMask));
    filter.setExcludeFlags(0);
    // Stops at the shorter of the cost list and Detour's own table. In a fresh filter, areas past
    // the end of the list keep Detour's default cost of 1.
    for (std::size_t a = 0; a < areaCosts_.size() && a < DT_MAX_AREAS; ++a)
        filter.setAreaCost(static_cast<int>(a), areaCosts_[a]);
}

void NavWorld::SetAreaCosts(std::span<const float> costs) {
    areaCosts_.assign(costs.begin(), costs.end());
    // The crowd's filters live on between calls, so new costs must be written into each slot in
    // use; query filters pick them up when next built.
    for (std::size_t slot = 0; slot < crowdMasks_.size(); ++slot)
        ConfigureFilter(*crowd_->getEditableFilter(static_cast<int>(slot)), crowdMasks_[slot]);
}

// Finds the crowd filter slot for a mask or claims the next free one. Slots are not given back, so
// each new mask uses one up for the life of the world.
unsigned char NavWorld::CrowdFilter(int areaMask) {
    for (std::size_t slot = 0; slot < crowdMasks_.size(); ++slot)
        if (FlagsOf(crowdMasks_[slot]) == FlagsOf(areaMask)) return static_cast<unsigned char>(slot);
    if (crowdMasks_.size() >= static_cast<std::size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) {
        // Warns once per world, then quietly returns slot 0 for further masks.
        if (!warnedFilters_)
            Debug::LogWarning("NavMeshAgent: more than " + std::to_string(DT_CROWD_MAX_QUERY_FILTER_TYPE) +
                              " different area masks in use; the rest walk every area");
        warnedFilters_ = true;
        return 0;
    }
    crowdMasks_.push_back(areaMask);
    // The slot index is the position just pushed, which keeps crowdMasks_ and the crowd's filters
    // aligned.
    ConfigureFilter(*crowd_->getEditableFilter(static_cast<int>(crowdMasks_.size() - 1)), areaMask);
    return static_cast<unsigned char>(crowdMasks_.size() - 1);
}

bool NavWorld::Nearest(const Vector3& point, const Vector3& halfExtents, int areaMask, Vector3& nearest,
                       std::uint32_t& poly) {
    dtQueryFilter filter;
    ConfigureFilter(filter, areaMask);
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float found[3];
    dtPolyRef ref = 0;
    // Detour reports success even when the box holds no matching polygon; a reference of 0 is the
    // sign of that.
    if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter, &ref, found)) || ref == 0) return false;
    nearest = {found[0], found[1], found[2]};
    poly = ref;
    return true;
}

bool NavWorld::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    Miss(hit);
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    if (!(maxDistance >= 0) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        return false;
    // Detour searches a box; the sphere of maxDistance fits inside it and is checked after.
    const float reach = std::min(maxDistance, 1.0e5f);
    Vector3 nearest;
    std::uint32_t ref = 0;
    if (!Nearest(point, {reach, reach, reach}, areaMask, nearest, ref)) return false;
    const float distance = Vector3::Distance(point, nearest);
    // A box corner lies farther out than its faces: with a reach of 2 it is about 3.46 away, so a
    // point found there is refused.
    if (distance > maxDistance) return false;
    unsigned char area = 0;
    if (dtStatusFailed(mesh_->getPolyArea(ref, &area))) return false;
    hit.position = nearest;
    hit.distance = distance;
    hit.normal = Vector3::up();
    // Area 3 gives mask 8, the same form as the areaMask argument.
    hit.mask = 1 << area;
    hit.hit = true;
    return true;
}

// Returns true when an edge stops the ray. False covers both a clear ray and a source with no
// polygon nearby; in the second case the position in hit stays infinite.
bool NavWorld::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
    Miss(hit);
    dtQueryFilter filter;
    ConfigureFilter(filter, areaMask);
    Vector3 start;
    std::uint32_t startRef = 0;
    const float halfExtents = std::max(maxAgentRadius_, 1.0f);
    if (!Nearest(source, {halfExtents, halfExtents, halfExtents}, areaMask, start, startRef)) return false;
    const float a[3] = {start.x, start.y, start.z};
    const float b[3] = {target.x, target.y, target.z};
    float t = 0, normal[3] = {0, 0, 0};
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    if (dtStatusFailed(query_->raycast(startRef, a, b, &filter, &t, normal, path, &count, kMaxPathPolys))) return false;
    // Detour sets t to the largest float when the ray reaches its target, and otherwise to the
    // fraction covered. From x = 0 to x = 10, a t of 0.4 ends at x = 4.
    const bool blocked = t <= 1.0f;
    const Vector3 end = blocked ? Vector3::LerpUnclamped(start, target, t) : target;
    hit.position = end;
    hit.distance = Vector3::Distance(start, end);
    hit.normal = {normal[0], normal[1], normal[2]};
    unsigned char area = 0;
    // The last polygon visited is the one the ray ended in, so its area is reported.
    if (count > 0 && dtStatusSucceed(mesh_->getPolyArea(path[count - 1], &area))) hit.mask = 1 << area;
    hit.hit = blocked;
    // Detour's ray runs on the polygons' plane, so the end point keeps the start's height; put it
    // back on the mesh for callers that move things there.
    float h = 0;
    // Passing the address of x hands Detour three floats, which relies on x, y and z lying next to
    // each other in Vector3. The distance was taken before this height change.
    if (count > 0 && dtStatusSucceed(query_->getPolyHeight(path[count - 1], &hit.position.x, &h))) hit.position.y = h;
    return blocked;
}

bool NavWorld::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    // Set before any work, so each early return leaves an invalid path without corners.
    path.status = NavMeshPathStatus::PathInvalid;
    dtQueryFilter filter;
    ConfigureFilter(filter, areaMask);
    const float halfExtents = std::max(maxAgentRadius_, 1.0f);
    // Twice as tall as it is wide, so points held above the ground still find it: with a
    // maxAgentRadius_ of 2 it reaches 2 sideways and 4 up and down.
    const Vector3 box{halfExtents, halfExtents * 2.0f, halfExtents};
    Vector3 start, end;
    std::uint32_t startRef = 0, endRef = 0;
    if (!Nearest(source, box, areaMask, start, startRef) || !Nearest(target, box, areaMask, end, endRef)) return false;
    const float a[3] = {start.x, start.y, start.z};
    float b[3] = {end.x, end.y, end.z};
    // Kept between calls: paths are asked for every frame by the crowd's characters.
    thread_local std::vector<dtPolyRef> polys;
    polys.resize(kMaxPathPolys);
    int count = 0;
    const dtStatus status = query_->findPath(startRef, endRef, a, b, &filter, polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // When the target cannot be reached, Detour still succeeds and returns the route to the
    // polygon nearest to it. A last polygon other than endRef gives that away.
    const bool partial = polys[static_cast<std::size_t>(count - 1)] != endRef;
    if (partial) {
        // The end goes to the nearest point of the last polygon reached.
        if (dtStatusFailed(query_->closestPointOnPoly(polys[static_cast<std::size_t>(count - 1)], b, b, nullptr)))
            return false;
    }
    thread_local std::vector<float> corners;
    // Three floats per corner, which is why the loop below reads at i * 3.
    corners.resize(kMaxCorners * 3);
    int cornerCount = 0;
    // Pulls the polygon corridor tight into corner points, with the start and end points included.
    if (dtStatusFailed(query_->findStraightPath(a, b, polys.data(), count, corners.data(), nullptr, nullptr,
                                                &cornerCount, kMaxCorners)))
        return false;
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back({corners[static_cast<std::size_t>(i) * 3], corners[static_cast<std::size_t>(i) * 3 + 1],
                                corners[static_cast<std::size_t>(i) * 3 + 2]});
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace engine
