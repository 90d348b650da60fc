/*
 * Keeps the slots of one equip area free of duplicates by reacting to its pick-up callback. Start
 * installs that callback and subscribes to the inventory found among the parents, and OnDestroy
 * undoes both. Items count as the same when their ids match, even if they are separate objects.
 */
#include "game/combat/player/kr_equip_area_control.h"

#include "engine/core/game_object.h"
#include "platform/character/equip_area.h"
#include "platform/character/inventory.h"
#include "platform/character/item_slot.h"

namespace game {

void krEquipAreaControl::Start() {
    platform::character::EquipArea* watched = area.Get();
    // Assigned rather than added, so it replaces any handler already there. It captures this,
    // which is why OnDestroy must clear it.
    if (watched)
        watched->onPickUpItemCallBack = [this](platform::character::EquipArea& a, platform::character::ItemSlot& s) {
            OnPickUpItemCallBack(a, s);
        };
    if (auto* inventory = gameObject().GetComponentInParent<platform::character::Inventory>())
        openSubscription_ = inventory->onOpenCloseInventory.Add([this](bool open) { OnOpen(open); });
}

void krEquipAreaControl::OnDestroy() {
    if (platform::character::EquipArea* watched = area.Get()) watched->onPickUpItemCallBack = nullptr;
    // Still zero when Start found no inventory to subscribe to.
    if (openSubscription_ == 0) return;
    if (auto* inventory = gameObject().GetComponentInParent<platform::character::Inventory>())
        inventory->onOpenCloseInventory.Remove(openSubscription_);
}

void krEquipAreaControl::OnOpen(bool /*value*/) {}

void krEquipAreaControl::OnPickUpItemCallBack(platform::character::EquipArea& target,
                                              platform::character::ItemSlot& slot) {
    if (!slot.HasItem()) return;
    const int id = slot.item->id;
    // Copied first: removing an item may let the area tidy its slot list.
    const std::vector<platform::character::ItemSlot*> slots = target.equipSlots;
    for (platform::character::ItemSlot* other : slots) {
        // Skipping the slot just filled keeps the new pick: with ids 7, 3, 7 and a pick into the
        // third slot, only the first is emptied.
        if (!other || other == &slot || !other->HasItem()) continue;
        if (other->item->id == id) target.RemoveItemOfEquipSlot(*other);
    }
}

void krEquipAreaControl::Reflect(engine::TypeBuilder<krEquipAreaControl>& t) {
    t.Base<engine::Behaviour>()
        .Field("area", &krEquipAreaControl::area)
        .Operation("OnOpen", &krEquipAreaControl::OnOpen)
        .Operation("OnPickUpItemCallBack", &krEquipAreaControl::OnPickUpItemCallBack);
}

}  // namespace game
