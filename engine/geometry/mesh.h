#pragma once
// Mesh: triangle geometry as an asset — positions, one normal per vertex, and three indices per
// triangle, front faces wound clockwise as seen from outside (the game's left-handed frame).
// Invariants: normals() is as long as vertices() (missing normals are filled in flat from the
// faces), every index is below vertexCount() (SetTriangles refuses others with an error line),
// bounds() always encloses every vertex, and revision() changes with every edit so the renderer
// knows when to upload again. The procedural shapes are low poly and flat shaded, centred on the
// origin, for greybox props, vehicles and characters.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/geometry/bounds.h"

namespace engine {

class Mesh final : public Object {
public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const Bounds& bounds() const { return bounds_; }
    std::uint64_t revision() const { return revision_; }

    // Replaces the geometry. Triangles are checked against the vertex count: a bad list (length
    // not a multiple of three, an index out of range) is refused whole with an error line and the
    // mesh keeps no triangles rather than drawing garbage.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    bool SetTriangles(std::vector<std::uint32_t> triangles);
    void Clear();
    // Flat normals from the faces: each vertex gets the normal of the last face that uses it.
    void RecalculateNormals();
    void RecalculateBounds();

    // Low-poly shapes, centred on the origin.
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::one());
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f);  // faces up
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12);

    // Builds a flat-shaded mesh from a shared position list: every triangle gets its own three
    // vertices carrying its face normal, which is what gives the game its faceted look.
    static std::shared_ptr<Mesh> FromFaces(std::string name, const std::vector<Vector3>& positions,
                                           const std::vector<std::uint32_t>& triangles);

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<std::uint32_t> triangles_;
    Bounds bounds_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
