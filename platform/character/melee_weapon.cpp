/*
 * Registers the weapon's name and its tuning numbers under string keys, on top of the Behaviour
 * base, so that they can be reached by name at run time.
 */
#include "platform/character/melee_weapon.h"

namespace platform::character {

void MeleeWeapon::Reflect(engine::TypeBuilder<MeleeWeapon>& t) {
    t.Base<engine::Behaviour>()
        .Field("weaponName", &MeleeWeapon::weaponName)
        .Field("damage", &MeleeWeapon::damage)
        .Field("strongDamageMultiplier", &MeleeWeapon::strongDamageMultiplier)
        .Field("hitRadius", &MeleeWeapon::hitRadius)
        .Field("defenseRate", &MeleeWeapon::defenseRate)
        .Field("staminaCost", &MeleeWeapon::staminaCost);
}

}  // namespace platform::character
