/*
 * Turns keys, pad buttons and mouse movement into calls on the jet manager and the flight
 * component. Each Update first settles who owns the controls: with the pack off or a menu holding
 * the keys it stops early, and HoldStill swaps the flight's custom feed for zeros or gives it
 * back. Past that, a change of input device sets the flight's mode flags and the hint before the
 * mouse, dash, view and take-off inputs are read.
 */
#include "game/vehicles/jetpack/jet_pack_keys.h"

#include <cmath>

namespace game {

void JetPackKeys::HoldStill(DroneMovement& drone, bool hold) {
    float* feeds[8] = {&drone.customFeed_forward,    &drone.customFeed_backward,   &drone.customFeed_leftward,
                       &drone.customFeed_rightward,  &drone.customFeed_upward,     &drone.customFeed_downward,
                       &drone.customFeed_rotateLeft, &drone.customFeed_rotateRight};
    // Acts on a change only: Update calls this each frame, and a second hold would save the zeros
    // over the real feed.
    if (hold == holding_) return;
    holding_ = hold;
    if (hold) {
        savedCustomFeed_ = drone.customFeed;
        for (int i = 0; i < 8; ++i) {
            savedFeed_[static_cast<std::size_t>(i)] = *feeds[i];
            *feeds[i] = 0;
        }
        drone.customFeed = true;
    } else {
        drone.customFeed = savedCustomFeed_;
        for (int i = 0; i < 8; ++i) *feeds[i] = savedFeed_[static_cast<std::size_t>(i)];
    }
}

void JetPackKeys::Update() {
    JetManager* jet = manager.Get();
    DroneMovement* drone = flight.Get();
    // Runs ahead of the early returns, so the hold is kept up to date on foot too.
    const bool menuHasKeys = menuHold_.Update();
    if (!jet || !jet->inJet) {
        if (drone) HoldStill(*drone, false);
        // Forgetting the device makes the next flight set its mode and hint afresh.
        deviceKnown_ = false;
        return;
    }
    // Comes before the return below, so the hover begins in the same frame the menu takes the
    // keys.
    if (drone) HoldStill(*drone, menuHasKeys);
    if (menuHasKeys) return;
    const engine::InputDevice device = engine::Input::lastDevice();
    // Only a change of device switches the flight's controls, so a mode set by hand holds.
    if (followLastDevice && drone && (!deviceKnown_ || device != device_)) {
        drone->joystick_turned_on = device == engine::InputDevice::Gamepad;
        drone->mobile_turned_on = device == engine::InputDevice::Touch;
    }
    // The hint follows the device even when followLastDevice is off.
    if (!deviceKnown_ || device != device_) {
        if (engine::Text* hint = hintLabel.Get())
            hint->text = device == engine::InputDevice::Gamepad ? kPadHint
                         : device == engine::InputDevice::Touch ? kTouchHint
                                                                : kKeyboardHint;
    }
    device_ = device;
    deviceKnown_ = true;

    // Mouse look turns her on keys and mouse, as it turns the on-foot camera.
    if (drone && !drone->joystick_turned_on && !drone->mobile_turned_on && !drone->customFeed) {
        const float mouse = engine::Input::GetAxis("Mouse X");
        // A "Mouse X" of 2 with mouseTurn 3 adds 6 degrees. The finite check matters because the
        // target accumulates: a single NaN would stay in it.
        if (std::isfinite(mouse)) drone->wantedYRotation += mouse * mouseTurn;
    }
    if (drone && (engine::Input::GetKeyDown(dashKey) || engine::Input::GetKeyDown(padDashButton)))
        drone->DashHandling();
    if (drone && (engine::Input::GetKeyDown(viewKey) || engine::Input::GetKeyDown(padViewButton)))
        if (platform::drone::DroneFollowCamera* camera = drone->mainCamera.Get())
            camera->firstPersonView = !camera->firstPersonView;
    // Comes last, since JetOut clears inJet; the next Update then takes the pack-off branch and
    // gives back any held feed.
    if (engine::Input::GetKeyDown(takeOffKey) || engine::Input::GetKeyDown(padTakeOffButton)) jet->JetOut();
}

void JetPackKeys::Reflect(engine::TypeBuilder<JetPackKeys>& t) {
    t.Base<engine::Behaviour>()
        .Field("manager", &JetPackKeys::manager)
        .Field("flight", &JetPackKeys::flight)
        .Field("hintLabel", &JetPackKeys::hintLabel)
        .Field("dashKey", &JetPackKeys::dashKey)
        .Field("padDashButton", &JetPackKeys::padDashButton)
        .Field("takeOffKey", &JetPackKeys::takeOffKey)
        .Field("padTakeOffButton", &JetPackKeys::padTakeOffButton)
        .Field("viewKey", &JetPackKeys::viewKey)
        .Field("padViewButton", &JetPackKeys::padViewButton)
        .Field("followLastDevice", &JetPackKeys::followLastDevice)
        .Field("mouseTurn", &JetPackKeys::mouseTurn);
}

}  // namespace game
