/*
 * Keeps a list of wheels, each with its settings, controls and last known state, and signs the
 * vehicle up with the current physics world while it is enabled. Callers name a wheel by its
 * index; an index out of range makes a setter do nothing and a getter answer a default. Adding or
 * clearing wheels bumps `revision_`, while controls and friction are plain writes into the list.
 */
#include "engine/physics/raycast_vehicle.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

bool Finite(const WheelSettings& s) {
    return IsFinite(s.connection) && std::isfinite(s.radius) && std::isfinite(s.suspensionRestLength) &&
           std::isfinite(s.maxSuspensionTravel) && std::isfinite(s.suspensionStiffness) &&
           std::isfinite(s.suspensionCompression) && std::isfinite(s.suspensionRelaxation) &&
           std::isfinite(s.frictionSlip) && std::isfinite(s.rollInfluence);
}

// Returned by reference for a bad index, so they must outlive the call. They hold the struct
// defaults, not zeros: a wheel that does not exist reads as having a radius of 0.35.
const WheelSettings kNoSettings{};
const WheelState kNoState{};

}  // namespace

RaycastVehicle::~RaycastVehicle() {
    // `world_` is weak, so if the world went first, lock() gives null and there is nothing to
    // leave.
    if (auto world = world_.lock()) world->Remove(*this);
}

int RaycastVehicle::AddWheel(const WheelSettings& s) {
    // Zero is refused for radius and stiffness only; the other settings may be 0.
    if (!Finite(s) || !(s.radius > 0) || !(s.suspensionRestLength >= 0) || !(s.maxSuspensionTravel >= 0) ||
        !(s.suspensionStiffness > 0) || !(s.suspensionCompression >= 0) || !(s.suspensionRelaxation >= 0) ||
        !(s.frictionSlip >= 0) || !(s.rollInfluence >= 0)) {
        Debug::LogError("RaycastVehicle on '" + gameObject().name() +
                        "': a wheel needs a positive radius and stiffness and no negative setting; wheel refused");
        return -1;
    }
    Wheel w;
    w.settings = s;
    w.state.rotation = transform().rotation();
    // Gives the wheel a sensible pose before any step has run, hanging at rest length. A
    // connection at (0.8, 0.2, 1.3) with a rest length of 0.3 puts the centre at (0.8, -0.1, 1.3)
    // in the body's frame, then in the world.
    w.state.position = transform().TransformPoint(s.connection - Vector3(0, s.suspensionRestLength, 0));
    w.state.suspensionLength = s.suspensionRestLength;
    wheels_.push_back(w);
    ++revision_;
    // Wheels are only appended or all cleared, so an index keeps its wheel until ClearWheels.
    return static_cast<int>(wheels_.size()) - 1;
}

void RaycastVehicle::ClearWheels() {
    wheels_.clear();
    ++revision_;
}

bool RaycastVehicle::ValidWheel(int wheel) const { return wheel >= 0 && wheel < wheelCount(); }

const WheelSettings& RaycastVehicle::wheelSettings(int wheel) const {
    return ValidWheel(wheel) ? wheels_[static_cast<std::size_t>(wheel)].settings : kNoSettings;
}
const WheelState& RaycastVehicle::wheelState(int wheel) const {
    return ValidWheel(wheel) ? wheels_[static_cast<std::size_t>(wheel)].state : kNoState;
}

void RaycastVehicle::SetEngineForce(int wheel, float newtons) {
    if (ValidWheel(wheel) && std::isfinite(newtons)) wheels_[static_cast<std::size_t>(wheel)].engineForce = newtons;
}
void RaycastVehicle::SetBrake(int wheel, float newtons) {
    if (ValidWheel(wheel) && std::isfinite(newtons))
        wheels_[static_cast<std::size_t>(wheel)].brake = std::fabs(newtons);
}
void RaycastVehicle::SetSteering(int wheel, float radians) {
    if (ValidWheel(wheel) && std::isfinite(radians)) wheels_[static_cast<std::size_t>(wheel)].steering = radians;
}
void RaycastVehicle::SetFrictionSlip(int wheel, float value) {
    if (ValidWheel(wheel) && std::isfinite(value) && value >= 0)
        wheels_[static_cast<std::size_t>(wheel)].settings.frictionSlip = value;
}
void RaycastVehicle::SetRollInfluence(int wheel, float value) {
    if (ValidWheel(wheel) && std::isfinite(value) && value >= 0)
        wheels_[static_cast<std::size_t>(wheel)].settings.rollInfluence = value;
}
float RaycastVehicle::engineForce(int wheel) const {
    return ValidWheel(wheel) ? wheels_[static_cast<std::size_t>(wheel)].engineForce : 0.0f;
}
float RaycastVehicle::brake(int wheel) const {
    return ValidWheel(wheel) ? wheels_[static_cast<std::size_t>(wheel)].brake : 0.0f;
}
float RaycastVehicle::steering(int wheel) const {
    return ValidWheel(wheel) ? wheels_[static_cast<std::size_t>(wheel)].steering : 0.0f;
}

int RaycastVehicle::wheelsInContact() const {
    int n = 0;
    for (const Wheel& w : wheels_) n += w.state.inContact ? 1 : 0;
    return n;
}

void RaycastVehicle::OnEnable() {
    if (auto world = PhysicsWorld::Current()) world->Add(*this);
}

void RaycastVehicle::OnDisable() {
    // Leaves the world recorded in `world_`, not Current(), which may be another one by now.
    if (auto world = world_.lock()) world->Remove(*this);
    // Otherwise wheelsInContact would go on counting contacts from the last step before disabling.
    for (Wheel& w : wheels_) w.state.inContact = false;
}

void RaycastVehicle::Reflect(TypeBuilder<RaycastVehicle>& t) {
    t.Base<Behaviour>()
        .Property("wheelCount", [](RaycastVehicle& v) { return v.wheelCount(); })
        .Property("wheelsInContact", [](RaycastVehicle& v) { return v.wheelsInContact(); })
        .Property("isBuilt", [](RaycastVehicle& v) { return v.isBuilt(); });
}

}  // namespace engine
