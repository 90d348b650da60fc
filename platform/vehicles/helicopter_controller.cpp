/*
 * Flies a helicopter from two sets of stick values, one written as a whole by SetInput and one by
 * the touch setters, which the getters sum whenever the flight code reads them. Update runs Fly
 * and then Animate, so the visuals follow the rotor speed and position just computed, and
 * LateUpdate trails the camera behind the finished pose. Fly also decides when a parked craft is
 * at rest, which lets Update return early. BuildHelicopter assembles the object tree and hands the
 * controller its references.
 */
#include "platform/vehicles/helicopter_controller.h"

#include <array>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace platform::vehicles {

HelicopterController::HelicopterController() {
    // registryIndex_ is this craft's handle in the registry, passed to Join here and to Leave in
    // the destructor; nothing else in this class touches it.
    engine::ComponentRegistry<HelicopterController>::Join(this, registryIndex_);
}
HelicopterController::~HelicopterController() {
    engine::ComponentRegistry<HelicopterController>::Leave(registryIndex_);
}
namespace {

// The finite test has to come before the clamp, because NaN fails both comparisons of a clamp.
// Axis(1.7) gives 1, but an infinite value gives 0, not full deflection.
float Axis(float v) { return std::isfinite(v) ? engine::Mathf::Clamp(v, -1.0f, 1.0f) : 0.0f; }

// Where the ground ray starts above the skids, and how far down it looks.
constexpr float kProbeHeight = 1.0f;
// This is also the height reported when the ray finds nothing, so it must stay above maxAltitude
// for the ceiling to hold over a void.
constexpr float kProbeLength = 400.0f;
// A craft up to 5 cm above the ground still counts as standing on it; airborne() in the header
// uses the same figure, so change both together.
constexpr float kSkinWidth = 0.05f;
// The follow camera: behind, above, and how quickly it catches up.
constexpr engine::Vector3 kCameraOffset{0.0f, 5.0f, -13.0f};
constexpr float kCameraSharpness = 5.0f;

// Makes a child with a mesh and a material of its own, so recolouring one part leaves the others
// alone. It adds no collider.
engine::GameObject* Part(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                         engine::Vector3 localPosition, engine::Color color) {
    engine::GameObject* part = engine::GameObject::Create(name, &parent.transform());
    part->transform().localPosition = localPosition;
    part->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    auto material = std::make_shared<engine::Material>();
    material->set_color(color);
    part->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::move(material));
    return part;
}

}  // namespace

// Replaces all four values at once. The touch values live apart, so a keyboard reporting zero each
// frame does not cancel a held button.
void HelicopterController::SetInput(float collective, float pitch, float yaw, float strafe) {
    keyCollective_ = Axis(collective);
    keyPitch_ = Axis(pitch);
    keyYaw_ = Axis(yaw);
    keyStrafe_ = Axis(strafe);
}

void HelicopterController::TouchCollective(float amount) { touchCollective_ = Axis(amount); }
void HelicopterController::TouchPitch(float amount) { touchPitch_ = Axis(amount); }
void HelicopterController::TouchYaw(float amount) { touchYaw_ = Axis(amount); }
void HelicopterController::TouchStrafe(float amount) { touchStrafe_ = Axis(amount); }

float HelicopterController::collective() const { return Axis(keyCollective_ + touchCollective_); }
float HelicopterController::pitch() const { return Axis(keyPitch_ + touchPitch_); }
float HelicopterController::yaw() const { return Axis(keyYaw_ + touchYaw_); }
float HelicopterController::strafe() const { return Axis(keyStrafe_ + touchStrafe_); }

// The rotor speed is left as it is, so a restart during spin-down carries on from there: from 0.6,
// full speed takes 0.8 s at the default spinUpTime.
void HelicopterController::StartEngine() {
    engineOn = true;
    resting_ = false;
}
// Clears both input shares, so a button held at shutdown has no effect after the next start until
// it is set again. Velocity is kept, and Fly brakes it gradually.
void HelicopterController::StopEngine() {
    engineOn = false;
    SetInput(0, 0, 0, 0);
    touchCollective_ = touchPitch_ = touchYaw_ = touchStrafe_ = 0.0f;
}
void HelicopterController::SetEngine(bool on) { on ? StartEngine() : StopEngine(); }

