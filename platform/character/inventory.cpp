/*
 * Keeps the carried items and turns an item into a held weapon. Start links the inventory with its
 * equip areas. EquipItem chooses by item type: it finds the matching manager on the same object,
 * builds the weapon in the hand, lets the game's callback adjust it and only then hands it to the
 * manager. UnequipItem goes through the same managers to take the weapon away. Neither one changes
 * the item list.
 */
#include "platform/character/inventory.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "platform/character/equip_area.h"
#include "platform/character/melee_manager.h"
#include "platform/character/melee_weapon.h"
#include "platform/character/shooter_manager.h"
#include "platform/character/shooter_weapon_interface.h"

namespace platform::character {

void Inventory::Awake() {
    // A factory set before Awake is kept.
    if (!gunFactory) gunFactory = DefaultGunFactory();
}

void Inventory::Start() {
    // The scene's current area is only a fallback for an empty list.
    if (equipAreas.empty())
        if (EquipArea* area = EquipArea::current()) equipAreas.push_back(area);
    // An area that already has an inventory keeps it.
    for (EquipArea* area : equipAreas)
        if (area && !area->inventory) area->inventory = this;
}

void Inventory::OpenCloseInventory(bool open) {
    // Listeners hear changes only; opening an open inventory raises nothing.
    if (open == isOpen) return;
    isOpen = open;
    onOpenCloseInventory.Invoke(open);
}

void Inventory::AddItem(const Item& item) {
    // An item with a known id replaces the old entry in place, which keeps ids unique and the
    // order unchanged.
    auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.id == item.id; });
    if (it != items.end()) *it = item;
    else items.push_back(item);
}

bool Inventory::RemoveItem(int id) {
    return std::erase_if(items, [id](const Item& i) { return i.id == id; }) > 0;
}

// The pointer leads into the items vector, so adding or removing items can invalidate it; copy the
// item to keep it.
const Item* Inventory::FindItem(int id) const {
    auto it = std::find_if(items.begin(), items.end(), [id](const Item& i) { return i.id == id; });
    return it == items.end() ? nullptr : &*it;
}

bool Inventory::EquipItem(const Item& item) {
    switch (item.type) {
        case ItemType::Shooter: {
            auto* shooter = GetComponent<ShooterManager>();
            // Manager and gun kind are both checked before building, so a refusal leaves no stray
            // weapon in the hand.
            const auto kind = GunKindFromName(item.prefab);
            if (!shooter || !kind) {
                engine::Debug::LogWarning("Inventory: cannot equip '" + item.name + "' (" +
                                          (shooter ? "unknown gun '" + item.prefab + "'" : "no shooter manager") + ")");
                return false;
            }
            // Checked again because EquipItem may run before Awake, or after the factory was
            // cleared; calling an empty std::function throws.
            if (!gunFactory) gunFactory = DefaultGunFactory();
            IShooterWeapon* gun = gunFactory(WeaponHand(gameObject()), *kind);
            if (!gun) return false;
            if (onGunBuilt) onGunBuilt(*gun, item);
            shooter->EquipWeapon(gun, false);
            shooter->DrawWeapon();
            return true;
        }
        case ItemType::Melee: {
            auto* melee = GetComponent<MeleeManager>();
            if (!melee) {
                engine::Debug::LogWarning("Inventory: cannot equip '" + item.name + "' (no melee manager)");
                return false;
            }
            // The old right-hand weapon's object is destroyed here, and SetRightWeapon below
            // replaces the pointer to it.
            if (melee->rightWeapon) engine::Destroy(&melee->rightWeapon->gameObject());
            MeleeWeapon* weapon = BuildMeleeWeapon(WeaponHand(gameObject()),
                                                   item.prefab.empty() ? item.name : item.prefab);
            if (onMeleeBuilt) onMeleeBuilt(*weapon, item);
            melee->SetRightWeapon(weapon);
            return true;
        }
        // These types leave the switch for the shared warning below.
        case ItemType::Consumable:
        case ItemType::Ammo: break;
    }
    engine::Debug::LogWarning("Inventory: '" + item.name + "' is not something to hold");
    return false;
}

void Inventory::UnequipItem(const Item& item) {
    // Only the type is looked at: the weapon being held is removed, without comparing it to the
    // item.
    if (item.type == ItemType::Shooter) {
        if (auto* shooter = GetComponent<ShooterManager>()) shooter->RemoveWeapon();
    } else if (item.type == ItemType::Melee) {
        if (auto* melee = GetComponent<MeleeManager>(); melee && melee->rightWeapon) {
            engine::Destroy(&melee->rightWeapon->gameObject());
            // Clearing the pointer keeps a later EquipItem from destroying the same object again.
            melee->SetRightWeapon(nullptr);
        }
    }
}

void Inventory::Reflect(engine::TypeBuilder<Inventory>& t) {
    t.Base<engine::Behaviour>()
        .Field("equipAreas", &Inventory::equipAreas)
        .Field("isOpen", &Inventory::isOpen)
        .Operation("OpenCloseInventory", &Inventory::OpenCloseInventory)
        .Operation("RemoveItem", &Inventory::RemoveItem);
}

}  // namespace platform::character
