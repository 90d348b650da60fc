#pragma once
// MeleeWeapon: a hand-held melee weapon (bat, pipe, knife). It only describes the hit: where the
// hit spheres sit along the blade (local points of the weapon's object), how big they are, how
// hard it hits and how much it shields while blocking. The MeleeManager that holds it runs the
// swing and the hit window.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"

namespace platform::character {

class MeleeWeapon : public engine::Behaviour {
public:
    std::string weaponName = "Bat";
    int damage = 20;
    float strongDamageMultiplier = 1.5f;
    float hitRadius = 0.2f;
    // Local points of this object swept by hit spheres during the hit window.
    std::vector<engine::Vector3> hitPoints{{0, 0, 0.35f}, {0, 0, 0.7f}};
    // Percent of an incoming hit stopped while blocking with this weapon (0..100).
    float defenseRate = 60.0f;
    float staminaCost = 15.0f;

    static void Reflect(engine::TypeBuilder<MeleeWeapon>& t);
};

}  // namespace platform::character