// Covers the root and everything beneath it. A null transform answers false, so such a hit is
// treated as foreign.
bool HelicopterController::IsOwn(const engine::Transform* t) const {
    return t && (t == &transform() || t->IsChildOf(transform()));
}

// Gives the world height of the ground under a point, which need not be the current position: Fly
// also asks about the place it is about to move to. Check found before using the result, which is
// minus kInfinity when nothing was hit.
float HelicopterController::GroundBelow(const engine::Vector3& at, bool& found) const {
    // Own colliders are filtered out only after the cast, so the buffer needs room for them as
    // well as for the ground.
    std::array<engine::RaycastHit, 8> hits;
    // Starting 1 m up lets ground slightly above the skids be found too: from y = 10 the ray
    // begins at 11, so a surface at 10.3 is still seen and Fly can lift the craft onto it.
    const engine::Ray ray(at + engine::Vector3::up() * kProbeHeight, engine::Vector3::down());
    const int count = engine::Physics::RaycastNonAlloc(ray, hits, kProbeLength, engine::Physics::DefaultRaycastLayers,
                                                       engine::QueryTriggerInteraction::Ignore);
    found = false;
    float best = -engine::Physics::kInfinity;
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& h = hits[static_cast<std::size_t>(i)];
        if (IsOwn(h.transform)) continue;
        if (!found || h.point.y > best) best = h.point.y;
        found = true;
        break;  // nearest first: the first foreign hit is the ground
    }
    return best;
}

// Casts a ray on each call, and so does airborne(), so keep the result if it is needed more than
// once in a frame.
float HelicopterController::altitude() const {
    bool found = false;
    const float ground = GroundBelow(transform().position(), found);
    return found ? transform().position().y - ground : kProbeLength;
}

// Sweeps a sphere of rotorRadius and returns the smallest distance to a foreign obstacle, or the
// full length when the way is clear. Taking the minimum makes the order of the hits irrelevant.
float HelicopterController::FreeDistance(const engine::Vector3& from, const engine::Vector3& direction,
                                         float length) const {
    std::array<engine::RaycastHit, 16> hits;
    const int count = engine::Physics::SphereCastNonAlloc(from, rotorRadius, direction, hits, length,
                                                          engine::Physics::DefaultRaycastLayers,
                                                          engine::QueryTriggerInteraction::Ignore);
    float free = length;
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& h = hits[static_cast<std::size_t>(i)];
        // A hit at 0 is something the sphere already overlaps (the pad under the skids): only
        // what lies ahead blocks the move.
        if (IsOwn(h.transform) || h.distance <= 0.0f) continue;
        free = engine::Mathf::Min(free, h.distance);
    }
    return free;
}

