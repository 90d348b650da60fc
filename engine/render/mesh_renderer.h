#pragma once
// MeshRenderer: draws its object's MeshFilter mesh with its first material. isVisible is set by
// the visibility pass (see visibility.h) once a frame: true while the renderer is enabled, on an
// active object, has a mesh, and its world bounds are inside the main camera's view and draw
// distance. The first renderer to wake in a runtime installs that pass, so headless runs and
// scenarios get visibility callbacks without the window's help.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/geometry/bounds.h"
#include "engine/core/component_registry.h"
#include "engine/render/material.h"

namespace engine {

class Mesh;

class MeshRenderer final : public Behaviour {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    // Shared materials: editing one changes every renderer that uses it. Only the first is drawn.
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void set_sharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its first material, made on first use (a white Lit one when it
    // had none), so tinting one car leaves the rest of the traffic alone.
    Material* material();

    bool isVisible() const { return isVisible_; }
    // The world-space box around the mesh; a point at the object's position when it has no mesh.
    Bounds bounds() const;
    // The mesh drawn: the MeshFilter's on the same object, or null.
    std::shared_ptr<Mesh> mesh() const;

    void Awake() override;

    static void Reflect(TypeBuilder<MeshRenderer>& t);

private:
    friend class ComponentRegistry<MeshRenderer>;
    friend class Visibility;
    std::size_t registryIndex_ = 0;
    bool isVisible_ = false;
    bool ownMaterial_ = false;
};

}  // namespace engine
