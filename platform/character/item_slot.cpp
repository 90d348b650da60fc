/*
 * Connects an item slot to its button and to the current equip area. Start subscribes OnPressed to
 * a Button on the same object, and OnDestroy takes that subscription back. A press passes the
 * active check and goes on to Equip, which asks the area for a slot index and gives it a copy of
 * the item.
 */
#include "platform/character/item_slot.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "platform/character/equip_area.h"

namespace platform::character {

bool ItemSlot::OnPressed() { return isActiveAndEnabled() && Equip(); }

bool ItemSlot::Equip() {
    if (!isValid || !item || destroyPending()) return false;
    EquipArea* area = EquipArea::current();
    if (!area) {
        engine::Debug::LogWarning("ItemSlot '" + gameObject().name() + "': no equip area in the scene to equip into");
        return false;
    }
    const Item chosen = *item;  // the area may write into this very slot
    return area->AddItemToEquipSlot(area->SlotIndexFor(chosen), chosen);
}

void ItemSlot::Start() {
    if (auto* button = GetComponent<engine::Button>()) listener_ = button->AddListener([this] { OnPressed(); });
}

void ItemSlot::OnDestroy() {
    // Zero means nothing was subscribed, as when Start found no button.
    if (listener_ == 0) return;
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Remove(listener_);
    listener_ = 0;
}

void ItemSlot::Reflect(engine::TypeBuilder<ItemSlot>& t) {
    t.Base<engine::Behaviour>()
        .Field("isValid", &ItemSlot::isValid)
        .Property("HasItem", [](ItemSlot& s) { return s.HasItem(); })
        .Operation("OnPressed", &ItemSlot::OnPressed)
        .Operation("RemoveItem", &ItemSlot::RemoveItem);
}

}  // namespace platform::character