// The order matters: rotor speed decides whether there is lift, lift and ground contact decide the
// wanted velocity, and only the velocity reached this frame is turned into a move, which walls and
// then the ground may shorten.
void HelicopterController::Fly(float dt) {
    engine::Transform& self = transform();
    // With dt 0.02 and a spinUpTime of 2 the rotors gain 0.01 a frame. A time of zero or less
    // means full speed in one step and avoids the division.
    const float spin = spinUpTime > 0.0f ? dt / spinUpTime : 1.0f;
    rotorSpeed = engine::Mathf::MoveTowards(rotorSpeed, engineOn ? 1.0f : 0.0f, spin);
    const bool lift = engineOn && rotorSpeed >= 1.0f;

    bool grounded = false;
    const float ground = GroundBelow(self.position(), grounded);
    const float height = grounded ? self.position().y - ground : kProbeLength;
    // Measured before the move and used again for resting_ at the end, so a craft that touches
    // down in this frame can come to rest in the next one at the earliest.
    const bool onGround = grounded && height <= kSkinWidth;

    engine::Vector3 wanted{};
    if (lift) {
        const float up = collective();
        wanted.y = up * climbSpeed;
        // Only the climb is cancelled at the ceiling; sinking and level flight go on. Upward speed
        // already gained fades through the acceleration limit, so 6 m/s carries the craft about
        // 1.8 m past it.
        if (height >= maxAltitude && wanted.y > 0) wanted.y = 0;
        // On the ground only the collective does anything: no skidding across the pad.
        if (!onGround || up > 0) {
            // Flattening and normalising the axes keeps pitch and strafe from adding any vertical
            // speed, whatever the root's attitude.
            const engine::Vector3 forward = engine::Vector3::ProjectOnPlane(self.forward(), engine::Vector3::up());
            const engine::Vector3 right = engine::Vector3::ProjectOnPlane(self.right(), engine::Vector3::up());
            // The two axes add without a joint limit, so full pitch with full strafe asks for
            // about 26.9 m/s.
            wanted += forward.normalized() * (pitch() * forwardSpeed) + right.normalized() * (strafe() * strafeSpeed);
            // Yaw acts at once, without the acceleration limit: 1.4 degrees in a frame of 0.02 s.
            // The axes above were read before this turn, so the new heading steers from the next
            // frame.
            self.Rotate({0.0f, yaw() * yawSpeed * dt, 0.0f}, false);
        }
    } else if (!onGround) {
        // Also reached with the engine on while the rotors are below full speed, so a restart in
        // mid-air keeps sinking until they get there.
        wanted.y = -sinkSpeed;
    }
    // The limit applies to the whole vector, so climbing and moving forward share it. At 10 m/s²,
    // reaching 25 m/s from a standstill takes 2.5 s.
    velocity = engine::Vector3::MoveTowards(velocity, wanted, acceleration * dt);
    // Velocity carries over between frames, so one bad value would otherwise spoil the position
    // and every later step.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) velocity = {};

    engine::Vector3 step = velocity * dt;
    engine::Vector3 horizontal{step.x, 0.0f, step.z};
    const float length = horizontal.magnitude();
    // Below this length there is no dependable direction to divide out, so the tiny move is made
    // without a sweep.
    if (length > 1e-5f) {
        const engine::Vector3 direction = horizontal / length;
        // The sphere's lowest point is 0.5 m above the skids: with radius 2 it spans 0.5 to 4.5 m,
        // so low edges under the craft do not block a level move.
        const engine::Vector3 centre = self.position() + engine::Vector3::up() * (rotorRadius + 0.5f);
        // The extra 5 cm is a gap kept from walls. For a step of 0.5 the sweep covers 0.55; a hit
        // at 0.3 shortens the move to 0.25 and stops all horizontal speed, so the craft does not
        // slide along the wall.
        const float free = FreeDistance(centre, direction, length + 0.05f);
        if (free < length + 0.05f) {
            horizontal = direction * engine::Mathf::Max(0.0f, free - 0.05f);
            velocity.x = velocity.z = 0.0f;
        }
    }
    engine::Vector3 next = self.position() + horizontal + engine::Vector3{0.0f, step.y, 0.0f};
    bool groundFound = false;
    // Asks below the new position, so ground that rises along the move is taken into account.
    const float groundNext = GroundBelow(next, groundFound);
    if (groundFound && next.y < groundNext) {
        next.y = groundNext;
        // Without this the fall speed would outlast the landing, and resting_ needs a velocity of
        // exactly zero.
        if (velocity.y < 0) velocity.y = 0;
    }
    self.set_position(next);
    // Parked with everything still: nothing to do until the engine starts again.
    resting_ = !engineOn && rotorSpeed <= 0.0f && onGround && velocity == engine::Vector3{};
}

