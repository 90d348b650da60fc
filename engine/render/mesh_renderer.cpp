/*
 * Ties a renderer to its mesh, its material and the visibility pass. The mesh is looked up through
 * the MeshFilter on each call and bounds() builds on that, so neither can go stale when the
 * filter's mesh is swapped. ownMaterial_ tells whether the first slot was filled by material().
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/render/visibility.h"

namespace engine {

MeshRenderer::MeshRenderer() { ComponentRegistry<MeshRenderer>::Join(this, registryIndex_); }
MeshRenderer::~MeshRenderer() { ComponentRegistry<MeshRenderer>::Leave(registryIndex_); }

void MeshRenderer::set_sharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(material));
    else sharedMaterials[0] = std::move(material);
    // The incoming material may be in use elsewhere, so the next material() call has to clone it
    // first.
    ownMaterial_ = false;
}

Material* MeshRenderer::material() {
    // The slot is public and may have been emptied since, so the flag alone is not enough. The
    // returned pointer is borrowed from the slot.
    if (!ownMaterial_ || sharedMaterials.empty() || !sharedMaterials[0]) {
        std::shared_ptr<Material> own = sharedMaterial() ? sharedMaterial()->Clone()
                                                         : Assets::Create<Material>("Default (Instance)");
        if (sharedMaterials.empty()) sharedMaterials.push_back(own);
        else sharedMaterials[0] = own;
        ownMaterial_ = true;
    }
    return sharedMaterials[0].get();
}

std::shared_ptr<Mesh> MeshRenderer::mesh() const {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    return filter ? filter->mesh : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const std::shared_ptr<Mesh> m = mesh();
    if (!m) return Bounds(transform().position(), Vector3::zero());
    return m->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::Awake() {
    // Every waking renderer calls this; Install adds its hook only once per runtime.
    if (Runtime* rt = Runtime::TryCurrent()) Visibility::Install(*rt);
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Base<Behaviour>()
        .Property("isVisible", [](MeshRenderer& r) { return r.isVisible(); })
        .Property("sharedMaterial", [](MeshRenderer& r) { return r.sharedMaterial(); });
}

}  // namespace engine
