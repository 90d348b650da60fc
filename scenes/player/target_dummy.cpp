/*
 * Turns damage and death events into the pose of a practice dummy. Start subscribes to the health
 * component on the same object; the two handlers only record state, and Update works out a lean
 * from that state every frame, with being down taking precedence over a flinch. OnDestroy gives
 * the subscriptions back. BuildTargetDummy assembles the collider, the health, the behaviour and
 * the visible parts under one root, so the lean tips them all together.
 */
#include "scenes/player/target_dummy.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/math/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/player/player_chains.h"
#include "platform/character/character_layers.h"

namespace game::scenes {
namespace {

constexpr float kFlinchSeconds = 0.25f;
constexpr float kTopple = 85.0f;  // degrees it leans when down

}  // namespace

void TargetDummy::Start() {
    // The rest pose that every lean starts from. Update writes the rotation each frame, so turning
    // the dummy after this point has no lasting effect.
    standing_ = transform().rotation();
    health_ = GetComponent<krHealthController>();
    if (!health_) {
        engine::Debug::LogWarning("TargetDummy on '" + gameObject().name() + "' has no health; it cannot be hit");
        return;
    }
    // The handlers capture a bare this, so the ids are kept for OnDestroy to remove them before
    // the object is gone.
    hitSubscription_ = health_->onReceiveDamage.Add([this](const platform::character::Damage&) { OnHit(); });
    deadSubscription_ = health_->onDead.Add([this](engine::GameObject*) { OnDown(); });
}

void TargetDummy::OnDestroy() {
    // Without health Start subscribed to nothing, so there is nothing to remove.
    if (!health_) return;
    health_->onReceiveDamage.Remove(hitSubscription_);
    health_->onDead.Remove(deadSubscription_);
}

void TargetDummy::OnHit() {
    ++hitsTaken;
    // Set rather than added to, so a hit during a wobble restarts it at full length.
    flinch_ = kFlinchSeconds;
}

void TargetDummy::OnDown() {
    isDown = true;
    downTime_ = 0;
    engine::Debug::Log("Target dummy '" + gameObject().name() + "' is down after " + std::to_string(hitsTaken) +
                       " hits");
}

void TargetDummy::Update() {
    const float dt = engine::Time::deltaTime;
    float lean = 0;
    if (isDown) {
        downTime_ += dt;
        // The fall takes 0.6 seconds and then holds: 0.3 seconds in the lean is 42.5 degrees, from
        // 0.6 on it stays at 85.
        lean = kTopple * engine::Mathf::Clamp01(downTime_ / 0.6f);
        // A delay of 0 or less never passes this test, so the dummy stays down.
        if (standUpDelay > 0 && downTime_ >= standUpDelay && health_) {
            isDown = false;
            // Cleared so that the count logged by the next OnDown covers one life only.
            hitsTaken = 0;
            health_->ResetHealth();
        }
    } else if (flinch_ > 0) {
        flinch_ = std::max(0.0f, flinch_ - dt);
        // Half a sine wave: no lean with 0.25 seconds left, the full 12 degrees at 0.125, and none
        // again at 0, so the wobble starts and ends upright without a jump.
        lean = 12.0f * std::sin(flinch_ / kFlinchSeconds * engine::Mathf::PI);
    }
    // Built from the rest pose, not from the current rotation, or the lean would add up frame
    // after frame.
    transform().set_rotation(standing_ * engine::Quaternion::Euler(-lean, 0, 0));
}

void TargetDummy::Reflect(engine::TypeBuilder<TargetDummy>& t) {
    t.Base<engine::Behaviour>()
        .Field("standUpDelay", &TargetDummy::standUpDelay)
        .Field("hitsTaken", &TargetDummy::hitsTaken)
        .Field("isDown", &TargetDummy::isDown);
}

engine::GameObject* BuildTargetDummy(const std::string& name, const engine::Vector3& position, float yawDegrees) {
    engine::GameObject* dummy = engine::GameObject::Create(name);
    dummy->set_layer(platform::character::kEnemyLayer);
    dummy->transform().set_position(position);
    dummy->transform().set_eulerAngles({0, yawDegrees, 0});
    auto* capsule = dummy->AddComponent<engine::CapsuleCollider>();
    capsule->set_radius(0.3f);
    capsule->set_height(1.8f);
    // The centre is at half the height, which puts the foot of the capsule on the object's origin,
    // so POSITION is a point on the ground.
    capsule->set_center({0, 0.9f, 0});
    auto* health = dummy->AddComponent<krHealthController>();
    health->maxHealth = 100;
    dummy->AddComponent<TargetDummy>();

    auto padding = std::make_shared<engine::Material>();
    padding->SetColor("_Color", {0.75f, 0.55f, 0.30f, 1});
    auto stripe = std::make_shared<engine::Material>();
    stripe->SetColor("_Color", {0.9f, 0.1f, 0.2f, 1});
    stripe->SetColor("_EmissionColor", {0.5f, 0.05f, 0.1f, 1});
    auto part = [&](const char* partName, std::shared_ptr<engine::Mesh> mesh, engine::Vector3 at, engine::Vector3 scale,
                    const std::shared_ptr<engine::Material>& material) {
        engine::GameObject* go = engine::GameObject::Create(partName, &dummy->transform());
        go->transform().localPosition = at;
        go->transform().localScale = scale;
        go->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
        go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
    };
    part("Post", engine::Mesh::Cylinder(0.5f, 1.0f, 10), {0, 0.55f, 0}, {0.12f, 1.1f, 0.12f}, padding);
    part("Torso", engine::Mesh::Capsule(0.5f, 1.0f, 10), {0, 1.25f, 0}, {0.5f, 0.75f, 0.32f}, padding);
    part("Head", engine::Mesh::Sphere(0.5f, 10), {0, 1.75f, 0}, {0.26f, 0.28f, 0.26f}, padding);
    // The torso reaches 0.5 * 0.32 = 0.16 forward, so a thin plate centred at 0.17 shows on its
    // front.
    part("Target", engine::Mesh::Box(), {0, 1.3f, 0.17f}, {0.22f, 0.22f, 0.02f}, stripe);
    return dummy;
}

}  // namespace game::scenes
