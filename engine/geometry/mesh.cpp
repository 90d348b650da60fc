/*
 * Stores triangle meshes and builds the procedural shapes. The setters keep indices, normals and
 * bounds consistent with the vertex list and raise the revision counter. A shape first gathers
 * shared positions and outward-facing triangles, mostly through ConvexBuilder and Lathe, and
 * FromFaces then splits them into separate vertices per triangle. Vertices have to be set before
 * triangles, because indices are checked against the current vertex count.
 */
#include "engine/geometry/mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {

// Stale triangles are dropped before the normals are rebuilt, since RecalculateNormals uses the
// indices to read the vertices. Normals are rebuilt only when their count no longer matches; a
// replacement list of the same length keeps the old ones until the caller sets or recalculates
// them. The revision can rise twice in one call, so compare it for change, not for a step of one.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    // Indices past the new end would read outside the vertex buffer on the GPU.
    const auto count = static_cast<std::uint32_t>(vertices_.size());
    if (std::any_of(triangles_.begin(), triangles_.end(), [count](std::uint32_t i) { return i >= count; })) {
        Debug::LogWarning("Mesh '" + name() +
                          "': new vertex list is shorter than its triangles use; triangles cleared");
        triangles_.clear();
    }
    if (normals_.size() != vertices_.size()) RecalculateNormals();
    RecalculateBounds();
    ++revision_;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (normals.size() != vertices_.size()) {
        Debug::LogError("Mesh '" + name() + "': " + std::to_string(normals.size()) + " normals for " +
                        std::to_string(vertices_.size()) + " vertices; normals recalculated instead");
        RecalculateNormals();
    } else {
        normals_ = std::move(normals);
    }
    ++revision_;
}

// An empty list is valid and leaves the mesh without faces. Normals are not touched here, so a
// caller that wants them to follow the new faces must call RecalculateNormals afterwards.
bool Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    const auto count = static_cast<std::uint32_t>(vertices_.size());
    if (triangles.size() % 3 != 0 ||
        std::any_of(triangles.begin(), triangles.end(), [count](std::uint32_t i) { return i >= count; })) {
        Debug::LogError("Mesh '" + name() + "': triangle list of " + std::to_string(triangles.size()) +
                        " indices does not fit " + std::to_string(count) + " vertices; mesh left without triangles");
        triangles_.clear();
        ++revision_;
        return false;
    }
    triangles_ = std::move(triangles);
    ++revision_;
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    ++revision_;
}

void Mesh::RecalculateNormals() {
    // Vertices that no valid face uses keep this upward normal, so the array matches the vertex
    // count even when there are no triangles.
    normals_.assign(vertices_.size(), Vector3::up());
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const std::uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // The order of the two edges ties the normal to the winding: swapping two corners of a
        // triangle flips its normal.
        const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]).normalized();
        if (n.sqrMagnitude() == 0.0f) continue;  // degenerate face: keep the default
        normals_[a] = normals_[b] = normals_[c] = n;
    }
    ++revision_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex rather than from zero keeps a mesh away from the origin from
    // getting a box stretched back to it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) lo = Vector3::Min(lo, v), hi = Vector3::Max(hi, v);
    bounds_.SetMinMax(lo, hi);
}

