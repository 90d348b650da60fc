#pragma once
// Inventory: the character's carried items and the equip areas that show them, and what
// equipping an item means for this character: guns go to its ShooterManager (built by gunFactory,
// the package's own weapon type unless the game hands in its own), melee weapons to its
// MeleeManager's right hand. Items without a buildable prefab are refused with one warning.

#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "platform/character/item.h"
#include "platform/character/weapon_prefabs.h"

namespace platform::character {

class EquipArea;
class IShooterWeapon;
class MeleeWeapon;

class Inventory : public engine::Behaviour {
public:
    std::vector<Item> items;
    std::vector<EquipArea*> equipAreas;
    bool isOpen = false;
    engine::Event<bool> onOpenCloseInventory;
    GunFactory gunFactory;
    // Called with each weapon built for an item, so the game can give the item its own numbers (a
    // variant of a gun kind, one kind of melee weapon); may be empty.
    std::function<void(IShooterWeapon&, const Item&)> onGunBuilt;
    std::function<void(MeleeWeapon&, const Item&)> onMeleeBuilt;

    void OpenCloseInventory(bool open);
    void AddItem(const Item& item);
    bool RemoveItem(int id);
    const Item* FindItem(int id) const;

    // Builds ITEM's weapon in the character's hand; answers whether it did.
    bool EquipItem(const Item& item);
    void UnequipItem(const Item& item);

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<Inventory>& t);
};

}  // namespace platform::character
