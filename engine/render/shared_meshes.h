#pragma once
// SharedMeshes: the procedural primitives, made once per shape and size and shared by everyone who
// asks for the same one while any holder keeps it. A crowd respawns its people all the time, and
// building every body part's mesh anew was most of a spawn's cost and heap traffic. Sizes are
// compared to a tenth of a millimetre. The cache holds no mesh itself (a mesh lives as long as
// the renderers using it), so it never outlives the objects it hands out.
//
// Shared meshes must not be edited: copy one first if it is to change.

#include <memory>

#include "engine/math/vector3.h"

namespace engine {

class Mesh;

class SharedMeshes {
public:
    static std::shared_ptr<Mesh> Box(const Vector3& size);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments);
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments);
    // Live entries, for tests.
    static int Count();
};

}  // namespace engine
