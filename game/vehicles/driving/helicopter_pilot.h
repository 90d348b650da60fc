#pragma once
// HelicopterPilot: the player's side of the helicopter. On foot, with the helicopter within
// `boardRadius` of her (standing on its pad), it shows the boarding hint and button, and the
// EnterVehicle binding boards it (UIGameController.TurnOnHelicopterEngine). Aboard, it flies it
// from the keyboard and pad every frame (the pedals pitch the nose, the wheel turns it, the
// climb, descend and slide bindings, the left stick) and the ExitVehicle binding turns the engine
// off, which leaves by parachute. The panel's on-screen buttons hold the helicopter's touch
// controls. Nothing is read while the play has no input. On foot it watches the helicopter nearest
// her (the pad's, or one the phone brought); aboard, the one the manager flies.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "platform/vehicles/helicopter_controller.h"
#include "platform/vehicles/vehicle_entry.h"

namespace game {

class HelicopterPilot : public engine::Behaviour {
public:
    // The virtual buttons of the on-screen flight controls (TouchButtons on the control panel).
    static constexpr const char* kTouchUp = "HeliTouchUp";
    static constexpr const char* kTouchDown = "HeliTouchDown";
    static constexpr const char* kTouchForward = "HeliTouchForward";
    static constexpr const char* kTouchBack = "HeliTouchBack";
    static constexpr const char* kTouchLeft = "HeliTouchLeft";
    static constexpr const char* kTouchRight = "HeliTouchRight";
    static constexpr const char* kTouchSlideLeft = "HeliTouchSlideLeft";
    static constexpr const char* kTouchSlideRight = "HeliTouchSlideRight";

    // How far above or below the helicopter she may be and still board it (metres).
    static constexpr float kBoardHeight = 3.0f;
    // How high above the ground the helicopter may hover and still be boarded (metres).
    static constexpr float kBoardAltitude = 1.0f;
    engine::Ref<engine::GameObject> player;
    // Her way into cars: no boarding from the driver's seat of one.
    engine::Ref<platform::vehicles::VehicleEntry> carEntry;
    engine::Ref<engine::GameObject> boardHint;    // "E Board the helicopter"
    engine::Ref<engine::GameObject> boardButton;  // the on-screen way to the same
    float boardRadius = 8.0f;

    void Update() override;

    // Whether she stands near enough to board now.
    bool CanBoard() const;

    static void Reflect(engine::TypeBuilder<HelicopterPilot>& t);

private:
    platform::vehicles::HelicopterController* Helicopter() const;
    void ShowBoarding(bool show);
    static constexpr double kLookInterval = 0.5;  // game seconds between looks for the nearest
    mutable engine::Ref<platform::vehicles::HelicopterController> helicopter_;
    mutable double nextLook_ = 0;
};

}  // namespace game
