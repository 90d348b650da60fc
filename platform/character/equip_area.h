#pragma once
// EquipArea: the slots of items ready to use (the weapon wheel or bar) and which one is in use.
// indexOfEquippedItem is -1 or a slot holding currentEquippedItem; equipping builds the item's
// weapon through the character's Inventory, unequipping holsters and removes it. The scene's area
// is EquipArea::current(): the last one enabled (the HUD asks it to remove the current item).

#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "platform/character/item.h"

namespace platform::character {

class Inventory;
class ItemSlot;

class EquipArea : public engine::Behaviour {
public:
    std::vector<ItemSlot*> equipSlots;
    int indexOfEquippedItem = -1;
    Item* currentEquippedItem = nullptr;  // points into the equipped slot's item
    Inventory* inventory = nullptr;       // found in the scene when not given

    std::function<void(EquipArea&, ItemSlot&)> onPickUpItemCallBack;
    engine::Event<EquipArea&, const Item&> onEquipItem;
    engine::Event<EquipArea&, const Item&> onUnequipItem;

    static EquipArea* current();

    // Puts ITEM in slot INDEX (replacing what was there) and equips it. An index out of range
    // writes one warning and does nothing; answers whether it was equipped.
    bool AddItemToEquipSlot(int index, const Item& item);
    // Where a picked-up item goes: the slot holding the same id, else the first empty one, else
    // the slot in use, else slot 0; -1 when the area has no slot.
    int SlotIndexFor(const Item& item) const;
    bool EquipItemAt(int index);
    void UnequipCurrentItem();
    // Unequips the item in use and takes it out of its slot.
    void RemoveCurrentItem();
    void RemoveItemOfEquipSlot(ItemSlot& slot);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<EquipArea>& t);

private:
    Inventory* FindInventory();
    int IndexOf(const ItemSlot& slot) const;
};

}  // namespace platform::character
