/*
 * Runs the physics-step logic that wheeled vehicles share. Each step gathers controls according to
 * the driver, checks whether the vehicle must be put back on its wheels, then passes the controls
 * to the derived class's Drive, for which the steering, engine, drag, downforce and jump helpers
 * are meant. Setup must have found both physics components first; without them, or while dormant,
 * a step does nothing. PlaceUpright is the common reset for outside callers and for both kinds of
 * recovery, so pose, steering, gears and safe place change together.
 */
#include "platform/vehicles/vehicle_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/geometry/ray.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"
#include "platform/vehicles/driver_input.h"

namespace platform::vehicles {

// Leave gets nothing but the index, so registryIndex_ belongs to the registry between these two
// calls.
VehicleController::VehicleController() { engine::ComponentRegistry<VehicleController>::Join(this, registryIndex_); }
VehicleController::~VehicleController() { engine::ComponentRegistry<VehicleController>::Leave(registryIndex_); }

namespace {

// The finite check comes first because std::clamp lets NaN through. Infinity also becomes 0, not
// the upper limit.
float Clean(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Below this a vehicle counts as stopped for changing between forward and reverse.
constexpr float kStoppedSpeed = 0.8f;
// How far up a righted vehicle is lifted off where it lay, so its wheels come down onto the ground.
constexpr float kRightingLift = 0.6f;

// Yaw is 0 along +z and 90 along +x, the same sense as the Euler yaw PlaceUpright builds from it.
float YawOf(const engine::Vector3& forward) { return std::atan2(forward.x, forward.z) / kDegToRad; }

std::string Where(const engine::Vector3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

}  // namespace

void VehicleController::Awake() { Setup(); }

// A model builder may set the handling after adding the controller to a live object (after its
// Awake), so Start takes the settings again before the first step.
void VehicleController::Start() { Setup(); }

// Runs from both Awake and Start, so it must stay repeatable: warned_ latches to keep the warning
// to one line, and the later run overwrites the gearbox settings and the safe place.
void VehicleController::Setup() {
    body_ = gameObject().GetComponent<engine::Rigidbody>();
    wheels_ = gameObject().GetComponent<engine::RaycastVehicle>();
    if ((!body_ || !wheels_) && !warned_)
        engine::Debug::LogWarning("Vehicle '" + gameObject().name() +
                                  "' needs a Rigidbody and a RaycastVehicle on its object; it will not drive");
    warned_ = warned_ || !body_ || !wheels_;
    float radius = 0.35f;
    // The first wheel stands for them all in the gearbox; 0.35 serves when there is none.
    if (wheels_ && wheels_->wheelCount() > 0) radius = wheels_->wheelSettings(0).radius;
    gearbox_.Configure(gearboxSettings, maxSpeed, radius, gameObject().name().c_str());
    if (body_) {
        // The starting pose is the first safe place, so a vehicle that falls before its wheels
        // have touched still has somewhere to return to.
        safePosition_ = transform().position();
        safeYaw_ = YawOf(transform().forward());
        hasSafePlace_ = true;
    }
}

// The values persist until the next call, so an AI driver that stops calling keeps its last pedals
// and steering. They are read only while the driver is Driver::AI.
void VehicleController::SetInput(float throttle, float steer, float brake, bool handbrake) {
    inThrottle_ = Clean(throttle, -1, 1);
    inSteer_ = Clean(steer, -1, 1);
    inBrake_ = Clean(brake, 0, 1);
    inHandbrake_ = handbrake;
}

// May be called repeatedly while dormant to update the pace; the body is switched to kinematic
// only on the first call. A pace that is not finite makes the whole call do nothing, waking
// included.
void VehicleController::SetDormant(bool dormant, float pace) {
    if (!body_ || !std::isfinite(pace)) return;
    if (dormant) {
        dormantSpeed_ = pace;
        if (!dormant_) body_->set_isKinematic(true);
        dormant_ = true;
        return;
    }
    if (!dormant_) return;
    dormant_ = false;
    body_->set_isKinematic(false);
    // Rolls on at the last pace given while dormant; the pace passed with the waking call is not
    // used. The body is made dynamic first so that the velocity acts on a simulated body.
    body_->set_velocity(transform().forward() * dormantSpeed_);
}

float VehicleController::speed() const {
    if (dormant_) return dormantSpeed_;
    if (!body_) return 0;
    // Only travel along the nose counts: a car sliding purely sideways at 10 m/s reads 0.
    return engine::Vector3::Dot(body_->velocity(), transform().forward());
}

// The up axis's y is the cosine of the tilt, so 0.25 means leaning more than about 75 degrees.
// Lying on a side gives about 0 and counts too.
bool VehicleController::IsUpsideDown() const { return transform().up().y < 0.25f; }

engine::Rigidbody* VehicleController::body() const { return body_.Get(); }
engine::RaycastVehicle* VehicleController::wheels() const { return wheels_.Get(); }

void VehicleController::PlaceUpright(const engine::Vector3& position, float yawDegrees) {
    if (!engine::IsFinite(position) || !std::isfinite(yawDegrees)) {
        engine::Debug::LogError("Vehicle '" + gameObject().name() + "': PlaceUpright needs a finite place and yaw");
        return;
    }
    const engine::Quaternion facing = engine::Quaternion::Euler(0, yawDegrees, 0);
    // With a Rigidbody the pose goes through the body, so physics and object agree. It is woken
    // because a sleeping body is not simulated and would hang where it was put.
    if (body_) {
        body_->set_position(position);
        body_->set_rotation(facing);
        body_->set_velocity(engine::Vector3::zero());
        body_->set_angularVelocity(engine::Vector3::zero());
        body_->WakeUp();
    } else {
        transform().set_position(position);
        transform().set_rotation(facing);
    }
    // Without this the old time would count towards another righting in the next steps.
    upsideDownFor_ = 0;
    steerAngle_ = 0;
    gearbox_.Reset();
    safePosition_ = position;
    safeYaw_ = yawDegrees;
    hasSafePlace_ = true;
    // Called last, so an override sees the new pose with steering and gears already reset.
    OnPlacedUpright();
}

DriveControls VehicleController::TakeControls() {
    DriveControls c;
    switch (driver) {
        case Driver::Player:
            // Both pedals together subtract: 1 forward and 0.25 back give 0.75. The player has no
            // separate foot brake here; braking comes from opposing throttle in EngineAndBrakes.
            c.throttle = Clean(DriverInput::accelFwd, 0, 1) - Clean(DriverInput::accelBack, 0, 1);
            c.steer = Clean(DriverInput::steerAmount, -1, 1);
            c.handbrake = DriverInput::brake;
            c.holdGears = DriverInput::shift;
            c.jump = DriverInput::jump;
            // Cleared on reading, so a second physics step in the same frame does not hop again.
            // Vehicles with another driver leave the press alone.
            DriverInput::jump = false;
            break;
        case Driver::AI:
            c.throttle = inThrottle_;
            c.steer = inSteer_;
            c.brake = inBrake_;
            c.handbrake = inHandbrake_;
            break;
        case Driver::None: c.handbrake = true; break;
    }
    // Honoured whoever drives, even with no driver.
    c.jump = c.jump || jumpRequested;
    jumpRequested = false;
    return c;
}

void VehicleController::FixedUpdate() {
    if (!body_ || !wheels_ || dormant_) return;
    const float dt = engine::Time::fixedDeltaTime;
    controls_ = TakeControls();
    // Latches on: once someone has driven it, leaving the seat does not turn it off.
    engineRunning_ = engineRunning_ || driver != Driver::None;
    // Throttle or a hop must wake a sleeping body, or the forces would have nothing moving to act
    // on. Steering alone does not wake it, so a parked vehicle can stay asleep.
    if (controls_.throttle != 0 || controls_.jump) body_->WakeUp();
    // Recovery goes before Drive, so the forces of this step apply to the vehicle as it was put
    // back.
    WatchForRecovery(dt);
    Drive(controls_, dt);
}

void VehicleController::WatchForRecovery(float dt) {
    const engine::Vector3 at = transform().position();
    if (at.y < kFallLimit) {
        const engine::Vector3 back = hasSafePlace_ ? safePosition_ : engine::Vector3(at.x, 1.0f, at.z);
        engine::Debug::Log("Vehicle '" + gameObject().name() + "' fell below the world at " + Where(at) +
                           "; put back on its wheels at " + Where(back));
        // The lift is added to the stored height: a safe place at y = 0.2 is returned to at 0.8,
        // and the vehicle drops onto its wheels.
        PlaceUpright(back + engine::Vector3(0, kRightingLift, 0),
                     hasSafePlace_ ? safeYaw_ : YawOf(transform().forward()));
        ++recoveries_;
        return;
    }
    const bool upsideDown = IsUpsideDown();
    // Demands contact on every wheel, so a car half over an edge or in the air does not replace
    // the last good place.
    if (!upsideDown && wheels_->wheelsInContact() == wheels_->wheelCount()) {
        safePosition_ = at;
        safeYaw_ = YawOf(transform().forward());
        hasSafePlace_ = true;
    }
    // The time must be unbroken: one step upright, or one in which the derived class declines
    // righting, starts it again from 0.
    if (!upsideDown || !RightWhenUpsideDown()) {
        upsideDownFor_ = 0;
        return;
    }
    upsideDownFor_ += dt;
    // The small tolerance absorbs float rounding, since 150 steps of 0.02 s may add up to slightly
    // under 3.
    if (upsideDownFor_ + 1e-4f < kUpsideDownSeconds) return;
    engine::Vector3 forward = transform().forward();
    forward.y = 0;
    if (forward.sqrMagnitude() < 1e-4f) forward = transform().up() * -1.0f;  // nose down: its roof points ahead
    engine::Debug::Log("Vehicle '" + gameObject().name() + "' lay upside down for 3 s at " + Where(at) +
                       "; put back on its wheels");
    PlaceUpright(GroundBelow(at) + engine::Vector3(0, kRightingLift, 0), YawOf(forward));
    ++recoveries_;
}

engine::Vector3 VehicleController::GroundBelow(const engine::Vector3& at) const {
    // What it lies on, not its own shell: a car on its roof has its origin at the top.
    const engine::Ray down(at + engine::Vector3(0, 3.0f, 0), engine::Vector3::down());
    // The ray starts 3 m above the origin and runs 8 m, so it reaches 5 m below. It uses the
    // wheels' own ground layers and takes the first hit not on this body, which relies on hits
    // coming nearest first. Only the height is taken from the hit; with none, the place is
    // returned unchanged.
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(down, 8.0f, wheels_->groundLayers, engine::QueryTriggerInteraction::Ignore))
        if (hit.rigidbody != body_.Get()) return {at.x, hit.point.y, at.z};
    return at;
}

float VehicleController::SteerTowards(float steer, float dt) {
    const float v = std::fabs(speed());
    // The floor of 1 keeps a zero or negative steerFadeSpeed from dividing by zero.
    const float share = std::clamp(v / std::max(steerFadeSpeed, 1.0f), 0.0f, 1.0f);
    // With the defaults, 20 m/s is half of steerFadeSpeed, so the lock is 34 - 27 * 0.5 = 20.5
    // degrees.
    const float lock = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * share;
    const float target = steer * lock;
    // Turning in is gradual; letting go brings the wheel back twice as fast.
    const bool easingBack = std::fabs(target) < std::fabs(steerAngle_) || target * steerAngle_ < 0;
    // By default 34 * 3 = 102 degrees per second: a 0.02 s step turns at most 2.04 degrees inwards
    // and 4.08 back. The clamp below lands exactly on the target instead of overshooting.
    const float rate = maxSteerAngle * steerSpeed * (easingBack ? 2.0f : 1.0f) * dt;
    steerAngle_ += std::clamp(target - steerAngle_, -rate, rate);
    return steerAngle_ * kDegToRad;
}

float VehicleController::EngineAndBrakes(const DriveControls& c, float forwardSpeed, float dt, float& brakeShare) {
    brakeShare = c.brake;
    float pedal = 0;
    // Starts from the gear now engaged, so coasting without throttle keeps its direction. Take
    // throttle -0.6 at 10 m/s forward: brakeShare becomes 0.6 and the pedal stays 0. Once speed is
    // down to 0.8 m/s, the same throttle selects reverse with pedal 0.6.
    bool reverse = gearbox_.gear() == 0;
    if (c.throttle > 0) {
        if (reverse && forwardSpeed < -kStoppedSpeed) {
            brakeShare = std::max(brakeShare, c.throttle);  // rolling back: the pedal brakes first
        } else {
            reverse = false;
            pedal = c.throttle;
        }
    } else if (c.throttle < 0) {
        if (!reverse && forwardSpeed > kStoppedSpeed) {
            brakeShare = std::max(brakeShare, -c.throttle);
        } else {
            reverse = true;
            pedal = -c.throttle;
        }
    }
    // Runs after the throttle logic so that, without a driver, neither leftover throttle nor an
    // engaged reverse gear survives.
    if (driver == Driver::None) {
        pedal = 0;
        reverse = false;
    }
    // The gearbox is given speed in the engaged direction, so backing up at 3 m/s is passed as +3;
    // the sign returns with the result. The limiter cuts the push only afterwards, so the gearbox
    // still updates at top speed.
    float push = gearbox_.Update(reverse ? -forwardSpeed : forwardSpeed, pedal, reverse, c.holdGears, dt);
    // The limiter: no push past the top speed either way.
    if ((!reverse && forwardSpeed > maxSpeed) || (reverse && -forwardSpeed > maxReverseSpeed)) push = 0;
    // Light pedal up to 0.05 does not count as braking, and the hand brake is not part of this
    // flag.
    braking_ = brakeShare > 0.05f;
    throttleShare_ = pedal;
    return reverse ? -push : push;
}

void VehicleController::ApplyDownforce(float forwardSpeed) {
    // Nothing to add standing still, and a push of nothing would still wake a parked car every step.
    if (downforce <= 0 || std::fabs(forwardSpeed) < 1.0f || wheels_->wheelsInContact() == 0) return;
    // Pushes along the car's own down axis, so on a banked road it presses into the surface. At 30
    // m/s the default gives 0.003 * 900 = 2.7 m/s^2, whatever the mass.
    body_->AddForce(transform().up() * (-downforce * forwardSpeed * forwardSpeed), engine::ForceMode::Acceleration);
}

void VehicleController::ApplyTravelDrag(float forwardSpeed, float air, float rolling) {
    const float along = std::fabs(forwardSpeed);
    // Near standstill the constant rolling term would push the vehicle past zero and back again,
    // so it stops here.
    if (along <= 0.05f || wheels_->wheelsInContact() == 0) return;
    // With air 0.001 and rolling 0.1, 20 m/s slows by 0.4 + 0.1 = 0.5 m/s^2.
    const float slow = air * along * along + rolling;
    body_->AddForce(transform().forward() * (forwardSpeed > 0 ? -slow : slow), engine::ForceMode::Acceleration);
}

void VehicleController::ApplyJump(bool wanted) {
    // A hop asked for in the air is lost, not saved for landing, because TakeControls has already
    // cleared the request.
    if (!wanted || wheels_->wheelsInContact() == 0) return;
    // Adds to the present vertical speed along world up, independent of mass and of how the
    // vehicle leans.
    body_->AddForce(engine::Vector3(0, jumpSpeed, 0), engine::ForceMode::VelocityChange);
}

// Live state is registered with getters alone, while tuning values, the driver and jumpRequested
// are plain fields.
void VehicleController::Reflect(engine::TypeBuilder<VehicleController>& t) {
    t.Base<engine::Behaviour>()
        .Field("driver", &VehicleController::driver)
        .Field("maxSpeed", &VehicleController::maxSpeed)
        .Field("maxReverseSpeed", &VehicleController::maxReverseSpeed)
        .Field("brakeForce", &VehicleController::brakeForce)
        .Field("handbrakeForce", &VehicleController::handbrakeForce)
        .Field("grip", &VehicleController::grip)
        .Field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .Field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle)
        .Field("steerSpeed", &VehicleController::steerSpeed)
        .Field("steerFadeSpeed", &VehicleController::steerFadeSpeed)
        .Field("downforce", &VehicleController::downforce)
        .Field("jumpSpeed", &VehicleController::jumpSpeed)
        .Field("jumpRequested", &VehicleController::jumpRequested)
        .Property("speed", [](VehicleController& v) { return v.speed(); })
        .Property("engineRpm", [](VehicleController& v) { return v.engineRpm(); })
        .Property("currentGear", [](VehicleController& v) { return v.currentGear(); })
        .Property("isUpsideDown", [](VehicleController& v) { return v.IsUpsideDown(); })
        .Property("braking", [](VehicleController& v) { return v.braking(); })
        .Property("reversing", [](VehicleController& v) { return v.reversing(); })
        .Property("recoveries", [](VehicleController& v) { return v.recoveries(); })
        .Property("engineRunning", [](VehicleController& v) { return v.engineRunning(); })
        .Property("body", [](VehicleController& v) { return v.body(); })
        .Property("steerAngle", [](VehicleController& v) { return v.steerAngle(); })
        .Operation("SetInput", &VehicleController::SetInput)
        .Operation("IsUpsideDown", &VehicleController::IsUpsideDown)
        .Operation("PlaceUpright", &VehicleController::PlaceUpright);
}

}  // namespace platform::vehicles
