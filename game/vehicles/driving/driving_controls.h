#pragma once
// DrivingControls: the player's keys, pad and on-screen buttons for the car or bike she drives,
// written into GameControl every frame she sits in one (the pedals, the wheel, the hand brake,
// the gear hold, the hop) and the one-shot actions: EnterVehicle at a door gets her in, and in the
// car ExitVehicle gets her out, CameraView switches the view; the mouse turns the chase camera a
// little. The arrow keys drive too, beside the bindings. The on-screen pedals and wheel are
// TouchButtons holding the virtual buttons named below. When she gets out, the pedals and wheel go
// back to rest (the lock-out of GameControl.driving is left to GameControl). Nothing is read while
// the play has no input.

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "game/vehicles/driving/game_control.h"
#include "platform/vehicles/vehicle_entry.h"

namespace game {

class DrivingControls : public engine::Behaviour {
public:
    // The virtual buttons of the on-screen pedals and wheel.
    static constexpr const char* kTouchAccelerate = "VehicleAccelerate";
    static constexpr const char* kTouchBrake = "VehicleBrake";
    static constexpr const char* kTouchLeft = "VehicleSteerLeft";
    static constexpr const char* kTouchRight = "VehicleSteerRight";
    static constexpr const char* kTouchHandBrake = "VehicleHandBrake";

    engine::Ref<platform::vehicles::VehicleEntry> entry;
    engine::Ref<GameControl> control;
    float mouseOrbitSpeed = 0.15f;  // degrees of chase-camera turn per unit of mouse movement

    void Update() override;

    static void Reflect(engine::TypeBuilder<DrivingControls>& t);

private:
    void Drive(GameControl& hub);
    void Rest(GameControl& hub);
    bool wasDriving_ = false;
};

}  // namespace game
