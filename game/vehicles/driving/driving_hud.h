#pragma once
// DrivingHud: what the screen shows about cars. On foot, near a door: the "{EnterVehicle} Get in"
// hint and the on-screen get-in button (only then). In a car: the driving panel (speed in km/h,
// the gear ("Gear 3", "Gear R"), the camera-view and get-out buttons, the on-screen pedals) in place of the on-foot
// widgets that make no sense at the wheel (`hideWhileDriving`: weapons, holster, crosshair, the
// on-foot touch controls), and for a moment "Too fast to get out" or "No room to get out" when a
// get-out was refused. The radio (SoundManager) plays while she drives and stops when she gets
// out.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/controls/touch_controls_visibility.h"
#include "platform/vehicles/vehicle_entry.h"

namespace game {

class DrivingHud : public engine::Behaviour {
public:
    static constexpr float kRefusalSeconds = 2.0f;

    engine::Ref<platform::vehicles::VehicleEntry> entry;
    engine::Ref<engine::GameObject> enterHint;
    engine::Ref<engine::GameObject> enterButton;
    engine::Ref<engine::GameObject> drivingPanel;
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> gearText;
    engine::Ref<engine::Text> refusalText;
    std::vector<engine::Ref<engine::GameObject>> hideWhileDriving;
    // The on-foot touch controls' visibility: switched off while she drives (with its controls
    // hidden), so a touch at the wheel does not bring the stick and fire buttons back over the pedals.
    engine::Ref<controls::TouchControlsVisibility> footTouch;

    void Start() override;
    void Update() override;

    // The speed and gear as the panel writes them: "72 km/h", "R", "3".
    static std::string SpeedLabel(float metresPerSecond);
    static std::string GearLabel(int gear);

    static void Reflect(engine::TypeBuilder<DrivingHud>& t);

private:
    void ShowDriving(bool driving);
    void Show(engine::Ref<engine::GameObject>& object, bool show);
    void Radio(bool on);

    bool driving_ = false;
    bool started_ = false;
    float refusalLeft_ = 0.0f;
    std::string seenRefusal_;
};

}  // namespace game
