// The player's HUD: health and stamina bars with their icons top left, the weapon read-out and the
// holster button top right (under the wanted stars), the weapon buttons (which the play scene moves
// into its weapon panel), the crosshair and scope overlay with the hit feedback round it, the
// on-screen touch controls (shown while the touch screen is in use), and the mouse look that holds
// the pointer while she plays.
//
// Places are in canvas units at 1280x720 and anchored to the corner they belong to, so a wider or
// taller window moves them apart rather than on top of each other; the top-right column is shared
// with the play scene's HUD (hud_builder.cpp: stars, then this read-out, then the button row).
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
#include "engine/ui/rect_transform.h"
#include "scenes/player/hit_feedback.h"
#include "scenes/player/player_builder.h"
#include "scenes/player/player_status_bars.h"
#include "scenes/ui_builder.h"

namespace game::scenes {
namespace {

using engine::GameObject;

// A bar with its icon in front: a coloured tile with a glyph, so health and stamina read apart
// without relying on colour alone.
engine::Image* Bar(GameObject& parent, const std::string& name, float y, engine::Color color, const char* glyph) {
    GameObject* icon = Widget(parent, name + "Icon", {0, 1}, {24, 24}, {16, y});
    Panel(*icon, color)->raycastTarget = false;
    Label(*icon, "Glyph", glyph, {24, 24}, {0, 0}, 18, palette::kNight, true);
    GameObject* frame = Widget(parent, name, {0, 1}, {300, 18}, {48, y - 3});
    Panel(*frame, {0, 0, 0, 0.55f})->raycastTarget = false;
    GameObject* fillObject = Fill(*frame, "Fill", 3);
    engine::Image* fill = Panel(*fillObject, color);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    return fill;
}

// Four ticks round the crosshair at the diagonals, SPREAD units out, each SIZE square.
GameObject* Ticks(GameObject& parent, const char* name, float spread, float size, engine::Color color) {
    GameObject* marker = Widget(parent, name, {0.5f, 0.5f}, {2 * spread + size, 2 * spread + size});
    for (float x : {-spread, spread})
        for (float y : {-spread, spread})
            Panel(*Widget(*marker, "Tick", {0.5f, 0.5f}, {size, size}, {x, y}), color)->raycastTarget = false;
    marker->SetActive(false);
    return marker;
}

// The hit and kill markers round the crosshair, the red flash and the arrow that shows where a hit
// she takes came from; over the crosshair, whose dot the markers leave clear.
void BuildHitFeedback(GameObject& hud, GameObject& player) {
    auto* feedback = hud.AddComponent<HitFeedback>();
    feedback->player = &player;
    GameObject* flash = Fill(hud, "DamageFlash");
    engine::Image* red = Panel(*flash, {0.9f, 0.05f, 0.1f, 0});
    red->raycastTarget = false;
    flash->SetActive(false);
    feedback->damageFlash = red;
    feedback->hitMarker = Ticks(hud, "HitMarker", 10, 5, {1, 1, 1, 0.95f});
    feedback->killMarker = Ticks(hud, "KillMarker", 14, 8, {1, 0.15f, 0.2f, 1});
    GameObject* arrow = Widget(hud, "DamageDirection", {0.5f, 0.5f}, {22, 22});
    Panel(*arrow, {1, 0.2f, 0.25f, 0.9f})->raycastTarget = false;
    arrow->SetActive(false);
    feedback->damageArrow = arrow->GetComponent<engine::RectTransform>();
}

// TEXT names the binding of an action ("{Holster} Holster") on the device in use.
game::controls::BindingHint* Hint(engine::Text& text, const std::string& format) {
    auto* hint = text.gameObject().AddComponent<game::controls::BindingHint>();
    hint->text = &text;
    hint->format = format;
    return hint;
}

}  // namespace

GameObject* BuildPlayerHud(GameObject& player) {
    GameObject* hud = MakeCanvas("PlayerHud", 5);
    auto* bars = hud->AddComponent<PlayerStatusBars>();
    bars->character = &player;
    // Placed by their top-left corners (the pivot follows the anchor), 16 units in from the corner.
    bars->healthFill = Bar(*hud, "HealthBar", -14, {0.95f, 0.2f, 0.35f, 1}, "+");
    bars->staminaFill = Bar(*hud, "StaminaBar", -44, {0.2f, 0.85f, 0.95f, 1}, ">");
    // Right-aligned under the stars; wide enough for "Rocket launcher  1 / 9 (holstered)" on one line.
    GameObject* ammo = Widget(*hud, "Ammo", {1, 1}, {420, 30}, {-16, -62});
    bars->ammoText = Label(*ammo, "Text", "Fists", {420, 30}, {0, 0}, 20);
    bars->ammoText->alignment = engine::TextAnchor::MiddleRight;
    bars->ammoText->shadow = true;  // no panel behind it: the street's signs glare there

    GameObject* weapons = Widget(*hud, "Weapons", {1, 1}, {kGunPanelWidth, 64}, {-16, -152});
    for (int i = 0; i < kPlayerGunCount; ++i) {
        const platform::character::Item& gun = PlayerGunItem(i);
        engine::Button* button = MakeButton(
            *weapons, gun.prefab + "Button", std::to_string(i + 1) + " " + WeaponDisplayName(gun.prefab), {0, 0.5f},
            {kGunButtonWidth, 48}, {8 + (kGunButtonWidth + 8) * static_cast<float>(i), 0}, palette::kViolet);
        // One line for the longest name ("4 Rocket launcher"): a hotkey label that wraps reads as two.
        // The hotkey shown is the player's own, on the device in use.
        if (auto* label = button->gameObject().transform().Find("Label"))
            if (auto* text = label->gameObject().GetComponent<engine::Text>()) {
                text->fontSize = 16;
                Hint(*text, "{Weapon" + std::to_string(i + 1) + "} " + WeaponDisplayName(gun.prefab));
            }
        auto* slot = button->gameObject().AddComponent<platform::character::ItemSlot>();
        slot->AddItem(gun);
        bars->weaponSlots[static_cast<std::size_t>(i)] = slot;
    }
    // Under the guns, the pad player's way to them (her number keys are on the buttons).
    GameObject* next = Widget(*hud, "NextWeapon", {1, 1}, {kGunPanelWidth, 24}, {-16, -222});
    engine::Text* nextText = Label(*next, "NextWeaponHint", "", {kGunPanelWidth, 24}, {0, 0}, 16);
    nextText->alignment = engine::TextAnchor::MiddleRight;
    nextText->shadow = true;
    Hint(*nextText, "{NextWeapon} Next weapon");
    engine::Button* holster = MakeButton(*hud, "HolsterButton", "H Holster", {1, 1}, {kHolsterButtonWidth, 44},
                                         {-16, -100}, palette::kPanel);
    if (auto* label = holster->gameObject().transform().Find("Label"))
        // Its hint names the binding; whether it says Draw or Holster is the status bars' to keep.
        if (auto* text = label->gameObject().GetComponent<engine::Text>()) {
            text->fontSize = kHolsterFontSize;
            bars->holsterLabel = text;
            bars->holsterHint = Hint(*text, "{Holster} Draw");
        }
    auto* shooter = player.GetComponent<platform::character::ShooterManager>();
    holster->AddListener([shooter] {
        if (!shooter) return;
        if (shooter->IsWeaponInHand()) shooter->HolsterWeapon(false);
        else shooter->DrawWeapon(false);
    });

    hud->AddComponent<platform::character::AimCanvas>();
    BuildHitFeedback(*hud, player);
    // The touch controls show only while the touch screen is in use; the mouse is held for
    // looking around while she plays.
    hud->AddComponent<game::controls::TouchControlsVisibility>()->controls =
        platform::character::BuildTouchControls(hud->transform());
    hud->AddComponent<game::controls::PointerCapture>();
    return hud;
}

}  // namespace game::scenes
