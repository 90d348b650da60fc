#pragma once
// PlayerStatusBars: the HUD's health and stamina bars, filled from the character they watch every
// frame (cheap: two divisions), the weapon read-out (the gun's display name, its rounds, and
// whether it is holstered) with the holster button's label to match, and the weapon keys that
// press the HUD's weapon buttons so the player need not click them: the hotkeys (1-4 unless
// rebound) and the next-weapon key (X, d-pad right on the pad), not while a menu or the pause has
// the keys. The keys are this component's own work: hiding the HUD (a cutscene) hides its canvas,
// not this component.

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/controls/binding_hint.h"
#include "game/controls/play_input_gate.h"

namespace platform::character {
class IThirdPersonController;
class ItemSlot;
}  // namespace platform::character

namespace game::scenes {

class PlayerStatusBars : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> character;
    engine::Ref<engine::Image> healthFill;
    engine::Ref<engine::Image> staminaFill;
    engine::Ref<engine::Text> ammoText;
    engine::Ref<engine::Text> holsterLabel;
    // The holster button's hint: its binding and whether it draws or holsters the gun.
    engine::Ref<game::controls::BindingHint> holsterHint;
    std::array<engine::Ref<platform::character::ItemSlot>, 4> weaponSlots;

    void Update() override;
    // The next-weapon key: the weapon of the next slot after the one in hand that she has and may
    // take, round to the first; nothing when there is no other.
    void EquipNextWeapon();

    static void Reflect(engine::TypeBuilder<PlayerStatusBars>& t);

private:
    game::controls::PlayInputHold hotkeyHold_;
    int CurrentWeaponSlot() const;  // the slot of the gun in hand; -1 with empty hands
};

}  // namespace game::scenes
