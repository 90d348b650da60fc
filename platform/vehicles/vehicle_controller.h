#pragma once
// VehicleController: what a car and a bike share, and what drivers (the player, AI drivers,
// pursuit code) and the entry component talk to. Every physics step it takes this step's
// controls (the DriverInput statics when the player drives, else what SetInput last gave),
// watches for a vehicle that fell below the world or lies on its roof, and hands the controls to
// the car or bike to drive its RaycastVehicle (on the same object, with the Rigidbody).
//
// Gears: 0 is reverse, 1.. the forward gears. Throttle below 0 brakes while the vehicle rolls
// forward and reverses once it has (nearly) stopped; throttle above 0 brakes a reversing vehicle
// the same way. Driver::None keeps the hand brake on and the engine idling.
//
// Invariants:
// - A vehicle below y = kFallLimit, or upside down (or on its side) for kUpsideDownSeconds, is put
//   back on its wheels with one log line: where it last stood on its wheels when it fell through
//   the world, where it lies otherwise. Bikes lie on their side when left, so a riderless bike is
//   only righted when it fell through the world.
// - Inputs that are not finite are taken as 0; every input is clamped to its range.
// - DriverInput::jump and jumpRequested are consumed by the step that reads them.

#include <cstddef>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/core/component_registry.h"
#include "platform/vehicles/gearbox.h"

namespace engine {
class RaycastVehicle;
class Rigidbody;
}  // namespace engine

namespace platform::vehicles {

enum class Driver { None, Player, AI };

// One step's controls, after clamping.
struct DriveControls {
    float throttle = 0;  // -1..1
    float steer = 0;     // -1..1, positive right
    float brake = 0;     // 0..1 foot brake
    bool handbrake = false;
    bool holdGears = false;
    bool jump = false;
};

class VehicleController : public engine::Behaviour {
public:
    // Every live vehicle joins ComponentRegistry<VehicleController>: looking for a car near her
    // walks the cars, not the city.
    VehicleController();
    ~VehicleController() override;

    static constexpr float kFallLimit = -20.0f;
    static constexpr float kUpsideDownSeconds = 3.0f;

    Driver driver = Driver::None;
    float maxSpeed = 30.0f;        // m/s forward; the limiter cuts the engine above it
    float maxReverseSpeed = 8.0f;  // m/s backwards
    GearboxSettings gearboxSettings;
    float brakeForce = 6000.0f;      // newtons per braked wheel at full pedal
    float handbrakeForce = 9000.0f;  // newtons per rear wheel
    float grip = 2.2f;               // the tyres' friction slip
    // Steering lock in degrees at rest and from steerFadeSpeed on, and how fast the wheel turns:
    // full lock is reached in 1 / steerSpeed seconds, and the wheel comes back twice as fast.
    float maxSteerAngle = 34.0f;
    float highSpeedSteerAngle = 7.0f;
    float steerSpeed = 3.0f;
    float steerFadeSpeed = 40.0f;  // m/s at which the lock has narrowed to highSpeedSteerAngle
    float downforce = 0.003f;      // extra pull towards the ground, m/s^2 per (m/s)^2 of speed
    float jumpSpeed = 5.0f;        // m/s upwards a hop gives
    bool jumpRequested = false;    // a hop for drivers other than the player; consumed

    void SetInput(float throttle, float steer, float brake, bool handbrake);
    float speed() const;  // m/s along the forward axis, signed
    // Far, unseen traffic (see dormant_traffic.h): dormant, the body is kinematic and its driver
    // moves it; the controller leaves it alone and speed() answers SPEED, the pace it is moved at.
    // Waking makes the body dynamic again, rolling forward at that pace.
    void SetDormant(bool dormant, float speed = 0);
    bool dormant() const { return dormant_; }
    float engineRpm() const { return gearbox_.rpm(); }
    int currentGear() const { return gearbox_.gear(); }
    bool IsUpsideDown() const;
    // Puts it back on its wheels at POSITION facing YAW degrees, velocities zeroed.
    void PlaceUpright(const engine::Vector3& position, float yawDegrees);
    engine::Rigidbody* body() const;
    engine::RaycastVehicle* wheels() const;

    // What the last step did, for lights and sound.
    const DriveControls& controls() const { return controls_; }
    bool braking() const { return braking_; }
    bool reversing() const { return gearbox_.gear() == 0 && controls_.throttle < 0; }
    float throttleShare() const { return throttleShare_; }
    const Gearbox& gearbox() const { return gearbox_; }
    float steerAngle() const { return steerAngle_; }  // degrees the front wheels point now
    int recoveries() const { return recoveries_; }
    // Whether anyone has driven it since it was built: a car parked by the street has its engine
    // off; one its driver has left idles.
    bool engineRunning() const { return engineRunning_; }
    float upsideDownSeconds() const { return upsideDownFor_; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<VehicleController>& t);

protected:
    // The car or bike puts this step's controls to its wheels.
    virtual void Drive(const DriveControls& controls, float dt) = 0;
    // Whether lying as it does now, with its current driver, it must be righted in time.
    virtual bool RightWhenUpsideDown() const { return true; }
    // After PlaceUpright, the model forgets its steering and the like.
    virtual void OnPlacedUpright() {}

    // Shared helpers for Drive.
    // Steering towards STEER of the lock allowed at this speed, eased; answers radians.
    float SteerTowards(float steer, float dt);
    // The forward push of the gearbox and the brake share of this step for the given controls:
    // sets braking_ and throttleShare_.
    float EngineAndBrakes(const DriveControls& c, float forwardSpeed, float dt, float& brakeShare);
    void ApplyDownforce(float forwardSpeed);
    // Air drag (AIR x speed squared) and rolling drag (ROLLING) against the travel, on the ground.
    void ApplyTravelDrag(float forwardSpeed, float air, float rolling);
    void ApplyJump(bool wanted);

    Gearbox gearbox_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::RaycastVehicle> wheels_;
    float steerAngle_ = 0;  // degrees

private:
    friend class engine::ComponentRegistry<VehicleController>;
    std::size_t registryIndex_ = 0;

    void Setup();
    engine::Vector3 GroundBelow(const engine::Vector3& at) const;
    DriveControls TakeControls();
    void WatchForRecovery(float dt);

    float inThrottle_ = 0, inSteer_ = 0, inBrake_ = 0;
    bool inHandbrake_ = false;
    DriveControls controls_;
    bool braking_ = false;
    float throttleShare_ = 0;
    float upsideDownFor_ = 0;
    bool hasSafePlace_ = false;
    engine::Vector3 safePosition_;
    float safeYaw_ = 0;
    int recoveries_ = 0;
    bool warned_ = false;
    bool engineRunning_ = false;
    bool dormant_ = false;
    float dormantSpeed_ = 0;
};

}  // namespace platform::vehicles
