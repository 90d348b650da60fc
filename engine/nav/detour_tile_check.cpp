/*
 * Checks one Detour tile, handed over as raw bytes, before Detour reads it. CheckDetourTile copies
 * the header out and CheckHeader settles the counts and the total size; only then are the section
 * offsets from Lay used to index the data. CheckPolygons, CheckDetail and CheckTreeAndConnections
 * walk the sections in that order, and the first failure ends the check with its reason in why.
 * The order matters, because the later passes rely on limits the earlier ones have established.
 */
#include "engine/nav/detour_tile_check.h"

#include <recastnavigation/DetourNavMesh.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Rounds up to a multiple of 4: 5 becomes 8 and 8 stays 8.
constexpr std::uint64_t Align4(std::uint64_t n) { return (n + 3) & ~std::uint64_t{3}; }

using Sections = DetourTileSections;

// Follows the order in which Detour's addTile reads the sections, so swapping two take calls would
// misplace them. Negative counts must be ruled out before the result is used, since the cast to
// unsigned turns -1 into a huge number. With counts of zero or more the 64-bit sums cannot
// overflow.
Sections Lay(const dtMeshHeader& h) {
    Sections s{};
    std::uint64_t at = Align4(sizeof(dtMeshHeader));
    // Records where a section starts, then moves past its padded length; three detail triangles of
    // 4 bytes each advance it by 12.
    auto take = [&at](std::uint64_t& start, std::uint64_t bytes) {
        start = at;
        at += Align4(bytes);
    };
    take(s.verts, sizeof(float) * 3 * static_cast<std::uint64_t>(h.vertCount));
    take(s.polys, sizeof(dtPoly) * static_cast<std::uint64_t>(h.polyCount));
    take(s.links, sizeof(dtLink) * static_cast<std::uint64_t>(h.maxLinkCount));
    take(s.detailMeshes, sizeof(dtPolyDetail) * static_cast<std::uint64_t>(h.detailMeshCount));
    take(s.detailVerts, sizeof(float) * 3 * static_cast<std::uint64_t>(h.detailVertCount));
    take(s.detailTris, 4 * static_cast<std::uint64_t>(h.detailTriCount));
    take(s.bvNodes, sizeof(dtBVNode) * static_cast<std::uint64_t>(h.bvNodeCount));
    take(s.offMeshCons, sizeof(dtOffMeshConnection) * static_cast<std::uint64_t>(h.offMeshConCount));
    s.end = at;
    return s;
}

// Elements are copied out rather than cast in place: the bytes need not be aligned for them.
template <class T>
T At(std::span<const std::uint8_t> data, std::uint64_t start, std::uint64_t index) {
    T value;
    std::memcpy(&value, data.data() + start + index * sizeof(T), sizeof(T));
    return value;
}

