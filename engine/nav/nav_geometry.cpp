/*
 * Gathers world-space triangles, their areas and the volumes of solid meshes into flat arrays for
 * a bake. AddMesh and AddTriangle take the current vertex count as their base index, append
 * vertices through Grow, which also widens the bounds, and then add the indices and one area per
 * triangle. Hash runs over the arrays as they stand, so the order of the additions affects the
 * key.
 */
#include "engine/nav/nav_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/mesh.h"
#include "engine/nav/fnv1a.h"

namespace engine {

void NavGeometry::Grow(const Vector3& p) {
    // The first vertex sets both bounds; widening from their default zeros would stretch them to
    // the origin. The test has to come before the insert.
    if (vertices.empty()) {
        boundsMin = boundsMax = p;
    } else {
        boundsMin = Vector3::Min(boundsMin, p);
        boundsMax = Vector3::Max(boundsMax, p);
    }
    vertices.insert(vertices.end(), {p.x, p.y, p.z});
}

namespace {

// Twice the signed xz area of o, a, b; its sign gives the direction of the turn and 0 means in
// line. (0,0), (1,0), (1,1) gives 1.
float Turn(const Vector3& o, const Vector3& a, const Vector3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// The convex hull of the points' xz footprint (monotone chain), corners in order.
std::vector<Vector3> FootprintHull(std::vector<Vector3> p) {
    std::sort(p.begin(), p.end(),
              [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    if (p.size() < 3) return {};
    std::vector<Vector3> hull(p.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The way back adds the second chain, and lower stops it from popping the first. It ends on
    // the starting point again, which the resize drops: a square reaches k = 5 and keeps 4
    // corners.
    for (std::size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Turn(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

}  // namespace

void NavGeometry::AddMesh(const Mesh& mesh, const Matrix4x4& localToWorld, std::uint8_t area, bool solid) {
    const auto& tris = mesh.triangles();
    if (tris.empty()) return;
    const auto base = static_cast<std::int32_t>(vertexCount());
    for (const Vector3& v : mesh.vertices()) {
        const Vector3 w = localToWorld.MultiplyPoint3x4(v);
        // A non-finite vertex would poison the bounds and with them every tile; drop it to the
        // origin rather than bake garbage (Mesh keeps no such check of its own).
        Grow(std::isfinite(w.x) && std::isfinite(w.y) && std::isfinite(w.z) ? w : Vector3::zero());
    }
    // Reads back the vertices just stored, so those moved to the origin count here as well. Points
    // in one line give fewer than 3 corners and leave no volume.
    if (solid) {
        std::vector<Vector3> world;
        for (std::size_t i = static_cast<std::size_t>(base) * 3; i < vertices.size(); i += 3)
            world.push_back({vertices[i], vertices[i + 1], vertices[i + 2]});
        const std::vector<Vector3> hull = FootprintHull(world);
        if (hull.size() >= 3) {
            NavVolume v;
            v.yMin = v.yMax = world[0].y;
            v.xMin = v.xMax = hull[0].x;
            v.zMin = v.zMax = hull[0].z;
            for (const Vector3& w : world) v.yMin = std::min(v.yMin, w.y), v.yMax = std::max(v.yMax, w.y);
            for (const Vector3& h : hull) {
                v.hull.insert(v.hull.end(), {h.x, 0.0f, h.z});
                v.xMin = std::min(v.xMin, h.x), v.xMax = std::max(v.xMax, h.x);
                v.zMin = std::min(v.zMin, h.z), v.zMax = std::max(v.zMax, h.z);
            }
            volumes.push_back(std::move(v));
        }
    }
    // A negative determinant means the transform reverses the winding; swapping two corners
    // restores it.
    const bool mirrored = localToWorld.determinant() < 0;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const auto a = base + static_cast<std::int32_t>(tris[t]);
        auto b = base + static_cast<std::int32_t>(tris[t + 1]);
        auto c = base + static_cast<std::int32_t>(tris[t + 2]);
        if (mirrored) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
        areas.push_back(area);
    }
}

void NavGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, std::uint8_t area) {
    const auto base = static_cast<std::int32_t>(vertexCount());
    Grow(a);
    Grow(b);
    Grow(c);
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
    areas.push_back(area);
}

// AddRange puts each length before its values, so data cannot shift between arrays unnoticed. A
// volume's x and z limits are left out because they follow from its hull.
void NavGeometry::Hash(Fnv1a64& hash) const {
    hash.AddRange<float>(vertices);
    hash.AddRange<std::int32_t>(triangles);
    hash.AddRange<std::uint8_t>(areas);
    hash.Add(static_cast<std::uint64_t>(volumes.size()));
    for (const NavVolume& v : volumes) {
        hash.AddRange<float>(v.hull);
        hash.Add(v.yMin);
        hash.Add(v.yMax);
    }
}

}  // namespace engine
