#pragma once
// GameControl: the one input hub the vehicle package reads while the player drives, and the camera
// hand-over between the third-person rig and the vehicle camera. Its statics are the very
// variables of platform::vehicles::DriverInput (references to them), so whatever writes
// GameControl.accelFwd is what the car's controller reads on its next physics step. The on-screen
// controls are bound to the Vehicle* setters; GetInVehicle and GetOutVehicle to the vehicle-entry
// component's enter and exit events.
//
// Invariants:
// - `driving` flips on getting in and out only when no flip happened in the last second
//   (`drivingTimer`); the camera hand-over happens every time.
// - Getting out hands the view back after 1 s (game time) and slides the rig from the vehicle
//   camera to its own place over 0.5 s. Two get-outs within the second run two returns, both to
//   the end; getting back in before a return has run cancels it, so the view stays in the car.
// - `vehicleCamera` is taken from the traffic controller on the first update that finds one.
// - A new hub (a new scene) puts the driver input back to rest.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "game/vehicles/driving/control_mode.h"
#include "platform/vehicles/driver_input.h"
#include "platform/vehicles/vehicle_camera.h"

namespace game {

class GameControl : public engine::Behaviour {
public:
    static constexpr float kDrivingLockout = 1.0f;     // seconds between two flips of `driving`
    static constexpr float kCameraReturnDelay = 1.0f;  // seconds before the view goes back
    static constexpr float kSmoothSwitchTime = 0.5f;

    using DriverInput = platform::vehicles::DriverInput;
    static inline engine::Ref<GameControl> manager;
    static inline float& accelFwd = DriverInput::accelFwd;
    static inline float& accelBack = DriverInput::accelBack;
    static inline float& steerAmount = DriverInput::steerAmount;
    static inline bool& shift = DriverInput::shift;
    static inline bool& brake = DriverInput::brake;
    static inline bool& driving = DriverInput::driving;
    static inline bool& jump = DriverInput::jump;

    engine::Ref<engine::GameObject> lensFlare;
    engine::Ref<engine::GameObject> reverselensFlare;
    ControlMode controlMode = ControlMode::simple;
    engine::Ref<engine::GameObject> getInVehicle;
    engine::Ref<engine::GameObject> playerTPSCamera;
    engine::Ref<engine::GameObject> cameraVehicle;
    engine::Ref<engine::GameObject> player;
    engine::Ref<platform::vehicles::VehicleCamera> vehicleCamera;
    float drivingTimer = 0.0f;

    void Awake() override;
    void Update() override;

    void VehicleAccelForward(float amount);
    void VehicleAccelBack(float amount);
    void VehicleSteer(float amount);
    void VehicleHandBrake(bool HBrakeing);
    void VehicleShift(bool Shifting);
    void Jumping();
    void GetInVehicle();
    void GetOutVehicle();
    void CameraSwitch();

    // Camera returns still waiting or sliding.
    int pendingCameraReturns() const { return pendingReturns_; }

    static void Reflect(engine::TypeBuilder<GameControl>& t);

private:
    struct PendingReturn;
    engine::Routine CameraReturn(unsigned handOver);
    engine::Routine SmoothSwitch(engine::Vector3 from, engine::Vector3 to);
    void SetVehicleCameraEnabled(bool on);
    void SetPlayerCameraActive(bool on);

    bool tookCamera_ = false;
    unsigned handOver_ = 0;  // counts get-ins: a return started before the latest one stands down
    int pendingReturns_ = 0;
};

}  // namespace game