// Two triangles sharing an edge come out with six vertices, not four, so neither overwrites the
// other's normals. A face with a bad index is dropped alone, and one or two leftover indices at
// the end are ignored.
std::shared_ptr<Mesh> Mesh::FromFaces(std::string name, const std::vector<Vector3>& positions,
                                      const std::vector<std::uint32_t>& triangles) {
    auto mesh = Assets::Create<Mesh>(std::move(name));
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(triangles.size());
    indices.reserve(triangles.size());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        if (triangles[t] >= positions.size() || triangles[t + 1] >= positions.size() ||
            triangles[t + 2] >= positions.size()) {
            Debug::LogError("Mesh '" + mesh->name() + "': face index out of range; face skipped");
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            // The index is taken before the push, so it equals the position the new vertex is
            // about to get.
            indices.push_back(static_cast<std::uint32_t>(vertices.size()));
            vertices.push_back(positions[triangles[t + k]]);
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    // SetVertices ran while the mesh had no triangles and filled in upward normals; only now can
    // the real face normals be worked out.
    mesh->RecalculateNormals();
    return mesh;
}

namespace {

// Collects faces of a convex shape around the origin, turning each one to face outwards so the
// shapes below need not get every winding right by hand.
struct ConvexBuilder {
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> triangles;

    std::uint32_t Add(const Vector3& p) {
        positions.push_back(p);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // The sum of the corners points from the origin towards the middle of the face, so a negative
    // dot product means the normal faces inwards and two corners are swapped. This holds only
    // while the origin lies inside the shape; a dot product of zero leaves the order as given.
    void Face(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 pa = positions[a], pb = positions[b], pc = positions[c];
        const Vector3 n = Vector3::Cross(pb - pa, pc - pa);
        if (Vector3::Dot(n, pa + pb + pc) < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    // Corners must follow the outline of the quad, in either direction, because it is split along
    // the a-c diagonal.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Face(a, b, c);
        Face(a, c, d);
    }
};

// A solid of revolution about the y axis from a profile of (radius, height) points, top to
// bottom; a point of radius zero is a pole.
std::shared_ptr<Mesh> Lathe(std::string name, const std::vector<std::pair<float, float>>& profile, int segments) {
    segments = std::clamp(segments, 3, 256);
    constexpr float kTau = 6.28318530717958647692f;
    ConvexBuilder b;
    std::vector<std::vector<std::uint32_t>> rings;
    for (const auto& [radius, y] : profile) {
        std::vector<std::uint32_t> ring;
        if (radius <= 1e-6f) {
            ring.push_back(b.Add({0, y, 0}));
        } else {
            for (int s = 0; s < segments; ++s) {
                const float angle = kTau * static_cast<float>(s) / static_cast<float>(segments);
                ring.push_back(b.Add({radius * std::sin(angle), y, radius * std::cos(angle)}));
            }
        }
        rings.push_back(std::move(ring));
    }
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const auto& up = rings[r];
        const auto& down = rings[r + 1];
        // Two poles in a row enclose no surface, and indexing them by segment would run past their
        // single entry.
        if (up.size() == 1 && down.size() == 1) continue;
        for (int s = 0; s < segments; ++s) {
            // Wraps the last segment back to the first vertex: with 12 segments, 11 is followed by
            // 0.
            const int n = (s + 1) % segments;
            if (up.size() == 1) b.Face(up[0], down[s], down[n]);
            else if (down.size() == 1) b.Face(down[0], up[s], up[n]);
            else b.Quad(up[s], up[n], down[n], down[s]);
        }
    }
    return Mesh::FromFaces(std::move(name), b.positions, b.triangles);
}

// Zero, negative, infinite and NaN sizes all take the fallback.
float Positive(float value, float fallback) { return std::isfinite(value) && value > 0 ? value : fallback; }

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
    const Vector3 h = Bounds::Abs(size) * 0.5f;
    ConvexBuilder b;
    std::uint32_t c[8];
    // The low three bits of i pick the signs of x, y and z: corner 5, binary 101, is at +x, -y,
    // +z. This is why the quads below list corners such as 0, 1, 3, 2 to walk round a face without
    // crossing it.
    for (int i = 0; i < 8; ++i) c[i] = b.Add({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    b.Quad(c[0], c[1], c[3], c[2]);  // -z
    b.Quad(c[4], c[5], c[7], c[6]);  // +z
    b.Quad(c[0], c[1], c[5], c[4]);  // -y
    b.Quad(c[2], c[3], c[7], c[6]);  // +y
    b.Quad(c[0], c[2], c[6], c[4]);  // -x
    b.Quad(c[1], c[3], c[7], c[5]);  // +x
    return FromFaces("Box", b.positions, b.triangles);
}

// The first triangle has edges (0, 0, 2d) and (2w, 0, 2d), whose cross product is (0, 4wd, 0), so
// the plane faces up.
std::shared_ptr<Mesh> Mesh::Plane(float width, float depth) {
    const float w = Positive(width, 10.0f) * 0.5f, d = Positive(depth, 10.0f) * 0.5f;
    // Wound by hand: the outward rule has nothing to go on for a face through the origin.
    return FromFaces("Plane", {{-w, 0, -d}, {-w, 0, d}, {w, 0, d}, {w, 0, -d}}, {0, 1, 2, 0, 2, 3});
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    const float r = Positive(radius, 0.5f), h = Positive(height, 2.0f) * 0.5f;
    return Lathe("Cylinder", {{0, h}, {r, h}, {r, -h}, {0, -h}}, segments);
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    const float r = Positive(radius, 0.5f);
    // Height includes both caps and is raised to at least the diameter. Radius 0.5 and height 2
    // leave 0.5 for half the straight part; height 1 leaves 0, a sphere.
    const float body = std::max(Positive(height, 2.0f), 2.0f * r) * 0.5f - r;  // half the straight part
    const int quarter = std::max(2, std::clamp(segments, 3, 256) / 4);
    constexpr float kHalfPi = 1.57079632679489661923f;
    std::vector<std::pair<float, float>> profile;
    for (int i = 0; i <= quarter; ++i) {
        const float a = kHalfPi * static_cast<float>(i) / static_cast<float>(quarter);
        profile.push_back({r * std::sin(a), body + r * std::cos(a)});
    }
    for (int i = 0; i <= quarter; ++i) {
        const float a = kHalfPi * static_cast<float>(i) / static_cast<float>(quarter);
        profile.push_back({r * std::cos(a), -body - r * std::sin(a)});
    }
    // At zero body the upper arc ends and the lower arc starts at the same ring, which would add a
    // band of faces with no area. With quarter at 3 those are entries 3 and 4, and entry 4 goes.
    if (body <= 0) profile.erase(profile.begin() + quarter + 1);  // a sphere: one equator, not two
    return Lathe("Capsule", profile, segments);
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments) {
    const float r = Positive(radius, 0.5f);
    // Twelve segments give 6 bands from pole to pole; the minimum of 2 keeps an equator even at 3
    // segments.
    const int rings = std::max(2, std::clamp(segments, 3, 256) / 2);
    constexpr float kPi = 3.14159265358979323846f;
    std::vector<std::pair<float, float>> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = kPi * static_cast<float>(i) / static_cast<float>(rings);
        // The sine of a rounded pi need not be exactly zero, so both ends are pinned to radius 0
        // and become true poles.
        profile.push_back({i == 0 || i == rings ? 0.0f : r * std::sin(a), r * std::cos(a)});
    }
    return Lathe("Sphere", profile, segments);
}

}  // namespace engine
