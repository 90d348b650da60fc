/*
 * Opens, steers and closes a canopy for a falling character. Update watches the button and opens
 * once CanOpen agrees; from then on FixedUpdate rewrites the body's whole velocity each physics
 * step, until a closing condition ends the glide. isUsingParachute is the switch both share, and
 * the controller found in Start supplies the body, the input and the state checks. The canopy
 * object is built on the first opening and afterwards only shown or hidden.
 */
#include "platform/character/parachute.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/geometry/ray.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "platform/character/character_layers.h"
#include "platform/character/controller_interface.h"
#include "platform/character/generic_action.h"

namespace platform::character {

void Parachute::Start() {
    controller_ = gameObject().GetComponent<IThirdPersonController>();
    if (!controller_)
        engine::Debug::LogWarning("Parachute on '" + gameObject().name() + "' has no character controller beside it");
}

// The cheap state checks come first, so the ray cast in HeightAboveGround runs only for a
// character that is already falling. Over nothing that height is 1e6, which passes any ordinary
// minHeight.
bool Parachute::CanOpen() const {
    if (isUsingParachute || !controller_) return false;
    engine::Rigidbody* body = controller_->CharacterBody();
    if (!body || controller_->IsDead() || controller_->IsGrounded() || controller_->InCustomAction()) return false;
    return body->velocity().y < 0 && HeightAboveGround() >= minHeight;
}

void Parachute::Update() {
    if (!isUsingParachute && openInput.GetButtonDown() && CanOpen()) OpenParachute();
}

void Parachute::FixedUpdate() {
    if (!isUsingParachute) return;
    engine::Rigidbody* body = controller_ ? controller_->CharacterBody() : nullptr;
    // OpenParachute does not ask CanOpen itself, so a canopy opened from elsewhere on a grounded
    // or dead character is closed here on the next physics step.
    if (!body || controller_->IsDead() || controller_->IsGrounded() || controller_->InCustomAction()) {
        CloseParachute();
        return;
    }
    const float dt = engine::Time::deltaTime;
    const engine::Vector3 v = body->velocity();
    const float terminal = std::isfinite(fallSpeed) ? engine::Mathf::Max(fallSpeed, 0.0f) : 3.0f;
    // Only a fall faster than the terminal speed is braked; a slower fall or a rise is left to
    // gravity. With brake 30 and a 0.02 s step, -20 becomes -19.4, and so on down to -3.
    const float vy = v.y < -terminal ? engine::Mathf::MoveTowards(v.y, -terminal, brake * dt) : v.y;
    engine::Vector3 forward = transform().forward();
    forward.y = 0;
    forward = forward.normalized();
    const float push = engine::Mathf::Clamp01(controller_->MoveInput().magnitude());
    // Without input the glide keeps 40 percent of forwardSpeed: 2.4 of 6 m/s, rising to the full 6
    // as the input magnitude reaches 1.
    const float speed = (std::isfinite(forwardSpeed) ? forwardSpeed : 0.0f) * (0.4f + 0.6f * push);
    body->set_velocity({forward.x * speed, vy, forward.z * speed});
    // The fall the landing check measures starts here (see the header).
    SetCharacterField(gameObject(), "heightReached", engine::Value(transform().position().y));
}

void Parachute::OpenParachute() {
    isUsingParachute = true;
    BuildCanopy();
    if (canopy) canopy->SetActive(true);
    SetCharacterField(gameObject(), "heightReached", engine::Value(transform().position().y));
}

void Parachute::CloseParachute() {
    isUsingParachute = false;
    if (canopy) canopy->SetActive(false);
}

float Parachute::HeightAboveGround() const {
    const engine::Vector3 feet = transform().position();
    for (const engine::RaycastHit& h :
         engine::Physics::RaycastAll(engine::Ray(feet + engine::Vector3::up() * 0.1f, engine::Vector3::down()), 500.0f,
                                     GroundLayers(), engine::QueryTriggerInteraction::Ignore)) {
        if (!h.collider) continue;
        const engine::Transform& t = h.collider->transform();
        // The character's own colliders are not ground.
        if (&t == &transform() || t.IsChildOf(transform())) continue;
        return h.distance - 0.1f;
    }
    return 1e6f;
}

void Parachute::BuildCanopy() {
    // A canopy that already exists, built earlier or assigned through the field, is reused.
    if (canopy) return;
    engine::GameObject* go = engine::GameObject::Create("Parachute Canopy", &transform());
    go->transform().localPosition = {0, 3.2f, 0};
    go->transform().localScale = {3.0f, 0.6f, 2.4f};
    go->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Sphere(0.5f, 12);
    auto material = std::make_shared<engine::Material>();
    material->SetColor("_Color", engine::Color{0.9f, 0.2f, 0.55f, 1});
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
    canopy = go;
}

void Parachute::Reflect(engine::TypeBuilder<Parachute>& t) {
    t.Base<engine::Behaviour>();
    t.Field("minHeight", &Parachute::minHeight)
        .Field("fallSpeed", &Parachute::fallSpeed)
        .Field("forwardSpeed", &Parachute::forwardSpeed)
        .Field("brake", &Parachute::brake)
        .Field("isUsingParachute", &Parachute::isUsingParachute)
        .Field("canopy", &Parachute::canopy)
        .Operation("OpenParachute", &Parachute::OpenParachute)
        .Operation("CloseParachute", &Parachute::CloseParachute);
}

}  // namespace platform::character
