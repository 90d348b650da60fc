#pragma once
// MeshFilter: which mesh an object shows. Holds the mesh shared with every other filter using it;
// the MeshRenderer on the same object draws it.

#include <memory>

#include "engine/core/component.h"
#include "engine/geometry/mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    std::shared_ptr<Mesh> mesh;

    static void Reflect(TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::mesh); }
};

}  // namespace engine