// Turns only the child transforms, so neither the tilt nor the spinning rotors feed back into the
// flight model.
void HelicopterController::Animate(float dt) {
    const float spin = rotorSpeed * rotorDegreesPerSecond * dt;
    if (mainRotor) mainRotor->Rotate({0.0f, spin, 0.0f}, true);
    if (tailRotor) tailRotor->Rotate({spin, 0.0f, 0.0f}, true);
    if (body) {
        // The exponential makes the easing independent of frame rate: two steps of 0.01 s close
        // the same share of the gap as one of 0.02 s, about 7.7 percent.
        const float k = 1.0f - std::exp(-4.0f * dt);
        // The airborne() ray comes last in the condition, so it is cast only with the engine on
        // and the rotors at full speed. Otherwise the body eases back to level.
        const bool lift = engineOn && rotorSpeed >= 1.0f && airborne();
        tiltPitch_ = engine::Mathf::Lerp(tiltPitch_, lift ? pitch() * maxTilt : 0.0f, k);
        tiltRoll_ = engine::Mathf::Lerp(tiltRoll_, lift ? -strafe() * maxTilt : 0.0f, k);
        body->localRotation = engine::Quaternion::Euler(tiltPitch_, 0.0f, tiltRoll_);
    }
}

void HelicopterController::Update() {
    const float dt = engine::Time::deltaTime;
    // engineOn is tested beside resting_ because it is a public field: setting it directly,
    // without StartEngine, still wakes the craft.
    if (dt <= 0.0f || (resting_ && !engineOn)) return;
    Fly(dt);
    Animate(dt);
}

void HelicopterController::LateUpdate() {
    engine::GameObject* camera = helicopterCamera.Get();
    if (!camera || !camera->activeInHierarchy()) return;
    engine::Transform& self = transform();
    // Only the yaw is taken, so the camera stays level: a craft facing +x has it 13 m towards -x
    // and 5 m up.
    const engine::Quaternion heading = engine::Quaternion::AngleAxis(self.eulerAngles().y, engine::Vector3::up());
    const engine::Vector3 wanted = self.position() + heading * kCameraOffset;
    engine::Transform& view = camera->transform();
    const float k = 1.0f - std::exp(-kCameraSharpness * engine::Time::deltaTime);
    // Beyond 40 m the camera jumps into place instead of easing, for instance after the craft has
    // been moved a long way at once.
    const bool far = engine::Vector3::Distance(view.position(), wanted) > 40.0f;
    view.set_position(far ? wanted : engine::Vector3::Lerp(view.position(), wanted, k));
    view.LookAt(self.position() + engine::Vector3::up() * 1.5f);
}

