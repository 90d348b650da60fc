#pragma once
// The garage's vehicle buttons: one per entry of the code table's garage list, in the category
// panel the entry names ("GameplayHud/Phone/CarsPanel/Vehicle0"), captioned with its vehicle's
// name, in a grid of three across. Child 0 is the caption, child 1 the lock overlay, shown for an
// entry that starts locked. Button k presses CustomizationManager.CarButton(k) (the unlock rules
// are its own); in a scene without one, an unlocked button takes the vehicle straight away
// (GameManager.SelectCar) and a locked one does nothing but warn.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "game/flow/hud/ui_manager.h"
#include "game/flow/session/vehicle_code_table.h"

namespace game::scenes {

// The buttons in garage-list order (CustomizationManager.carButton).
std::vector<engine::Ref<engine::GameObject>> BuildGarageButtons(UIManager& ui, const VehicleCodeTable& table);

// Hands `buttons` to every CustomizationManager of the scene as its carButton when the scene
// wakes, before any of them starts (their start-up unlocks the bonus pack's buttons), whichever
// of the two the scene happened to build first.
class GarageButtonsHandOver : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> buttons;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<GarageButtonsHandOver>& t);
};

}  // namespace game::scenes
