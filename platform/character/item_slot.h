#pragma once
// ItemSlot: one place an item can sit — a slot of an EquipArea, or an inventory button. On an
// object with an engine Button, pressing the button (when the slot is valid and holds an item)
// equips that item in the scene's current EquipArea.

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "platform/character/item.h"

namespace platform::character {

class ItemSlot : public engine::Behaviour {
public:
    std::optional<Item> item;
    bool isValid = true;  // off: shown greyed out, pressing does nothing

    bool HasItem() const { return item.has_value(); }
    void AddItem(const Item& value) { item = value; }
    void RemoveItem() { item.reset(); }
    // What the button does; answers whether an item was equipped. A slot that is switched off
    // (its button hidden) equips nothing.
    bool OnPressed();
    // Equips the item whether or not the button is on screen: for a key standing in for it (the
    // weapon hotkeys work with the weapon panel closed). Refused like OnPressed otherwise.
    bool Equip();

    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<ItemSlot>& t);

private:
    engine::SubscriptionId listener_ = 0;
};

}  // namespace platform::character
