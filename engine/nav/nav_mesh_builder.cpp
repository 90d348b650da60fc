/*
 * Bakes triangles into Detour navmesh tiles, and computes the key that tells one bake from
 * another. Build first decides which triangles are walkable, lays a grid of square tiles over the
 * bounds and lists the triangles near each tile. Worker threads then share one read-only
 * TileBaker, which takes a tile through Recast's steps from voxels to polygons, and each result
 * lands in its own slot. After the threads are joined the usable tiles are collected in grid
 * order; a tile that fails is left out with a warning and does not stop the build.
 */
#include "engine/nav/nav_mesh_builder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/fnv1a.h"
#include "engine/nav/nav_mesh_cache.h"

namespace engine {

namespace {

// Bumped whenever the baking steps change in a way the settings do not show.
constexpr std::uint32_t kBakeVersion = 1;

// One overload per Recast type, so RecastPtr frees each object with its own function on every
// early return from Bake.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Columns run along x and rows along z. borderWorld is the extra strip around a tile, in metres,
// whose geometry is needed to bake it.
struct TileGrid {
    int columns = 0, rows = 0;
    float tileWorld = 0, borderWorld = 0;
    float origin[3] = {0, 0, 0};
    float yMin = 0, yMax = 0;
};

// Empty data with an empty failure means that the tile has nothing to walk on, which is a normal
// outcome.
struct TileResult {
    std::vector<std::uint8_t> data;
    int polygons = 0;
    std::string failure;  // set when the tile had walkable cells but could not be baked
};

// Keeps references to the geometry, settings, grid and areas, so these must outlive it. Bake is
// const and works on its own config copy, which is what lets several threads call it at once.
class TileBaker {
public:
    TileBaker(const NavGeometry& g, const NavMeshBuildSettings& s, const TileGrid& grid,
              const std::vector<unsigned char>& recastAreas)
        : g_(g), s_(s), grid_(grid), areas_(recastAreas) {
        cfg_.cs = s.cellSize;
        cfg_.ch = s.cellHeight;
        cfg_.walkableSlopeAngle = s.agentSlope;
        // Rounded against the agent, so that the grid never grants it more than its real size
        // allows: the defaults give a height of 2 / 0.125 = 16 cells, a climb of 0.4 / 0.125 =
        // 3.2, cut to 3, and a radius of 0.5 / 0.25 = 2.
        cfg_.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
        cfg_.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
        cfg_.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
        cfg_.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
        cfg_.maxSimplificationError = s.maxEdgeError;
        // Recast counts regions in cells: with 0.25 m cells one covers 0.0625 square metres, so
        // the default 4 and 20 become 64 and 320 cells.
        const float cellArea = s.cellSize * s.cellSize;
        cfg_.minRegionArea = static_cast<int>(s.minRegionArea / cellArea);
        cfg_.mergeRegionArea = static_cast<int>(s.mergeRegionArea / cellArea);
        cfg_.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
        cfg_.tileSize = s.tileSize;
        // Room for the erosion radius and a little padding. The default gives 2 + 3 = 5 cells a
        // side, so a 128-cell tile is baked on a grid 138 cells wide.
        cfg_.borderSize = cfg_.walkableRadius + 3;
        cfg_.width = cfg_.tileSize + cfg_.borderSize * 2;
        cfg_.height = cfg_.tileSize + cfg_.borderSize * 2;
        // Recast takes a distance in metres here, 6 cells of 0.25 m being 1.5, and 0 switches the
        // sampling off.
        cfg_.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
        cfg_.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    }