// The visible parts hang under Body, while the collider, camera and drop point belong to the root,
// so tilting the body leaves those three level.
HelicopterController* BuildHelicopter(engine::GameObject& root) {
    const engine::Color shell{0.10f, 0.12f, 0.16f, 1.0f}, trim{0.95f, 0.25f, 0.65f, 1.0f},
        glass{0.25f, 0.85f, 0.95f, 1.0f}, metal{0.45f, 0.45f, 0.5f, 1.0f};
    root.set_tag("Vehicle");
    auto* collider = root.AddComponent<engine::BoxCollider>();
    collider->set_size({2.4f, 2.4f, 5.0f});
    // The box spans 0.3 to 2.7 m in height and -2.2 to 2.8 m along z, so the skids and most of the
    // tail lie outside it.
    collider->set_center({0.0f, 1.5f, 0.3f});

    engine::GameObject* body = engine::GameObject::Create("Body", &root.transform());
    Part(*body, "Cabin", engine::Mesh::Box({2.2f, 2.0f, 4.0f}), {0.0f, 1.5f, 0.5f}, shell);
    Part(*body, "Canopy", engine::Mesh::Box({2.0f, 1.0f, 1.2f}), {0.0f, 1.9f, 2.3f}, glass);
    Part(*body, "Tail", engine::Mesh::Box({0.4f, 0.5f, 5.0f}), {0.0f, 2.0f, -3.8f}, trim);
    Part(*body, "Fin", engine::Mesh::Box({0.15f, 1.3f, 0.8f}), {0.0f, 2.6f, -6.1f}, trim);
    // A height of 0.06 is half the skid's thickness, which puts its underside at y = 0, the level
    // the flight code treats as the bottom of the craft.
    Part(*body, "SkidLeft", engine::Mesh::Box({0.12f, 0.12f, 4.2f}), {-1.1f, 0.06f, 0.4f}, metal);
    Part(*body, "SkidRight", engine::Mesh::Box({0.12f, 0.12f, 4.2f}), {1.1f, 0.06f, 0.4f}, metal);
    Part(*body, "Mast", engine::Mesh::Cylinder(0.12f, 0.5f), {0.0f, 2.75f, 0.4f}, metal);

    // An object of its own at the hub gives both blades a common pivot, and its place under Body
    // makes the rotor lean with the craft.
    engine::GameObject* rotor = engine::GameObject::Create("MainRotor", &body->transform());
    rotor->transform().localPosition = {0.0f, 3.05f, 0.4f};
    Part(*rotor, "BladeA", engine::Mesh::Box({9.0f, 0.05f, 0.35f}), {}, metal);
    Part(*rotor, "BladeB", engine::Mesh::Box({0.35f, 0.05f, 9.0f}), {}, metal);
    engine::GameObject* tailRotor = engine::GameObject::Create("TailRotor", &body->transform());
    tailRotor->transform().localPosition = {0.3f, 2.6f, -6.2f};
    Part(*tailRotor, "Blade", engine::Mesh::Box({0.05f, 1.6f, 0.2f}), {}, metal);

    engine::GameObject* camera = engine::GameObject::Create("HelicopterCamera", &root.transform());
    camera->set_tag("MainCamera");
    camera->transform().localPosition = kCameraOffset;
    camera->AddComponent<engine::Camera>();
    // LateUpdate ignores the camera until it is switched on.
    camera->SetActive(false);

    engine::GameObject* drop = engine::GameObject::Create("DropPoint", &root.transform());
    drop->transform().localPosition = {-3.5f, -1.0f, 0.0f};

    auto* controller = root.AddComponent<HelicopterController>();
    controller->body = engine::Ref<engine::Transform>(&body->transform());
    controller->mainRotor = engine::Ref<engine::Transform>(&rotor->transform());
    controller->tailRotor = engine::Ref<engine::Transform>(&tailRotor->transform());
    controller->helicopterCamera = engine::Ref<engine::GameObject>(camera);
    controller->dropPoint = engine::Ref<engine::GameObject>(drop);
    return controller;
}

void RegisterHelicopterPrefab() {
    engine::Prefabs::Register("Helicopter", [](engine::GameObject& root) { BuildHelicopter(root); });
}

// Only what is listed here can be reached by name; body, sinkSpeed and yawSpeed, for example,
// cannot. Reading altitude or airborne casts a ray.
void HelicopterController::Reflect(engine::TypeBuilder<HelicopterController>& t) {
    t.Base<engine::Behaviour>()
        .Field("helicopterCamera", &HelicopterController::helicopterCamera)
        .Field("dropPoint", &HelicopterController::dropPoint)
        .Field("mainRotor", &HelicopterController::mainRotor)
        .Field("tailRotor", &HelicopterController::tailRotor)
        .Field("engineOn", &HelicopterController::engineOn)
        .Field("rotorSpeed", &HelicopterController::rotorSpeed)
        .Field("climbSpeed", &HelicopterController::climbSpeed)
        .Field("forwardSpeed", &HelicopterController::forwardSpeed)
        .Field("maxAltitude", &HelicopterController::maxAltitude)
        .Field("velocity", &HelicopterController::velocity)
        .Operation("SetInput", &HelicopterController::SetInput)
        .Operation("TouchCollective", &HelicopterController::TouchCollective)
        .Operation("TouchPitch", &HelicopterController::TouchPitch)
        .Operation("TouchYaw", &HelicopterController::TouchYaw)
        .Operation("TouchStrafe", &HelicopterController::TouchStrafe)
        .Operation("StartEngine", &HelicopterController::StartEngine)
        .Operation("StopEngine", &HelicopterController::StopEngine)
        .Property("altitude", [](HelicopterController& c) { return c.altitude(); })
        .Property("airborne", [](HelicopterController& c) { return c.airborne(); });
}

}  // namespace platform::vehicles
