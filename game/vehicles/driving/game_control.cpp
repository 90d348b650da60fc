/*
 * Feeds the driver's controls into the shared driver input and moves the view between the on-foot
 * rig and the car's camera. The setters write through references, so a value is there for the
 * input's readers as soon as it is set. Getting in swaps the cameras at once; getting out starts
 * CameraReturn, which waits, checks that no get-in came after it, swaps back and starts
 * SmoothSwitch. Update runs down the lockout that both methods test before they flip the driving
 * flag.
 */
#include "game/vehicles/driving/game_control.h"

#include <cmath>

#include "engine/audio/listener_point.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "platform/vehicles/traffic_controller.h"

namespace game {
namespace {

// NaN and both infinities become 0, a control at rest, so they never reach the shared input
// through the setters. Finite values pass unclamped: 1.5 stays 1.5.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

// Counts a camera return for as long as its routine lives, however it ends.
struct GameControl::PendingReturn {
    explicit PendingReturn(int& count) : count_(count) { ++count_; }
    ~PendingReturn() { --count_; }
    // A copy would subtract twice for one addition, leaving the count too low.
    PendingReturn(const PendingReturn&) = delete;
    PendingReturn& operator=(const PendingReturn&) = delete;
    int& count_;
};

void GameControl::Awake() {
    // The latest hub to wake replaces the one before it.
    manager = engine::Ref<GameControl>(this);
    // A new scene starts on foot: a restart from the driver's seat must not leave the pedals held
    // or the driving flag on.
    DriverInput::Reset();
}

void GameControl::Update() {
    if (!tookCamera_ || !vehicleCamera) {
        tookCamera_ = true;
        // A camera that is already assigned is kept; while there is none, the lookup is repeated
        // every frame.
        if (!vehicleCamera)
            if (platform::vehicles::TrafficController* traffic = platform::vehicles::TrafficController::Instance.Get())
                vehicleCamera = traffic->vehicleCamera;
    }
    // The clamp ends on exactly 0, which the == 0.0f tests in GetInVehicle and GetOutVehicle
    // depend on.
    drivingTimer = engine::Mathf::Max(0.0f, drivingTimer - engine::Time::deltaTime);
}

void GameControl::VehicleAccelForward(float amount) { accelFwd = Finite(amount); }
void GameControl::VehicleAccelBack(float amount) { accelBack = Finite(amount); }
void GameControl::VehicleSteer(float amount) { steerAmount = Finite(amount); }
void GameControl::VehicleHandBrake(bool HBrakeing) { brake = HBrakeing; }
void GameControl::VehicleShift(bool Shifting) { shift = Shifting; }
void GameControl::Jumping() { jump = true; }

void GameControl::SetVehicleCameraEnabled(bool on) {
    engine::GameObject* view = cameraVehicle.Get();
    if (!view) return;
    if (auto* camera = view->GetComponent<engine::Camera>()) camera->set_enabled(on);
    // The ear goes with the lens: left on, a car's camera parked down the street would be the one
    // she hears the city from whenever it comes first in the scene.
    if (auto* ear = view->GetComponent<engine::ListenerPoint>()) ear->set_enabled(on);
}

void GameControl::SetPlayerCameraActive(bool on) {
    engine::GameObject* rig = playerTPSCamera.Get();
    if (!rig || rig->transform().childCount() == 0) return;
    // Only the child at index 0 is switched, not the rig itself, so the order of the rig's
    // children matters.
    rig->transform().GetChild(0)->gameObject().SetActive(on);
}

void GameControl::GetInVehicle() {
    // Outdates every return still waiting: one started at count 3 finds 4 after its delay and
    // leaves the cameras alone.
    ++handOver_;
    SetPlayerCameraActive(false);
    SetVehicleCameraEnabled(true);
    if (drivingTimer == 0.0f) {
        driving = true;
        drivingTimer = kDrivingLockout;
    }
}

void GameControl::GetOutVehicle() {
    // The count is passed by value, so the routine keeps the number that held at this get-out.
    StartCoroutine(CameraReturn(handOver_));
    if (drivingTimer == 0.0f) {
        driving = false;
        drivingTimer = kDrivingLockout;
    }
}

void GameControl::CameraSwitch() {
    platform::vehicles::VehicleCamera* camera = vehicleCamera.Get();
    if (!camera) return;
    camera->switchIndex += 1;
    // The index may equal the number of views: with two switchViews it runs 0, 1, 2 and then back
    // to 0.
    if (camera->switchIndex > static_cast<int>(camera->switchViews.size())) camera->switchIndex = 0;
}

engine::Routine GameControl::CameraReturn(unsigned handOver) {
    PendingReturn pending(pendingReturns_);
    co_await engine::WaitForSeconds{kCameraReturnDelay};
    // She got back in meanwhile: the view belongs to the car again.
    if (handOver != handOver_) co_return;
    SetVehicleCameraEnabled(false);
    engine::GameObject* view = cameraVehicle.Get();
    engine::GameObject* rig = playerTPSCamera.Get();
    // Both positions are read before the slide moves the rig, so the target is the place the rig
    // had at this moment.
    if (view && rig) StartCoroutine(SmoothSwitch(view->transform().position(), rig->transform().position()));
    SetPlayerCameraActive(true);
}

engine::Routine GameControl::SmoothSwitch(engine::Vector3 from, engine::Vector3 to) {
    PendingReturn pending(pendingReturns_);
    float elapsed = 0.0f;
    while (elapsed < kSmoothSwitchTime) {
        elapsed += engine::Time::deltaTime;
        // The rig is looked up again on each pass because it may go away between frames. At 0.25 s
        // the fraction is 0.25 / 0.5, halfway.
        if (engine::GameObject* rig = playerTPSCamera.Get())
            rig->transform().set_position(engine::Vector3::Lerp(from, to, elapsed / kSmoothSwitchTime));
        // Leaves without waiting one more frame once the time is used up.
        if (elapsed >= kSmoothSwitchTime) break;
        co_await engine::NextFrame{};
    }
    // The last step usually overshoots the duration, so the rig is set exactly on its target here.
    if (engine::GameObject* rig = playerTPSCamera.Get()) rig->transform().set_position(to);
}

void GameControl::Reflect(engine::TypeBuilder<GameControl>& t) {
    t.Base<engine::Behaviour>()
        .Static("manager", [] { return manager.Get(); })
        .Static("accelFwd", [] { return accelFwd; })
        .Static("accelBack", [] { return accelBack; })
        .Static("steerAmount", [] { return steerAmount; })
        .Static("shift", [] { return shift; })
        .Static("brake", [] { return brake; })
        .Static("driving", [] { return driving; })
        .Static("jump", [] { return jump; })
        .Field("lensFlare", &GameControl::lensFlare)
        .Field("reverselensFlare", &GameControl::reverselensFlare)
        .Property("controlMode", [](GameControl& c) { return static_cast<int>(c.controlMode); })
        .Field("getInVehicle", &GameControl::getInVehicle)
        .Field("playerTPSCamera", &GameControl::playerTPSCamera)
        .Field("cameraVehicle", &GameControl::cameraVehicle)
        .Field("player", &GameControl::player)
        .Field("vehicleCamera", &GameControl::vehicleCamera)
        .Field("drivingTimer", &GameControl::drivingTimer)
        .Operation("VehicleAccelForward", &GameControl::VehicleAccelForward)
        .Operation("VehicleAccelBack", &GameControl::VehicleAccelBack)
        .Operation("VehicleSteer", &GameControl::VehicleSteer)
        .Operation("VehicleHandBrake", &GameControl::VehicleHandBrake)
        .Operation("VehicleShift", &GameControl::VehicleShift)
        .Operation("Jumping", &GameControl::Jumping)
        .Operation("GetInVehicle", &GameControl::GetInVehicle)
        .Operation("GetOutVehicle", &GameControl::GetOutVehicle)
        .Operation("CameraSwitch", &GameControl::CameraSwitch)
        .Property("pendingCameraReturns", [](GameControl& c) { return c.pendingCameraReturns(); });
}

}  // namespace game
