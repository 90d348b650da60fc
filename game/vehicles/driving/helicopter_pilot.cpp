/*
 * Decides each frame which helicopter concerns the player, whether she can board it, and what her
 * controls tell it. Helicopter() picks the machine, CanBoard() tests stage, height and distance,
 * and Update() shows the hint from that answer before it either flies or listens for the boarding
 * key. Boarding and leaving are only requested here, through UIGameController; the stage that
 * steers all of this belongs to HellicopterManager.
 */
#include "game/vehicles/driving/helicopter_pilot.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "game/controls/binding_reader.h"
#include "game/vehicles/driving/hellicopter_manager.h"
#include "game/vehicles/driving/ui_game_controller.h"
#include "game/vehicles/driving/vehicle_input.h"
#include "platform/character/virtual_input.h"
#include "platform/vehicles/helicopter_controller.h"

namespace game {

platform::vehicles::HelicopterController* HelicopterPilot::Helicopter() const {
    // Aboard (or on the way), the one the manager flies.
    const HellicopterManager* manager = HellicopterManager::instance.Get();
    if (manager && manager->stage != HellicopterManager::Stage::OnFoot) return manager->Helicopter();
    // On foot, the nearest, looked for again now and then: the phone may bring another nearer her.
    platform::vehicles::HelicopterController* kept = helicopter_.Get();
    // Update and CanBoard both ask every frame, so the answer is kept: a look at 10.0 s serves
    // until 10.5 s. A helicopter about to be destroyed is dropped at once, and when none was found
    // the next call looks again.
    if (kept && !kept->gameObject().destroyPending() && engine::Time::time < nextLook_) return kept;
    nextLook_ = engine::Time::time + kLookInterval;
    platform::vehicles::HelicopterController* nearest = HellicopterManager::NearestHelicopter(player.Get());
    helicopter_ = engine::Ref<platform::vehicles::HelicopterController>(nearest);
    return nearest;
}

bool HelicopterPilot::CanBoard() const {
    const engine::GameObject* she = player.Get();
    const HellicopterManager* manager = HellicopterManager::instance.Get();
    const platform::vehicles::HelicopterController* heli = Helicopter();
    // From a car's seat the same key would otherwise be able to board a helicopter standing close
    // by.
    if (carEntry && carEntry->inVehicle()) return false;
    if (!she || !she->activeInHierarchy() || !manager || manager->stage != HellicopterManager::Stage::OnFoot || !heli)
        return false;
    engine::Vector3 apart = she->transform().position() - heli->transform().position();
    // Only a helicopter standing on the ground, and she level with it: not while she floats down
    // under it on her parachute after leaving it.
    if (heli->altitude() > kBoardAltitude || std::fabs(apart.y) > kBoardHeight) return false;
    // Height has been judged above, so only ground distance counts: 6 m along x and 4 m along z is
    // about 7.2 m, inside the default 8 m radius.
    apart.y = 0;
    return apart.magnitude() <= boardRadius;
}

void HelicopterPilot::ShowBoarding(bool show) {
    // Called every frame, so the state is compared first and SetActive runs only on a change.
    for (const auto& object : {boardHint, boardButton})
        if (engine::GameObject* o = object.Get(); o && o->activeSelf() != show) o->SetActive(show);
}

void HelicopterPilot::Update() {
    HellicopterManager* manager = HellicopterManager::instance.Get();
    platform::vehicles::HelicopterController* heli = Helicopter();
    const bool near = CanBoard();
    // Comes before the early return, so the hint also goes away when the manager or the helicopter
    // is missing.
    ShowBoarding(near);
    if (!manager || !heli) return;
    if (manager->aboard()) {
        using namespace driving;
        // Binding and stick are added together, so opposite deflections offset each other.
        heli->SetInput(BindingAxis("HeliDown", "HeliUp"), BindingAxis("BrakeReverse", "Accelerate") + LeftStickY(),
                       BindingAxis("SteerLeft", "SteerRight") + LeftStickX(),
                       BindingAxis("HeliStrafeLeft", "HeliStrafeRight"));
        using platform::character::VirtualInput;
        // Gives 1 for the plus button, -1 for the minus button, and 0 when neither or both are
        // held.
        auto touch = [](const char* minus, const char* plus) {
            return (VirtualInput::GetButton(plus) ? 1.0f : 0.0f) - (VirtualInput::GetButton(minus) ? 1.0f : 0.0f);
        };
        // Sent every frame, zeros included, so letting go of a button is passed on as well.
        heli->TouchCollective(touch(kTouchDown, kTouchUp));
        heli->TouchPitch(touch(kTouchBack, kTouchForward));
        heli->TouchYaw(touch(kTouchLeft, kTouchRight));
        heli->TouchStrafe(touch(kTouchSlideLeft, kTouchSlideRight));
        if (VehicleInputOpen() && controls::BindingDown("ExitVehicle"))
            if (UIGameController* ui = UIGameController::runtime.Get()) ui->TurnOffHelicopterEngine();
        return;
    }
    // `near` already requires the OnFoot stage, so a press during the boarding or leaving fade
    // does nothing.
    if (near && driving::VehicleInputOpen() && controls::BindingDown("EnterVehicle"))
        if (UIGameController* ui = UIGameController::runtime.Get()) ui->TurnOnHelicopterEngine();
}

void HelicopterPilot::Reflect(engine::TypeBuilder<HelicopterPilot>& t) {
    t.Base<engine::Behaviour>()
        .Field("player", &HelicopterPilot::player)
        .Field("carEntry", &HelicopterPilot::carEntry)
        .Field("boardHint", &HelicopterPilot::boardHint)
        .Field("boardButton", &HelicopterPilot::boardButton)
        .Field("boardRadius", &HelicopterPilot::boardRadius)
        .Property("canBoard", [](HelicopterPilot& p) { return p.CanBoard(); });
}

}  // namespace game
