/*
 * Resolves a shot within the call and draws short-lived glows for it. FireHitscan casts one ray,
 * fills the result with the end of the range, overwrites that on a hit, deals the damage and then
 * draws the tracer to the final point. SpawnTracer and SpawnFlash each keep one static pool, built
 * on first use and shared by all callers.
 */
#include "platform/character/hitscan.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shared_meshes.h"
#include "platform/character/first_hit.h"
#include "platform/character/glow_pool.h"

namespace platform::character {
namespace {

bool PartOf(const engine::Transform& t, const engine::Transform* root) {
    return root && (&t == root || t.IsChildOf(*root));
}

}  // namespace

HitscanResult FireHitscan(const HitscanShot& shot) {
    HitscanResult result;
    engine::Vector3 direction = (shot.aimPoint - shot.origin).normalized();
    // An aim point on the muzzle gives no direction, so the sender's facing is used, or the
    // world's forward without a sender.
    if (direction.sqrMagnitude() == 0.0f) direction = shot.sender ? shot.sender->forward() : engine::Vector3::forward();
    const float range = shot.range > 0.0f ? shot.range : 0.0f;
    result.point = shot.origin + direction * range;
    // Comparing against the root excludes the shooter's whole hierarchy, including a weapon
    // parented under it. Without a sender the root is null and PartOf excludes nothing.
    const engine::Transform* root = shot.sender ? shot.sender->root() : nullptr;

    engine::RaycastHit hit;
    if (FirstHitExcept(
            engine::Ray(shot.origin, direction), range, shot.layerMask,
            [root](const engine::RaycastHit& h) { return !h.transform || PartOf(*h.transform, root); }, hit)) {
        result.hit = true;
        result.point = hit.point;
        result.hitTransform = hit.transform;
        // Searching upwards lets a collider on a limb find the receiver on the character above it.
        result.receiver = hit.transform->gameObject().GetComponentInParent<IDamageReceiver>();
    }
    if (result.receiver) {
        Damage damage(shot.damage);
        damage.sender = shot.sender;
        // IDamageReceiver is not itself a component, so the cast goes across to the object's
        // Component side; a receiver that is none leaves damage.receiver unset.
        if (auto* owner = dynamic_cast<engine::Component*>(result.receiver)) damage.receiver = &owner->transform();
        damage.hitPosition = result.point;
        damage.damageType = shot.damageType;
        result.receiver->TakeDamage(damage);
    }
    if (shot.drawTracer) SpawnTracer(shot.origin, result.point);
    return result;
}

void SpawnTracer(const engine::Vector3& a, const engine::Vector3& b, float seconds) {
    static GlowPool tracers("Tracer", engine::SharedMeshes::Box({0.02f, 0.02f, 1.0f}), {1.0f, 0.85f, 0.4f, 1.0f});
    const engine::Vector3 span = b - a;
    const float length = span.magnitude();
    // Too short to draw, and dividing by a length near zero would give LookRotation no usable
    // direction.
    if (length < 1e-3f) return;
    engine::GameObject* go = tracers.Show(seconds);
    if (!go) return;
    // The box is centred and one unit long in z, so it sits at the midpoint and is stretched by
    // the length: from z = 0 to z = 10 it is placed at 5 with scale 10.
    go->transform().set_position(a + span * 0.5f);
    go->transform().set_rotation(engine::Quaternion::LookRotation(span / length));
    go->transform().localScale = {1.0f, 1.0f, length};
}

void SpawnFlash(const engine::Vector3& at, float radius, float seconds) {
    // A unit-diameter ball scaled to the flash, so flashes of every size share one pool.
    static GlowPool flashes("Flash", engine::SharedMeshes::Sphere(0.5f, 12), {1.0f, 0.6f, 0.2f, 1.0f});
    engine::GameObject* go = flashes.Show(seconds);
    if (!go) return;
    go->transform().set_position(at);
    // The radius is at least 0.01, also for NaN or negative input, so the smallest flash is 0.02
    // across.
    const float diameter = 2.0f * std::max(std::isfinite(radius) ? radius : 0.0f, 0.01f);
    go->transform().localScale = {diameter, diameter, diameter};
}

}  // namespace platform::character
