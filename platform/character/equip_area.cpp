/*
 * Tracks which slot's item is in use and keeps that in step with the Inventory, which does the
 * actual equipping. AddItemToEquipSlot fills a slot and hands over to EquipItemAt, which lets go
 * of the old item, asks the Inventory for the new one and records it only on success. The index
 * and the item pointer change together, and the pointer aims into a slot, so an item is unequipped
 * before its slot is refilled or emptied.
 */
#include "platform/character/equip_area.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "platform/character/inventory.h"
#include "platform/character/item_slot.h"

namespace platform::character {
namespace {

engine::Ref<EquipArea>& Current() {
    static engine::Ref<EquipArea> area;
    return area;
}

}  // namespace

EquipArea* EquipArea::current() { return Current().Get(); }

void EquipArea::OnEnable() { Current() = this; }

// Disabling an area that is not the current one changes nothing. Otherwise another enabled area
// takes over, the last one the search returns, or null when there is none.
void EquipArea::OnDisable() {
    if (Current().Get() != this) return;
    EquipArea* fallback = nullptr;
    for (EquipArea* area : engine::FindObjectsOfType<EquipArea>())
        if (area != this && area->isActiveAndEnabled()) fallback = area;
    Current() = fallback;
}

Inventory* EquipArea::FindInventory() {
    if (!inventory) inventory = engine::FindObjectOfType<Inventory>();
    return inventory;
}

int EquipArea::IndexOf(const ItemSlot& slot) const {
    for (std::size_t i = 0; i < equipSlots.size(); ++i)
        if (equipSlots[i] == &slot) return static_cast<int>(i);
    return -1;
}

int EquipArea::SlotIndexFor(const Item& item) const {
    if (equipSlots.empty()) return -1;
    // With slots holding ids 3, none and 7, an item with id 7 gives 2 and one with id 5 gives 1.
    for (std::size_t i = 0; i < equipSlots.size(); ++i)
        if (equipSlots[i] && equipSlots[i]->item && equipSlots[i]->item->id == item.id) return static_cast<int>(i);
    for (std::size_t i = 0; i < equipSlots.size(); ++i)
        if (equipSlots[i] && !equipSlots[i]->item) return static_cast<int>(i);
    return indexOfEquippedItem >= 0 ? indexOfEquippedItem : 0;
}

bool EquipArea::AddItemToEquipSlot(int index, const Item& item) {
    if (index < 0 || index >= static_cast<int>(equipSlots.size()) || !equipSlots[static_cast<std::size_t>(index)]) {
        engine::Debug::LogWarning("EquipArea '" + gameObject().name() + "': no equip slot " + std::to_string(index));
        return false;
    }
    ItemSlot& slot = *equipSlots[static_cast<std::size_t>(index)];
    // Must come before the slot changes: with the index still set, EquipItemAt would return true
    // early without equipping the new item.
    if (index == indexOfEquippedItem) UnequipCurrentItem();  // what sat there is replaced
    slot.AddItem(item);
    if (onPickUpItemCallBack) onPickUpItemCallBack(*this, slot);
    return EquipItemAt(index);
}

bool EquipArea::EquipItemAt(int index) {
    if (index < 0 || index >= static_cast<int>(equipSlots.size())) return false;
    ItemSlot* slot = equipSlots[static_cast<std::size_t>(index)];
    if (!slot || !slot->item) return false;
    if (index == indexOfEquippedItem) return true;
    UnequipCurrentItem();
    Inventory* inv = FindInventory();
    // The old item is already let go here, so a refusal leaves nothing in use.
    if (!inv || !inv->EquipItem(*slot->item)) {
        if (!inv) engine::Debug::LogWarning("EquipArea '" + gameObject().name() + "': no inventory to equip into");
        return false;
    }
    indexOfEquippedItem = index;
    currentEquippedItem = &*slot->item;
    onEquipItem.Invoke(*this, *currentEquippedItem);
    return true;
}

void EquipArea::UnequipCurrentItem() {
    if (!currentEquippedItem) return;
    // Copied, and the fields cleared first, so listeners see nothing in use and the item they get
    // does not depend on its slot.
    const Item item = *currentEquippedItem;
    currentEquippedItem = nullptr;
    indexOfEquippedItem = -1;
    if (Inventory* inv = FindInventory()) inv->UnequipItem(item);
    onUnequipItem.Invoke(*this, item);
}

void EquipArea::RemoveCurrentItem() {
    // Saved because UnequipCurrentItem resets it to -1.
    const int index = indexOfEquippedItem;
    UnequipCurrentItem();
    if (index >= 0 && index < static_cast<int>(equipSlots.size()) && equipSlots[static_cast<std::size_t>(index)])
        equipSlots[static_cast<std::size_t>(index)]->RemoveItem();
}

void EquipArea::RemoveItemOfEquipSlot(ItemSlot& slot) {
    // The first test matters when nothing is in use: a slot outside this area gives -1, which
    // would equal indexOfEquippedItem.
    if (IndexOf(slot) >= 0 && IndexOf(slot) == indexOfEquippedItem) UnequipCurrentItem();
    slot.RemoveItem();
}

void EquipArea::Reflect(engine::TypeBuilder<EquipArea>& t) {
    t.Base<engine::Behaviour>()
        .Field("equipSlots", &EquipArea::equipSlots)
        .Field("indexOfEquippedItem", &EquipArea::indexOfEquippedItem)
        .Field("inventory", &EquipArea::inventory)
        .Static("current", [] { return EquipArea::current(); })
        .Operation("RemoveCurrentItem", &EquipArea::RemoveCurrentItem)
        .Operation("UnequipCurrentItem", &EquipArea::UnequipCurrentItem)
        .Operation("EquipItemAt", &EquipArea::EquipItemAt);
}

}  // namespace platform::character
