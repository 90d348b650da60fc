#include "scenes/player/player_status_bars.h"

#include <string>

#include "game/controls/binding_reader.h"
#include "engine/ui/button.h"
#include "platform/character/controller_interface.h"
#include "platform/character/item_slot.h"
#include "platform/character/shooter_manager.h"
#include "platform/character/shooter_weapon_interface.h"
#include "scenes/player/player_builder.h"

namespace game::scenes {
namespace {

float Ratio(float value, float maximum) { return maximum > 0 ? value / maximum : 0.0f; }

// A hotkey or the next-weapon key stands in for the slot's button, so it is refused where the
// button could not be pressed.
bool EquipFrom(platform::character::ItemSlot* slot) {
    if (!slot) return false;
    const engine::Button* button = slot->GetComponent<engine::Button>();
    return (!button || button->interactable) && slot->Equip();
}

}  // namespace

void PlayerStatusBars::Update() {
    static constexpr std::string_view kHotkeys[] = {"Weapon1", "Weapon2", "Weapon3", "Weapon4"};
    // A hotkey works whether or not its button is on screen (the play scene keeps the weapon
    // buttons in a panel that is mostly closed), but not for a button that cannot be pressed, nor
    // while a menu has the keys (the pause panel, the phone, the weapon panel itself, whichever
    // device moves through it).
    const bool keysWork = !hotkeyHold_.Update();
    if (keysWork) {
        for (std::size_t i = 0; i < weaponSlots.size(); ++i)
            if (game::controls::BindingDown(kHotkeys[i])) EquipFrom(weaponSlots[i].Get());
        if (game::controls::BindingDown("NextWeapon")) EquipNextWeapon();
    }

    engine::GameObject* go = character.Get();
    if (!go) return;
    if (auto* c = go->GetComponent<platform::character::IThirdPersonController>()) {
        if (engine::Image* fill = healthFill.Get())
            fill->set_fillAmount(Ratio(c->CurrentHealth(), static_cast<float>(c->MaxHealth())));
        if (engine::Image* fill = staminaFill.Get()) fill->set_fillAmount(Ratio(c->CurrentStamina(), c->MaxStamina()));
    }
    if (engine::Text* text = ammoText.Get()) {
        auto* shooter = go->GetComponent<platform::character::ShooterManager>();
        platform::character::IShooterWeapon* gun = shooter ? shooter->CurrentWeapon() : nullptr;
        const bool inHand = shooter && shooter->IsWeaponInHand();
        std::string shown = "Fists";
        if (gun) {
            shown = WeaponDisplayName(gun->Category()) + "  " + std::to_string(gun->Ammo()) + " / " +
                    std::to_string(shooter->ReserveAmmo(gun->Category()));
            if (!inHand) shown += "  (holstered)";
        }
        if (text->text != shown) text->text = shown;
        if (game::controls::BindingHint* hint = holsterHint.Get()) {
            const char* format = inHand ? "{Holster} Holster" : "{Holster} Draw";
            if (hint->format != format) hint->format = format;
        }
    }
}

int PlayerStatusBars::CurrentWeaponSlot() const {
    engine::GameObject* go = character.Get();
    auto* shooter = go ? go->GetComponent<platform::character::ShooterManager>() : nullptr;
    const platform::character::IShooterWeapon* gun = shooter ? shooter->CurrentWeapon() : nullptr;
    if (!gun) return -1;
    for (std::size_t i = 0; i < weaponSlots.size(); ++i) {
        const platform::character::ItemSlot* slot = weaponSlots[i].Get();
        if (slot && slot->item && slot->item->prefab == gun->Category()) return static_cast<int>(i);
    }
    return -1;
}

void PlayerStatusBars::EquipNextWeapon() {
    // From the gun in hand on, round to the first slot that holds a weapon she may take; with
    // empty hands from the first slot.
    const int count = static_cast<int>(weaponSlots.size());
    const int current = CurrentWeaponSlot();
    for (int step = 1; step <= count; ++step) {
        const int i = (current + step) % count;
        if (i == current) break;
        if (EquipFrom(weaponSlots[static_cast<std::size_t>(i)].Get())) return;
    }
}

void PlayerStatusBars::Reflect(engine::TypeBuilder<PlayerStatusBars>& t) {
    t.Base<engine::Behaviour>()
        .Field("character", &PlayerStatusBars::character)
        .Field("healthFill", &PlayerStatusBars::healthFill)
        .Field("staminaFill", &PlayerStatusBars::staminaFill)
        .Field("ammoText", &PlayerStatusBars::ammoText)
        .Field("holsterLabel", &PlayerStatusBars::holsterLabel)
        .Field("holsterHint", &PlayerStatusBars::holsterHint)
        .Operation("EquipNextWeapon", &PlayerStatusBars::EquipNextWeapon);
}

}  // namespace game::scenes
