/*
 * Changes the female model through the live CharacterSelectionManager and keeps the choice in
 * PlayerPrefs. Showing an item and saving it are separate steps, so a preview leaves the saved
 * slot alone, while wearing or unlocking records the item too.
 */
#include "game/economy/outfit_dressing.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/economy/cash_balance.h"
#include "game/economy/character_selection_manager.h"

namespace game::dressing {

void Wear(OutfitType category, int item) {
    CharacterSelectionManager* manager = CharacterSelectionManager::instance.Get();
    // An out-of-range category is dropped before it can reach the manager or be turned into a slot
    // key.
    if (!manager || !IsOutfitType(category)) return;
    manager->ShowFemaleItem(category, item);
    engine::PlayerPrefs::SetInt(CharacterSelectionManager::FemaleSlotKey(category), item);
}

void Preview(OutfitType category, int item) {
    CharacterSelectionManager* manager = CharacterSelectionManager::instance.Get();
    if (!manager || !IsOutfitType(category) || category == OutfitType::Bag) return;
    manager->ShowFemaleItem(category, item);
}

// The four branches differ only in which optional values join the write. A balance of 0 is still
// saved, because the test is whether a balance was given, not its value. Without a manager only
// the showing is skipped; the save still happens.
void Unlock(OutfitType category, int item, std::optional<int> balance, const std::string* counterKey, int counter) {
    if (CharacterSelectionManager* manager = CharacterSelectionManager::instance.Get())
        manager->ShowFemaleItem(category, item);
    const std::string unlock = SaveKeys::IsUnlock(category, item);
    const std::string_view slot = CharacterSelectionManager::FemaleSlotKey(category);
    if (balance && counterKey)
        engine::PlayerPrefs::SetInts(
            {{unlock, 1}, {slot, item}, {cash::kBalanceKey, *balance}, {*counterKey, counter}});
    else if (balance) engine::PlayerPrefs::SetInts({{unlock, 1}, {slot, item}, {cash::kBalanceKey, *balance}});
    else if (counterKey) engine::PlayerPrefs::SetInts({{unlock, 1}, {slot, item}, {*counterKey, counter}});
    else engine::PlayerPrefs::SetInts({{unlock, 1}, {slot, item}});
}

engine::GameObject* LockOverlay(engine::GameObject& itemButton) {
    // Found by position: with fewer than two children the result is null, so callers must test it.
    const auto& children = itemButton.transform().children();
    return children.size() > 1 ? &children[1]->gameObject() : nullptr;
}

void SetButtonLabel(engine::Button* button, const std::string& text) {
    if (!button) return;
    const auto& children = button->transform().children();
    if (children.empty()) return;
    if (auto* label = children[0]->gameObject().GetComponent<engine::Text>()) label->text = text;
}

}  // namespace game::dressing
