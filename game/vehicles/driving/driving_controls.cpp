/*
 * Gathers bindings, stick, arrow keys and on-screen buttons into one set of car inputs each frame.
 * Update decides by whether the player is in a vehicle: Drive writes the inputs to GameControl,
 * Rest zeroes them once on the way out, and on foot only the enter action is looked at.
 */
#include "game/vehicles/driving/driving_controls.h"

#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/math/mathf.h"
#include "game/controls/binding_reader.h"
#include "game/vehicles/driving/vehicle_input.h"
#include "platform/character/virtual_input.h"

namespace game {
namespace {

using platform::character::VirtualInput;

float Held(engine::KeyCode key) { return engine::Input::GetKey(key) ? 1.0f : 0.0f; }
float Touch(const char* name) { return VirtualInput::GetButton(name) ? 1.0f : 0.0f; }

}  // namespace

// GameControl keeps the last values written, so without this a pedal held while getting out would
// stay pressed. The jump flag is static, shared by every GameControl.
void DrivingControls::Rest(GameControl& hub) {
    hub.VehicleAccelForward(0);
    hub.VehicleAccelBack(0);
    hub.VehicleSteer(0);
    hub.VehicleHandBrake(false);
    hub.VehicleShift(false);
    GameControl::jump = false;
}

void DrivingControls::Drive(GameControl& hub) {
    using namespace driving;
    const bool open = VehicleInputOpen();
    // Used as a factor: 0 takes the arrow keys, which are read straight from Input, out of the
    // sums below while input is closed.
    const float arrows = open ? 1.0f : 0.0f;
    // The strongest device wins rather than the sum, so holding two at once does not push past a
    // full pedal.
    const float forward = engine::Mathf::Max(
        BindingAmount("Accelerate"),
        engine::Mathf::Max(arrows * Held(engine::KeyCode::UpArrow), Touch(kTouchAccelerate)));
    const float back = engine::Mathf::Max(
        BindingAmount("BrakeReverse"),
        engine::Mathf::Max(arrows * Held(engine::KeyCode::DownArrow), Touch(kTouchBrake)));
    // Right is positive and the devices add up, so opposite ones cancel; a right key and the right
    // arrow together give 2, clamped to 1 below.
    const float steer = BindingAxis("SteerLeft", "SteerRight") + LeftStickX() +
                        arrows * (Held(engine::KeyCode::RightArrow) - Held(engine::KeyCode::LeftArrow)) +
                        Touch(kTouchRight) - Touch(kTouchLeft);
    hub.VehicleAccelForward(forward);
    hub.VehicleAccelBack(back);
    hub.VehicleSteer(engine::Mathf::Clamp(steer, -1.0f, 1.0f));
    hub.VehicleHandBrake(BindingAmount("HandBrake") > 0 || Touch(kTouchHandBrake) > 0);
    hub.VehicleShift(BindingAmount("GearHold") > 0);
    // The pedals and wheel are written before this test, so they are still refreshed while input
    // is closed; only the one-shot actions and the mouse stop.
    if (!open) return;
    if (controls::BindingDown("CarJump")) hub.Jumping();
    if (controls::BindingDown("CameraView")) hub.CameraSwitch();
    if (platform::vehicles::VehicleCamera* camera = hub.vehicleCamera.Get())
        if (const float mouse = MouseX(); mouse != 0.0f) camera->Orbit(mouse * mouseOrbitSpeed);
}

void DrivingControls::Update() {
    platform::vehicles::VehicleEntry* door = entry.Get();
    GameControl* hub = control.Get();
    if (!door || !hub) return;
    const bool open = driving::VehicleInputOpen();
    if (door->inVehicle()) {
        wasDriving_ = true;
        // Interact can refuse to let her out. The test then fails and Drive runs as usual, so the
        // car stays under control.
        if (open && controls::BindingDown("ExitVehicle") && door->Interact()) {
            Rest(*hub);
            wasDriving_ = false;
            return;
        }
        Drive(*hub);
        return;
    }
    if (wasDriving_) {  // out some other way (the car went): the pedals let go
        Rest(*hub);
        wasDriving_ = false;
    }
    // Reached only on foot, so an exit above can never be followed by an entry in the same frame.
    if (open && door->nearVehicle && controls::BindingDown("EnterVehicle")) door->Interact();
}

void DrivingControls::Reflect(engine::TypeBuilder<DrivingControls>& t) {
    t.Base<engine::Behaviour>()
        .Field("entry", &DrivingControls::entry)
        .Field("control", &DrivingControls::control)
        .Field("mouseOrbitSpeed", &DrivingControls::mouseOrbitSpeed);
}

}  // namespace game
