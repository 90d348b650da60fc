/*
 * Lays the weapon buttons out as a grid with one titled row per kind, and returns them so that
 * rows[r][i] is the button of variant i in row r. For each cell BuildWeaponPanel either moves a
 * hotkey button over from the HUD or makes a new one, and from there both go through the same
 * placing, label sizing and locking. The HUD's "Weapons" object is used up on the way: its gun
 * buttons change parent and the rest is destroyed with it.
 */
#include "scenes/gameplay/weapon_panel_builder.h"

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/character/item_slot.h"
#include "platform/character/weapon_prefabs.h"
#include "scenes/gameplay/lock_overlay.h"
#include "scenes/player/player_builder.h"
#include "scenes/ui_builder.h"

namespace game::scenes {
namespace {

using engine::GameObject;
namespace wp = weapon_panel;

constexpr int kWeaponFontSize = 14;
const char* const kWeaponRowTitles[kWeaponRowCount] = {"Pistols", "Rifles", "Snipers", "Rockets", "Melee"};

// Offsets count from the panel's top left corner, so lower rows have a more negative y. Index 2 in
// row 1 lands at x = 6 + 96 + 150 * 2 = 402 and y = -6 - 46 = -52.
void PlaceWeaponButton(GameObject& button, int row, int index) {
    auto* rect = button.GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->Place({0, 1}, {wp::kButtonWidth, wp::kButtonHeight},
                {wp::kGap + wp::kLabelWidth + (wp::kButtonWidth + wp::kGap) * static_cast<float>(index),
                 -wp::kGap - (wp::kButtonHeight + wp::kGap) * static_cast<float>(row)});
}

void SetWeaponFontSize(GameObject& button) {
    if (engine::Transform* label = button.transform().Find("Label"))
        if (auto* text = label->gameObject().GetComponent<engine::Text>()) text->fontSize = kWeaponFontSize;
}

}  // namespace

// Button 0 of a gun row is named after the player's gun item, which is how BuildWeaponPanel finds
// it under "Weapons"; a different name here would make it build a second button instead.
std::string WeaponButtonName(WeaponRow row, int index) {
    if (row != WeaponRow::Melee && index == 0) return PlayerGunItem(static_cast<int>(row)).prefab + "Button";
    return std::string(WeaponRowName(row)) + std::to_string(index) + "Button";
}

std::array<std::vector<GameObject*>, kWeaponRowCount> BuildWeaponPanel(GameObject& panel, GameObject& playerHud) {
    std::array<std::vector<GameObject*>, kWeaponRowCount> rows;
    engine::Transform* hotkeys = playerHud.transform().Find("Weapons");
    const WeaponData& data = GameWeaponData();
    for (int r = 0; r < kWeaponRowCount; ++r) {
        const auto row = static_cast<WeaponRow>(r);
        const engine::Vector2 titleSize{wp::kLabelWidth - 8, wp::kButtonHeight};
        engine::Text* title = Label(panel, std::string(WeaponRowName(row)) + "Title", kWeaponRowTitles[r], titleSize,
                                    {0, 0}, 16, palette::kCyan);
        title->alignment = engine::TextAnchor::MiddleLeft;
        if (auto* rect = title->gameObject().GetComponent<engine::RectTransform>())
            rect->Place({0, 1}, titleSize,
                        {wp::kGap + 4, -wp::kGap - (wp::kButtonHeight + wp::kGap) * static_cast<float>(r)});
        for (int i = 0; i < kVariantsPerRow; ++i) {
            const WeaponVariant& variant = data.Variant(row, i);
            GameObject* button = nullptr;
            // The hotkey gun keeps its button, slot and listeners.
            if (engine::Transform* moved = hotkeys ? hotkeys->Find(WeaponButtonName(row, i)) : nullptr;
                moved && row != WeaponRow::Melee && i == 0) {
                // This has to come before "Weapons" is destroyed below, or the button would go
                // with its parent.
                moved->SetParent(&panel.transform(), false);
                button = &moved->gameObject();
            } else {
                button = &MakeButton(panel, WeaponButtonName(row, i), variant.name, {0, 1},
                                     {wp::kButtonWidth, wp::kButtonHeight}, {0, 0}, palette::kViolet)
                              ->gameObject();
                // Only new buttons are given a slot and an item here, because a moved one already
                // carries its own.
                button->AddComponent<platform::character::ItemSlot>()->AddItem(WeaponPanelItem(row, i));
            }
            PlaceWeaponButton(*button, r, i);
            SetWeaponFontSize(*button);
            AddLockOverlay(*button, !variant.free);
            // The overlay only shows the lock; the slot itself is closed here, for moved buttons
            // as well as new ones.
            if (!variant.free) {
                if (auto* slot = button->GetComponent<platform::character::ItemSlot>()) {
                    slot->isValid = false;
                    slot->set_enabled(false);
                }
            }
            rows[static_cast<std::size_t>(r)].push_back(button);
        }
    }
    if (hotkeys) engine::Destroy(&hotkeys->gameObject());
    return rows;
}

}  // namespace game::scenes