bool Finite(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// Always returns false, so a caller can set the reason and fail in one statement.
bool Fail(std::string& why, const char* what) {
    why = what;
    return false;
}

bool CheckHeader(const dtMeshHeader& h, std::uint64_t size, int maxPolysPerTile, std::string& why) {
    if (h.magic != DT_NAVMESH_MAGIC) return Fail(why, "not Detour tile data");
    if (h.version != DT_NAVMESH_VERSION) return Fail(why, "another Detour data version");
    // Tile coordinates stay far from the int range: Detour adds and subtracts one to find neighbours.
    constexpr int kMaxCoordinate = 1 << 20;
    if (h.x < -kMaxCoordinate || h.x > kMaxCoordinate || h.y < -kMaxCoordinate || h.y > kMaxCoordinate || h.layer < 0 ||
        h.layer > 255)
        return Fail(why, "tile coordinates out of range");
    const int counts[] = {h.polyCount,      h.vertCount,   h.maxLinkCount,    h.detailMeshCount, h.detailVertCount,
                          h.detailTriCount, h.bvNodeCount, h.offMeshConCount, h.offMeshBase};
    // This comes before the tests below because their subtraction and Lay both rely on counts of
    // zero or more.
    for (int c : counts)
        if (c < 0) return Fail(why, "a negative count");
    // Polygon references keep only enough bits for the mesh's per-tile maximum; more would point
    // into other tiles. addTile also writes the last link's slot, so there must be one.
    if (h.polyCount == 0 || h.polyCount > maxPolysPerTile) return Fail(why, "polygon count out of range");
    if (h.maxLinkCount == 0) return Fail(why, "no room for links");
    // Written as a subtraction so that large counts cannot overflow int. With 10 polygons and an
    // offMeshBase of 8, at most 2 connections fit.
    if (h.offMeshBase > h.polyCount || h.offMeshConCount > h.polyCount - h.offMeshBase)
        return Fail(why, "off-mesh connections out of range");
    // Equality is required, so surplus bytes fail as well as missing ones. Once this holds, the
    // later passes can read elements below their counts without comparing against the data's size
    // again.
    if (Lay(h).end != size) return Fail(why, "its counts do not match its size");
    // Infinities and NaN are refused first. The range tests below are written negated so that a
    // NaN arising in their own arithmetic fails too.
    if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || !std::isfinite(h.bvQuantFactor) || h.bvQuantFactor < 0 ||
        !std::isfinite(h.walkableHeight) || !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb))
        return Fail(why, "bounds not finite");
    // Queries quantise positions inside the tile to 16 bits with the bounding-volume factor.
    for (int a = 0; a < 3; ++a)
        if (!(h.bmin[a] <= h.bmax[a]) || !(h.bvQuantFactor * (h.bmax[a] - h.bmin[a]) <= 65535.0f))
            return Fail(why, "bounds out of range");
    return true;
}

bool CheckPolygons(std::span<const std::uint8_t> data, const dtMeshHeader& h, const Sections& s, std::string& why) {
    for (int i = 0; i < h.polyCount; ++i) {
        const auto poly = At<dtPoly>(data, s.polys, static_cast<std::uint64_t>(i));
        // Polygons from offMeshBase on are off-mesh connections and those before it are ground:
        // with 10 polygons and a base of 8, 0 to 7 are ground.
        const bool offMesh = i >= h.offMeshBase;
        const unsigned char type = poly.getType();
        if (offMesh ? type != DT_POLYTYPE_OFFMESH_CONNECTION || poly.vertCount != 2
                    : type != DT_POLYTYPE_GROUND || poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
            return Fail(why, "a polygon of the wrong type or size");
        // Ground polygons index their detail sub-mesh by their own index; off-mesh ones their
        // connection by theirs past offMeshBase.
        if (offMesh ? i - h.offMeshBase >= h.offMeshConCount : i >= h.detailMeshCount)
            return Fail(why, "a polygon without its detail mesh or connection");
        for (int v = 0; v < poly.vertCount; ++v) {
            if (poly.verts[v] >= h.vertCount) return Fail(why, "a polygon vertex out of range");
            // Holds either the external-link flag with a side of 0 to 7, or a neighbour's index
            // plus one, with 0 for none. That is why a value equal to polyCount passes: with 10
            // polygons, 10 names polygon 9.
            const unsigned short nei = poly.neis[v];
            if (nei & DT_EXT_LINK) {
                if ((nei & ~DT_EXT_LINK) > 7) return Fail(why, "a portal to no side");
            } else if (nei > h.polyCount) {
                return Fail(why, "a polygon neighbour out of range");
            }
        }
    }
    // Goes through the whole section, so a vertex that no polygon names must be finite too.
    for (int v = 0; v < h.vertCount; ++v) {
        float p[3];
        std::memcpy(p, data.data() + s.verts + static_cast<std::uint64_t>(v) * sizeof p, sizeof p);
        if (!Finite(p, 3)) return Fail(why, "a vertex not finite");
    }
    return true;
}

// Runs after CheckPolygons, which has already limited the vertCount of the polygons read here.
bool CheckDetail(std::span<const std::uint8_t> data, const dtMeshHeader& h, const Sections& s, std::string& why) {
    for (int i = 0; i < h.detailMeshCount; ++i) {
        const auto detail = At<dtPolyDetail>(data, s.detailMeshes, static_cast<std::uint64_t>(i));
        // Widened to 64 bits so that a large base plus its count cannot wrap round to a small sum.
        if (std::uint64_t{detail.vertBase} + detail.vertCount > static_cast<std::uint64_t>(h.detailVertCount) ||
            std::uint64_t{detail.triBase} + detail.triCount > static_cast<std::uint64_t>(h.detailTriCount))
            return Fail(why, "a detail mesh out of range");
        // A triangle corner names one of the polygon's own vertices first, then the detail ones.
        const int corners = i < h.polyCount && i < h.offMeshBase
                                ? At<dtPoly>(data, s.polys, static_cast<std::uint64_t>(i)).vertCount + detail.vertCount
                                : detail.vertCount;
        // For a four-sided polygon with 2 detail vertices corners is 6, so values 0 to 5 pass.
        for (unsigned t = 0; t < detail.triCount; ++t) {
            // Each triangle takes four bytes; the first three are corners, and the fourth holds
            // flags rather than an index.
            const std::uint8_t* tri = data.data() + s.detailTris + (std::uint64_t{detail.triBase} + t) * 4;
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= corners) return Fail(why, "a detail triangle corner out of range");
        }
    }
    for (int v = 0; v < h.detailVertCount; ++v) {
        float p[3];
        std::memcpy(p, data.data() + s.detailVerts + static_cast<std::uint64_t>(v) * sizeof p, sizeof p);
        if (!Finite(p, 3)) return Fail(why, "a detail vertex not finite");
    }
    return true;
}