    // Bakes the tile in column tx and row ty from the triangles listed for it. Each failing step
    // returns at once with its reason, and data is filled only at the very end, so a failed tile
    // carries no half-made data.
    TileResult Bake(int tx, int ty, const std::vector<int>& triangles) const {
        TileResult out;
        rcContext ctx(false);
        rcConfig cfg = cfg_;
        const float tileBmin[3] = {grid_.origin[0] + tx * grid_.tileWorld, grid_.yMin,
                                   grid_.origin[2] + ty * grid_.tileWorld};
        const float tileBmax[3] = {tileBmin[0] + grid_.tileWorld, grid_.yMax, tileBmin[2] + grid_.tileWorld};
        std::memcpy(cfg.bmin, tileBmin, sizeof tileBmin);
        std::memcpy(cfg.bmax, tileBmax, sizeof tileBmax);
        // Widens the box sideways by the border. Without the neighbours' geometry the tile's edge
        // would look like the edge of the world: erosion would eat into it, and adjoining tiles
        // would not meet.
        cfg.bmin[0] -= cfg.borderSize * cfg.cs;
        cfg.bmin[2] -= cfg.borderSize * cfg.cs;
        cfg.bmax[0] += cfg.borderSize * cfg.cs;
        cfg.bmax[2] += cfg.borderSize * cfg.cs;

        RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
            return Fail(out, "out of memory for the heightfield");
        std::vector<int> tris;
        std::vector<unsigned char> areas;
        tris.reserve(triangles.size() * 3);
        areas.reserve(triangles.size());
        // TRIANGLES holds triangle numbers, so each is expanded to its three vertex indices. The
        // vertices are passed whole and need no renumbering.
        for (int t : triangles) {
            tris.insert(tris.end(), g_.triangles.begin() + t * 3, g_.triangles.begin() + t * 3 + 3);
            areas.push_back(areas_[static_cast<std::size_t>(t)]);
        }
        if (!rcRasterizeTriangles(&ctx, g_.vertices.data(), g_.vertexCount(), tris.data(), areas.data(),
                                  static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
            return Fail(out, "rasterising failed");
        // This filter can make spans walkable again, so it has to run before the ledge filter,
        // whose verdict it would otherwise undo.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

        RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
            return Fail(out, "compacting the heightfield failed");
        // The compact field replaces the voxels from here on; freeing them now lowers the peak
        // memory when many tiles bake at once.
        solid.reset();
        if (chf->spanCount == 0) return out;  // nothing walkable here: not an error
        // Blocks the cells inside each volume that touches the widened tile. It comes before the
        // erosion so that agents keep their radius away from volumes as they do from walls. One
        // cell height is added above and below so that a floor level with the volume's face is
        // still caught after rounding to voxels.
        for (const NavVolume& v : g_.volumes) {
            if (v.xMax < cfg.bmin[0] || v.xMin > cfg.bmax[0] || v.zMax < cfg.bmin[2] || v.zMin > cfg.bmax[2]) continue;
            rcMarkConvexPolyArea(&ctx, v.hull.data(), static_cast<int>(v.hull.size() / 3), v.yMin - cfg.ch,
                                 v.yMax + cfg.ch, RC_NULL_AREA, *chf);
        }
        if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail(out, "erosion failed");
        // Region building grows its regions from this field, so it must be made after the last
        // change to the walkable cells.
        if (!rcBuildDistanceField(&ctx, *chf)) return Fail(out, "the distance field failed");
        if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
            return Fail(out, "region building failed");

        RecastPtr<rcContourSet> cset(rcAllocContourSet());
        if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
            return Fail(out, "contour building failed");
        // All regions may have been too small to keep, which leaves the tile empty but is not a
        // failure.
        if (cset->nconts == 0) return out;
        RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
        if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
            return Fail(out, "polygon building failed");
        RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
        if (!dmesh ||
            !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
            return Fail(out, "detail mesh building failed");
        if (pmesh->npolys == 0) return out;
        // Detour stores vertex indices in 16 bits and would refuse the tile; testing here gives an
        // error that says what to change.
        if (pmesh->nverts >= 0xffff) return Fail(out, "too many vertices for one tile; use a smaller tileSize");

        // Recast's area ids are the game's area index plus one (Recast reserves 0 for "blocked").
        for (int i = 0; i < pmesh->npolys; ++i) {
            // Walkable arrives as 1 and becomes area 0 with flag 1; Jump arrives as 3 and becomes
            // area 2 with flag 4. The flag is the same bit that an area mask uses.
            const int area = pmesh->areas[i] - 1;
            pmesh->areas[i] = static_cast<unsigned char>(area);
            pmesh->flags[i] = static_cast<unsigned short>(1u << area);
        }

        dtNavMeshCreateParams params;
        std::memset(&params, 0, sizeof params);
        params.verts = pmesh->verts;
        params.vertCount = pmesh->nverts;
        params.polys = pmesh->polys;
        params.polyAreas = pmesh->areas;
        params.polyFlags = pmesh->flags;
        params.polyCount = pmesh->npolys;
        params.nvp = pmesh->nvp;
        params.detailMeshes = dmesh->meshes;
        params.detailVerts = dmesh->verts;
        params.detailVertsCount = dmesh->nverts;
        params.detailTris = dmesh->tris;
        params.detailTriCount = dmesh->ntris;
        // Detour wants these three in metres, unlike the cell counts in cfg.
        params.walkableHeight = s_.agentHeight;
        params.walkableRadius = s_.agentRadius;
        params.walkableClimb = s_.agentClimb;
        params.tileX = tx;
        params.tileY = ty;
        params.tileLayer = 0;
        // Taken from the polygon mesh and not from cfg, because the contour step has already cut
        // the border off these bounds.
        std::memcpy(params.bmin, pmesh->bmin, sizeof params.bmin);
        std::memcpy(params.bmax, pmesh->bmax, sizeof params.bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&params, &data, &size)) return Fail(out, "Detour refused the tile");
        // Detour allocated the block, so it is copied into the vector and then handed back to
        // dtFree.
        out.data.assign(data, data + size);
        out.polygons = pmesh->npolys;
        dtFree(data);
        return out;
    }

private:
    static TileResult& Fail(TileResult& out, const char* why) {
        out.failure = why;
        return out;
    }

    const NavGeometry& g_;
    const NavMeshBuildSettings& s_;
    const TileGrid& grid_;
    const std::vector<unsigned char>& areas_;
    rcConfig cfg_{};
};

// The number of bits needed to number v things: 1 gives 0, 5 gives 3 and 8 gives 3 as well.
int Log2Ceil(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

}  // namespace

// Hashes what shapes the baked data: format and bake versions, Detour's own version, the size of
// its polygon references, the settings and the geometry. buildThreads and maxAgents are left out
// because they do not alter a tile. A new setting that does must be added here, or an old cached
// mesh would match the new key.
std::uint64_t NavMeshBuilder::Key(const NavGeometry& geometry, const NavMeshBuildSettings& s) {
    Fnv1a64 h;
    h.Add(NavMeshCache::kFormatVersion);
    h.Add(kBakeVersion);
    h.Add(DT_NAVMESH_VERSION);
    h.Add(static_cast<std::uint32_t>(sizeof(dtPolyRef)));
    const float floats[] = {s.agentRadius,   s.agentHeight,  s.agentClimb,           s.agentSlope,
                            s.cellSize,      s.cellHeight,   s.minRegionArea,        s.mergeRegionArea,
                            s.maxEdgeLength, s.maxEdgeError, s.detailSampleDistance, s.detailSampleMaxError};
    for (float f : floats) h.Add(f);
    h.Add(s.tileSize);
    geometry.Hash(h);
    return h.value();
}

// Returns no value and fills WHY when there is nothing to walk on, too many tiles, or no tile left
// at the end. The settings should already be sanitized, since cellSize and cellHeight are divided
// by without a check.
std::optional<NavMeshTiles> NavMeshBuilder::Build(const NavGeometry& g, const NavMeshBuildSettings& s,
                                                  std::uint8_t notWalkableArea, std::string& why) {
    if (g.empty()) {
        why = "no walkable geometry";
        return std::nullopt;
    }
    // Per-triangle Recast areas: blocked for the non-walkable area and for faces that are too
    // steep or face downwards (the underside of a slab must not become a floor).
    const float walkableY = std::cos(s.agentSlope * 3.14159265358979f / 180.0f);
    // Triangles start out blocked, and only those that pass the test below are opened.
    std::vector<unsigned char> recastAreas(g.areas.size(), RC_NULL_AREA);
    bool anyWalkable = false;
    for (std::size_t t = 0; t < g.areas.size(); ++t) {
        if (g.areas[t] == notWalkableArea) continue;
        const float* a = &g.vertices[static_cast<std::size_t>(g.triangles[t * 3]) * 3];
        const float* b = &g.vertices[static_cast<std::size_t>(g.triangles[t * 3 + 1]) * 3];
        const float* c = &g.vertices[static_cast<std::size_t>(g.triangles[t * 3 + 2]) * 3];
        const Vector3 n = Vector3::Cross({b[0] - a[0], b[1] - a[1], b[2] - a[2]},
                                         {c[0] - a[0], c[1] - a[1], c[2] - a[2]})
                              .normalized();
        // The normal follows the order of the corners, so floors must be wound to face up. At 45
        // degrees the limit is about 0.707: a normal with y 0.8 passes, 0.6 is too steep, and an
        // underside at -1 fails.
        if (n.y >= walkableY && n.y > 0) {
            recastAreas[t] = static_cast<unsigned char>(g.areas[t] + 1);
            anyWalkable = true;
        }
    }
    if (!anyWalkable) {
        why = "no walkable geometry (every face is marked Not Walkable or too steep)";
        return std::nullopt;
    }

    TileGrid grid;
    // With the defaults 128 cells of 0.25 m make a tile 32 m wide.
    grid.tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    grid.origin[0] = g.boundsMin.x;
    grid.origin[1] = g.boundsMin.y;
    grid.origin[2] = g.boundsMin.z;
    grid.yMin = g.boundsMin.y;
    // A flat scene would give a box without height, so at least one cell is kept, and the agent's
    // height is added as headroom: a floor at y = 0 gets a top of 0.125 + 2 = 2.125.
    grid.yMax = std::max(g.boundsMax.y, g.boundsMin.y + s.cellHeight) + s.agentHeight;
    // Must match the radius and border worked out in TileBaker; with a smaller border here, a tile
    // would miss triangles that its widened grid covers.
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    grid.borderWorld = static_cast<float>(walkableRadius + 3) * s.cellSize;
    const double spanX = static_cast<double>(g.boundsMax.x) - g.boundsMin.x;
    const double spanZ = static_cast<double>(g.boundsMax.z) - g.boundsMin.z;
    // Rounded up so that the far edge is covered: 100 m over 32 m tiles gives 4 columns. Geometry
    // without width still gets one.
    grid.columns = std::max(1, static_cast<int>(std::ceil(spanX / grid.tileWorld)));
    grid.rows = std::max(1, static_cast<int>(std::ceil(spanZ / grid.tileWorld)));
    constexpr long long kMaxTiles = 1 << 14;  // what 22 bits of tile-and-polygon reference allow
    // Multiplied as long long, because the product of two large counts could overflow an int
    // before the test.
    if (static_cast<long long>(grid.columns) * grid.rows > kMaxTiles) {
        why = "the geometry spans " + std::to_string(grid.columns) + " x " + std::to_string(grid.rows) +
              " tiles, more than " + std::to_string(kMaxTiles) + "; raise cellSize or tileSize";
        return std::nullopt;
    }
    const int tileCount = grid.columns * grid.rows;

    // Each triangle goes to every tile its box (grown by the border) overlaps.
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(tileCount));
    for (int t = 0; t < g.triangleCount(); ++t) {
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v =
                &g.vertices[static_cast<std::size_t>(g.triangles[static_cast<std::size_t>(t) * 3 + k]) * 3];
            lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
        }
        // The clamp keeps positions in range once the border is added, and puts a point exactly on
        // the far edge into the last tile.
        auto cell = [&](float w, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((w - origin) / grid.tileWorld)), 0, count - 1);
        };
        // A triangle from 30 to 31 m past the origin, with a 1.25 m border and 32 m tiles, reaches
        // from 28.75 to 32.25 and so goes to columns 0 and 1.
        const int x0 = cell(lo[0] - grid.borderWorld, grid.origin[0], grid.columns);
        const int x1 = cell(hi[0] + grid.borderWorld, grid.origin[0], grid.columns);
        const int z0 = cell(lo[1] - grid.borderWorld, grid.origin[2], grid.rows);
        const int z1 = cell(hi[1] + grid.borderWorld, grid.origin[2], grid.rows);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) buckets[static_cast<std::size_t>(z * grid.columns + x)].push_back(t);
    }

    TileBaker baker(g, s, grid, recastAreas);
    std::vector<TileResult> results(static_cast<std::size_t>(tileCount));
    // Threads draw the next tile number from this counter, so each tile is baked once and a slow
    // one does not hold up the others. The results need no lock, as the vector is already full
    // size and each thread writes only to the element it drew.
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < tileCount; i = next++) {
            if (buckets[static_cast<std::size_t>(i)].empty()) continue;
            results[static_cast<std::size_t>(i)] = baker.Bake(i % grid.columns, i / grid.columns,
                                                              buckets[static_cast<std::size_t>(i)]);
        }
    };
    int threads = s.buildThreads;
    // hardware_concurrency may return 0 when it does not know, so at least one thread is used, and
    // at most 8 when the number is picked here.
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    threads = std::min(threads, tileCount);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too; with a single thread the pool stays empty.
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    // Everything must be joined before results are read, and before the locals that the workers
    // refer to go away.
    for (auto& t : pool) t.join();

    NavMeshTiles tiles;
    std::memcpy(tiles.origin, grid.origin, sizeof grid.origin);
    tiles.tileWidth = tiles.tileDepth = grid.tileWorld;
    // Tile and polygon numbers share 22 bits: 16 tiles take 4 and leave 18, or 262144 polygons a
    // tile, while the full 16384 tiles take 14 and leave only 256.
    const int tileBits = std::min(Log2Ceil(static_cast<unsigned>(tileCount)), 14);
    tiles.maxTiles = 1 << tileBits;
    tiles.maxPolysPerTile = 1 << (22 - tileBits);
    // Going by tile number, not by who finished first, makes the order of the output independent
    // of the thread count.
    for (int i = 0; i < tileCount; ++i) {
        TileResult& r = results[static_cast<std::size_t>(i)];
        if (!r.failure.empty()) {
            Debug::LogWarning("NavMesh: tile " + std::to_string(i % grid.columns) + "," +
                              std::to_string(i / grid.columns) + " left out: " + r.failure);
            continue;
        }
        if (r.data.empty()) continue;
        // Polygons beyond the limit could not be referred to, so the whole tile is dropped: 300
        // polygons do not fit where 256 is the most.
        if (r.polygons > tiles.maxPolysPerTile) {
            Debug::LogWarning("NavMesh: tile " + std::to_string(i % grid.columns) + "," +
                              std::to_string(i / grid.columns) + " left out: " + std::to_string(r.polygons) +
                              " polygons, more than a tile can address");
            continue;
        }
        tiles.polygons += r.polygons;
        tiles.tiles.push_back(std::move(r.data));
    }
    // Reached when, for instance, each floor is narrower than the agent: a strip 0.8 m wide
    // vanishes once 0.5 m is eroded from both sides.
    if (tiles.tiles.empty()) {
        why = "no walkable area left after fitting the agent (radius " + std::to_string(s.agentRadius) + ", height " +
              std::to_string(s.agentHeight) + ")";
        return std::nullopt;
    }
    return tiles;
}

}  // namespace engine
