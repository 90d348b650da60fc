#pragma once
// What both item-button variants do to the female model through the character-selection screen:
// wear an item (its slot's saving setter), preview one (the preview setter), and unlock one for
// good. Unlocking writes the unlock flag and the worn slot together with whatever else the same
// step changes (the charge of a cash purchase, the ad count that earned it) in one grouped write,
// so a purchase is in the saved progress whole or not at all.

#include <optional>
#include <string>

#include "game/economy/outfit_types.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game::dressing {

// The saving setter of CATEGORY with ITEM on the screen's manager; nothing without a manager.
void Wear(OutfitType category, int item);
// The preview setter; nothing for a bag, which has none.
void Preview(OutfitType category, int item);

// Shows ITEM on the model and saves, in one write, its unlock flag, the slot's worn index and,
// when given, the new cash BALANCE and the ad COUNTER key's value.
void Unlock(OutfitType category, int item, std::optional<int> balance, const std::string* counterKey = nullptr,
            int counter = 0);

// The item button's lock overlay: its second child, if it has one.
engine::GameObject* LockOverlay(engine::GameObject& itemButton);
// Writes TEXT into the first child's label of BUTTON, if it has one.
void SetButtonLabel(engine::Button* button, const std::string& text);

}  // namespace game::dressing