bool CheckTreeAndConnections(std::span<const std::uint8_t> data, const dtMeshHeader& h, const Sections& s,
                             std::string& why) {
    // Leaves name a polygon; inner nodes that miss a query skip their subtree by -i nodes, which
    // must land inside the tree or just past its end.
    for (int n = 0; n < h.bvNodeCount; ++n) {
        // With 10 nodes, node 7 may hold -3, which lands just past the end at 10, but not -4.
        // INT_MIN is ruled out before the negation, which would overflow on it.
        const int i = At<dtBVNode>(data, s.bvNodes, static_cast<std::uint64_t>(n)).i;
        if (i >= 0 ? i >= h.polyCount : i == INT_MIN || -i > h.bvNodeCount - n)
            return Fail(why, "a bounding-volume node out of range");
    }
    for (int c = 0; c < h.offMeshConCount; ++c) {
        const auto con = At<dtOffMeshConnection>(data, s.offMeshCons, static_cast<std::uint64_t>(c));
        // Connection c must name polygon offMeshBase + c, the same pairing CheckPolygons uses from
        // the other side. pos holds both end points, hence six floats.
        if (con.poly != h.offMeshBase + c || (con.side > 7 && con.side != 0xff) || !Finite(con.pos, 6) ||
            !std::isfinite(con.rad) || con.rad < 0)
            return Fail(why, "an off-mesh connection out of range");
    }
    return true;
}

}  // namespace

DetourTileSections DetourTileSectionsOf(std::span<const std::uint8_t> data) {
    if (data.size() < sizeof(dtMeshHeader)) return {};
    dtMeshHeader header;
    // Copied out because the bytes need not be aligned for the header type.
    std::memcpy(&header, data.data(), sizeof header);
    return Lay(header);
}

bool CheckDetourTile(std::span<const std::uint8_t> data, int maxPolysPerTile, std::string& why) {
    if (data.size() < sizeof(dtMeshHeader)) return Fail(why, "shorter than a tile header");
    dtMeshHeader header;
    std::memcpy(&header, data.data(), sizeof header);
    if (!CheckHeader(header, data.size(), maxPolysPerTile, why)) return false;
    const Sections sections = Lay(header);  // its end is DATA's size: CheckHeader saw to that
    return CheckPolygons(data, header, sections, why) && CheckDetail(data, header, sections, why) &&
           CheckTreeAndConnections(data, header, sections, why);
}

}  // namespace engine
