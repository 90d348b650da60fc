// The player's HUD: health and stamina bars top left, the weapon buttons and the ammo read-out top
// right, the crosshair and scope overlay, the on-screen touch controls (shown while the touch screen
// is in use) and the mouse look that holds the pointer while she plays.
#include <string>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/controls/binding_hint.h"
#include "game/controls/pointer_capture.h"
#include "game/controls/touch_controls_visibility.h"
#include "platform/character/aim_canvas.h"
#include "platform/character/item_slot.h"
#include "platform/character/shooter_manager.h"
#include "platform/character/touch_controls.h"
#include "scenes/player/player_builder.h"
#include "scenes/player/player_status_bars.h"
#include "scenes/ui_builder.h"

namespace game::scenes {
namespace {

using engine::GameObject;

engine::Image* Bar(GameObject& parent, const std::string& name, float y, engine::Color color) {
    GameObject* frame = Widget(parent, name, {0, 1}, {320, 18}, {180, y});
    Panel(*frame, {0, 0, 0, 0.55f});
    GameObject* fillObject = Fill(*frame, "Fill", 3);
    engine::Image* fill = Panel(*fillObject, color);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    return fill;
}

// TEXT names the binding of an action ("{Holster} Holster") on the device in use.
void Hint(engine::Text& text, const std::string& format) {
    auto* hint = text.gameObject().AddComponent<game::controls::BindingHint>();
    hint->text = &text;
    hint->format = format;
}

}  // namespace

GameObject* BuildPlayerHud(GameObject& player) {
    GameObject* hud = MakeCanvas("PlayerHud", 5);
    auto* bars = hud->AddComponent<PlayerStatusBars>();
    bars->character = &player;
    bars->healthFill = Bar(*hud, "HealthBar", -30, {0.95f, 0.2f, 0.35f, 1});
    bars->staminaFill = Bar(*hud, "StaminaBar", -54, {0.2f, 0.85f, 0.95f, 1});
    bars->ammoText = Label(*Widget(*hud, "Ammo", {1, 1}, {260, 30}, {-150, -110}), "Text", "Fists", {260, 30}, {0, 0},
                           22);

    GameObject* weapons = Widget(*hud, "Weapons", {1, 1}, {520, 64}, {-280, -50});
    for (int i = 0; i < kPlayerGunCount; ++i) {
        const platform::character::Item& gun = PlayerGunItem(i);
        engine::Button* button = MakeButton(*weapons, gun.prefab + "Button", std::to_string(i + 1) + " " + gun.name,
                                            {0, 0.5f}, {122, 56}, {64.0f + 128.0f * static_cast<float>(i), 0},
                                            palette::kViolet);
        // Small enough for the longest name ("4 Rocket Launcher") to wrap inside the button. The
        // hotkey shown is the player's own, on the device in use.
        if (auto* label = button->gameObject().transform().Find("Label"))
            if (auto* text = label->gameObject().GetComponent<engine::Text>()) {
                text->fontSize = 17;
                Hint(*text, "{Weapon" + std::to_string(i + 1) + "} " + gun.name);
            }
        auto* slot = button->gameObject().AddComponent<platform::character::ItemSlot>();
        slot->AddItem(gun);
        bars->weaponSlots[static_cast<std::size_t>(i)] = slot;
    }
    engine::Button* holster = MakeButton(*hud, "HolsterButton", "H Holster", {1, 1}, {150, 44}, {-90, -150},
                                         palette::kPanel);
    if (auto* label = holster->gameObject().transform().Find("Label"))
        if (auto* text = label->gameObject().GetComponent<engine::Text>()) Hint(*text, "{Holster} Holster");
    auto* shooter = player.GetComponent<platform::character::ShooterManager>();
    holster->AddListener([shooter] {
        if (!shooter) return;
        if (shooter->IsWeaponInHand()) shooter->HolsterWeapon(false);
        else shooter->DrawWeapon(false);
    });

    hud->AddComponent<platform::character::AimCanvas>();
    // The touch controls show only while the touch screen is in use; the mouse is held for
    // looking around while she plays.
    hud->AddComponent<game::controls::TouchControlsVisibility>()->controls =
        platform::character::BuildTouchControls(hud->transform());
    hud->AddComponent<game::controls::PointerCapture>();
    return hud;
}

}  // namespace game::scenes
