#pragma once
// Item: one thing the player can carry. The prefab names what equipping it builds ("Pistol",
// "Rifle", "Sniper", "RocketLauncher" for guns, a melee weapon's name for melee items); id is
// unique within an inventory.

#include <string>

namespace platform::character {

enum class ItemType { Shooter, Melee, Consumable, Ammo };

struct Item {
    int id = 0;
    std::string name;
    ItemType type = ItemType::Shooter;
    std::string prefab;

    friend bool operator==(const Item&, const Item&) = default;
};

}  // namespace platform::character
