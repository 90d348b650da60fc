/*
 * Assembles a coloured box from a unit mesh, a material and a collider, with the object's scale
 * alone giving it its size.
 */
#include "scenes/solid_block.h"

#include <memory>

#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace game::scenes {

engine::GameObject* SolidBlock(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size,
                               engine::Color color) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().set_position(centre);
    // Children added to the block inherit this scale, so their local offsets are stretched by it
    // too.
    go->transform().localScale = size;
    go->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Box();
    // Each block has its own material, so recolouring one leaves the others alone.
    auto material = std::make_shared<engine::Material>();
    material->SetColor("_Color", color);
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
    go->AddComponent<engine::BoxCollider>();  // a unit box, scaled with the object
    return go;
}

}  // namespace game::scenes
