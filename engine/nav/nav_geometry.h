#pragma once
// NavGeometry: the world-space triangle soup a navmesh is baked from, one area index per triangle.
// Triangles keep the engine's winding (outward face normal = Cross(b - a, c - a)) whatever the
// source transform did: a mirrored transform has its triangles turned back. The xz bounds cover
// every vertex added. A solid source (an obstacle) also leaves a volume: the convex hull of its
// footprint over its height, which the bake clears of floor, because Recast sees surfaces only and
// would otherwise find the ground inside a closed building walkable. Identical sources added in the same order give identical bytes, which is what
// makes the hash a usable cache key.

#include <cstdint>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace engine {

class Fnv1a64;
class Mesh;

struct NavVolume {
    std::vector<float> hull;  // x, y, z per corner of the footprint, convex, y unused
    float yMin = 0, yMax = 0;
    float xMin = 0, xMax = 0, zMin = 0, zMax = 0;
};

struct NavGeometry {
    std::vector<float> vertices;          // x, y, z per vertex
    std::vector<std::int32_t> triangles;  // three vertex indices per triangle
    std::vector<std::uint8_t> areas;      // one area index per triangle
    std::vector<NavVolume> volumes;
    Vector3 boundsMin{0, 0, 0};
    Vector3 boundsMax{0, 0, 0};

    // Adds MESH's triangles placed by LOCALTOWORLD, all in AREA; SOLID adds its volume too.
    void AddMesh(const Mesh& mesh, const Matrix4x4& localToWorld, std::uint8_t area, bool solid = false);
    // Adds one world-space triangle (for tests and generated geometry).
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, std::uint8_t area);

    int triangleCount() const { return static_cast<int>(areas.size()); }
    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    bool empty() const { return areas.empty(); }
    void Hash(Fnv1a64& hash) const;

private:
    void Grow(const Vector3& p);
};

}  // namespace engine
