#include "platform/character/hitscan.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace platform::character {
namespace {

bool PartOf(const engine::Transform& t, const engine::Transform* root) {
    return root && (&t == root || t.IsChildOf(*root));
}

engine::GameObject* Glow(const char* name, std::shared_ptr<engine::Mesh> mesh, const engine::Color& color) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->material()->set_color(color);
    renderer->material()->SetColor("_EmissionColor", color);
    return go;
}

}  // namespace

HitscanResult FireHitscan(const HitscanShot& shot) {
    HitscanResult result;
    engine::Vector3 direction = (shot.aimPoint - shot.origin).normalized();
    if (direction.sqrMagnitude() == 0.0f) direction = shot.sender ? shot.sender->forward() : engine::Vector3::forward();
    const float range = shot.range > 0.0f ? shot.range : 0.0f;
    result.point = shot.origin + direction * range;
    const engine::Transform* root = shot.sender ? shot.sender->root() : nullptr;

    const auto hits = engine::Physics::RaycastAll(engine::Ray(shot.origin, direction), range, shot.layerMask,
                                                  engine::QueryTriggerInteraction::Ignore);
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.transform || PartOf(*hit.transform, root)) continue;
        result.hit = true;
        result.point = hit.point;
        result.hitTransform = hit.transform;
        result.receiver = hit.transform->gameObject().GetComponentInParent<IDamageReceiver>();
        break;
    }
    if (result.receiver) {
        Damage damage(shot.damage);
        damage.sender = shot.sender;
        if (auto* owner = dynamic_cast<engine::Component*>(result.receiver)) damage.receiver = &owner->transform();
        damage.hitPosition = result.point;
        damage.damageType = shot.damageType;
        result.receiver->TakeDamage(damage);
    }
    if (shot.drawTracer) SpawnTracer(shot.origin, result.point);
    return result;
}

void SpawnTracer(const engine::Vector3& a, const engine::Vector3& b, float seconds) {
    if (!engine::Runtime::TryCurrent()) return;
    const engine::Vector3 span = b - a;
    const float length = span.magnitude();
    if (length < 1e-3f) return;
    engine::GameObject* go = Glow("Tracer", engine::Mesh::Box({0.02f, 0.02f, 1.0f}), {1.0f, 0.85f, 0.4f, 1.0f});
    go->transform().set_position(a + span * 0.5f);
    go->transform().set_rotation(engine::Quaternion::LookRotation(span / length));
    go->transform().localScale = {1.0f, 1.0f, length};
    engine::Destroy(go, std::max(seconds, 0.0f));
}

void SpawnFlash(const engine::Vector3& at, float radius, float seconds) {
    if (!engine::Runtime::TryCurrent()) return;
    engine::GameObject* go = Glow("Flash", engine::Mesh::Sphere(std::max(radius, 0.01f)), {1.0f, 0.6f, 0.2f, 1.0f});
    go->transform().set_position(at);
    engine::Destroy(go, std::max(seconds, 0.0f));
}

}  // namespace platform::character
