/*
 * Runs the inherited flight operations in a fixed order from the engine's physics, frame and
 * interface callbacks.
 */
#include "game/vehicles/jetpack/drone_movement.h"

namespace game {

void DroneMovement::FixedUpdate() {
    GetVelocity();
    ClampingSpeedValues();
    SettingControllerToInputSettings();
    // The controls are processed before this exit, so they stay current while the override skips
    // the thrusts.
    if (FlightRecorderOverride) return;
    MovementUpDown();
    MovementLeftRight();
    Rotation();
    MovementForward();
    BasicDroneHoverAndRotation();
}

void DroneMovement::Update() {
    RotationUpdateLoop_TrickRotation();
    Animations();
    DroneSound();
    CameraCorrectPickAndTranslatingInputToWSAD();
}

void DroneMovement::OnGUI() { DrawTouchButtons(); }

void DroneMovement::Reflect(engine::TypeBuilder<DroneMovement>& t) { t.Base<DroneMovementScript>(); }

}  // namespace game
