/*
 * Keeps the driving display in step with the player's VehicleEntry. Update polls it every frame:
 * getting in or out switches the panels and the radio once, through ShowDriving and Radio, while
 * hints, speed, gear and the refusal message are refreshed as it runs. Start adds the crosshairs
 * to the hidden list and sets the on-foot display.
 */
#include "game/vehicles/driving/driving_hud.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "platform/character/aim_canvas.h"
#include "game/flow/sound_manager.h"

namespace game {

// The sign is dropped, so reversing at -10 m/s reads "36 km/h". A speed that is not finite shows
// 0, as lround has no defined result for it.
std::string DrivingHud::SpeedLabel(float metresPerSecond) {
    const float kmh = std::isfinite(metresPerSecond) ? std::fabs(metresPerSecond) * 3.6f : 0.0f;
    return std::to_string(static_cast<int>(std::lround(kmh))) + " km/h";
}

// Gear 0 reads as reverse too, not as neutral.
std::string DrivingHud::GearLabel(int gear) { return gear <= 0 ? "R" : std::to_string(gear); }

// Called every frame for the hints, so it touches the object only when its state differs; an unset
// reference is ignored.
void DrivingHud::Show(engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get(); o && o->activeSelf() != show) o->SetActive(show);
}

void DrivingHud::Radio(bool on) {
    SoundManager* sound = SoundManager::SoundManager_.Get();
    if (!sound || !sound->musicSource) return;
    on ? sound->PlayCarMusic() : sound->OffCarMusic();
}

void DrivingHud::ShowDriving(bool driving) {
    Show(drivingPanel, driving);
    for (auto& object : hideWhileDriving) Show(object, !driving);
    if (controls::TouchControlsVisibility* touch = footTouch.Get()) {
        // The component is switched off before its controls are hidden, so it is not left running
        // to manage them during the drive. On the way out only the component is enabled again, and
        // showing the controls is left to it.
        touch->set_enabled(!driving);
        if (driving)
            if (engine::GameObject* root = touch->controls.Get()) root->SetActive(false);
    }
}

void DrivingHud::Start() {
    // The crosshair too: its component makes or finds it as it wakes, after the scene is built.
    for (auto* aim : engine::FindObjectsOfType<platform::character::AimCanvas>(true))
        if (aim->aimCrosshair) hideWhileDriving.push_back(aim->aimCrosshair);
    ShowDriving(false);
    started_ = true;
}

void DrivingHud::Update() {
    platform::vehicles::VehicleEntry* door = entry.Get();
    if (!door) return;
    const bool driving = door->inVehicle();
    // Acting only on the change keeps the car music from being started again every frame.
    if (driving != driving_) {
        driving_ = driving;
        ShowDriving(driving);
        Radio(driving);
    }
    const bool near = !driving && door->nearVehicle;
    Show(enterHint, near);
    Show(enterButton, near);
    if (driving)
        if (platform::vehicles::VehicleController* car = door->vehicle.Get()) {
            if (engine::Text* t = speedText.Get()) t->text = SpeedLabel(car->speed());
            if (engine::Text* t = gearText.Get()) t->text = "Gear " + GearLabel(car->currentGear());
        }
    // A refused get-out says why for a moment.
    if (door->refusal != seenRefusal_) {
        // Only a change of text starts the message, so a refusal that stays set does not keep it
        // up for good. The text is remembered even when it is not one worth showing.
        seenRefusal_ = door->refusal;
        const bool say = driving && (seenRefusal_ == "too fast" || seenRefusal_ == "no room to get out");
        if (say) {
            refusalLeft_ = kRefusalSeconds;
            if (engine::Text* t = refusalText.Get())
                t->text = seenRefusal_ == "too fast" ? "Too fast to get out" : "No room to get out";
        }
    }
    // Counts down in game time and stops at 0, which hides the text below. A new refusal puts it
    // back to kRefusalSeconds.
    refusalLeft_ = std::fmax(0.0f, refusalLeft_ - engine::Time::deltaTime);
    if (engine::Text* t = refusalText.Get(); t && t->gameObject().activeSelf() != (refusalLeft_ > 0.0f))
        t->gameObject().SetActive(refusalLeft_ > 0.0f);
}

void DrivingHud::Reflect(engine::TypeBuilder<DrivingHud>& t) {
    t.Base<engine::Behaviour>()
        .Field("entry", &DrivingHud::entry)
        .Field("enterHint", &DrivingHud::enterHint)
        .Field("enterButton", &DrivingHud::enterButton)
        .Field("drivingPanel", &DrivingHud::drivingPanel)
        .Field("speedText", &DrivingHud::speedText)
        .Field("gearText", &DrivingHud::gearText)
        .Field("refusalText", &DrivingHud::refusalText)
        .Field("hideWhileDriving", &DrivingHud::hideWhileDriving)
        .Field("footTouch", &DrivingHud::footTouch)
        .StaticOperation("SpeedLabel", &DrivingHud::SpeedLabel)
        .StaticOperation("GearLabel", &DrivingHud::GearLabel);
}

}  // namespace game
