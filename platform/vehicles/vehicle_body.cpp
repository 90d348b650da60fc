/*
 * Assembles a motionless box vehicle on an object the caller supplies. The root gets the tag and
 * the collider, a child gets the mesh and material, and the component with the crew names is added
 * last and returned. Registration wraps the same assembly in a prefab factory, so both routes
 * build alike.
 */
#include "platform/vehicles/vehicle_body.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace platform::vehicles {

void VehicleBody::Reflect(engine::TypeBuilder<VehicleBody>& t) {
    t.Base<engine::Behaviour>().Field("crewTemplates", &VehicleBody::crewTemplates);
}

VehicleBody* BuildVehicleBody(engine::GameObject& root, const VehicleBodyLook& look,
                              std::vector<std::string> crewTemplates) {
    engine::Vector3 size = look.size;
    // Infinity would pass the sign tests, hence the finite checks. One bad axis drops the whole
    // size: {3, 0, 4} becomes 2 x 1.5 x 4.5.
    const bool usable = std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z) && size.x > 0 &&
                        size.y > 0 && size.z > 0;
    if (!usable) {
        engine::Debug::LogError("VehicleBody: the size of '" + root.name() + "' must be positive; using the default");
        size = VehicleBodyLook{}.size;
    }
    root.set_tag(look.tag);
    auto* collider = root.AddComponent<engine::BoxCollider>();
    collider->set_size(size);
    // Half the height puts the underside at y = 0: a 1.5 m box is centred at 0.75. The child below
    // uses the same offset, so change both together.
    collider->set_center({0.0f, size.y * 0.5f, 0.0f});

    engine::GameObject* body = engine::GameObject::Create("Body", &root.transform());
    body->transform().localPosition = {0.0f, size.y * 0.5f, 0.0f};
    body->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Box(size);
    auto material = std::make_shared<engine::Material>();
    material->set_color(look.color);
    body->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::move(material));

    auto* vehicle = root.AddComponent<VehicleBody>();
    vehicle->crewTemplates = std::move(crewTemplates);
    return vehicle;
}

void RegisterVehicleBodyPrefab(std::string name, VehicleBodyLook look, std::vector<std::string> crewTemplates) {
    // The factory owns its look and names, and each build copies the names, so they last for the
    // next one.
    engine::Prefabs::Register(std::move(name), [look = std::move(look), crew = std::move(crewTemplates)](
                                                   engine::GameObject& root) { BuildVehicleBody(root, look, crew); });
}

}  // namespace platform::vehicles
