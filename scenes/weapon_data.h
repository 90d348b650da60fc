#pragma once
// The guns' balance, shipped in data/weapons.json: per gun (Pistol, Rifle, Sniper,
// RocketLauncher) what it does in the player's hands (damage, clip, fire rate, reload time,
// range, the reserve she starts with) and in an AI gunner's (damage and fire rate of its rounds),
// and how well AI gunners shoot (the reaction time before a first round and the accuracy model of
// platform/character/ai_accuracy.h) and from how far they open fire.
//
// What the file leaves out keeps the built-in value; a missing or broken file, or a bad entry or
// value, is reported with one error line naming the file and the key, and the built-in value is
// used for it. So a slipped digit never hands out a thousand rockets or a one-shot pistol.

#include <array>
#include <filesystem>

#include "platform/character/ai_accuracy.h"
#include "platform/character/weapon_prefabs.h"

namespace engine {
class GameObject;
}

namespace game::scenes {

struct WeaponEntry {
    platform::character::GunStats player;  // for the rocket launcher, damage is the blast's
    int startingAmmo = 0;                  // reserve rounds beside the full clip
    int aiDamage = 0;                      // damage of one round an AI gunner fires
    float aiFireRate = 0;                  // rounds per second an AI gunner fires at most
};

struct WeaponData {
    std::array<WeaponEntry, 4> guns;  // by GunKind
    platform::character::AIAccuracy accuracy;
    float reactionTime = 0.8f;
    float engageRange = 18.0f;  // metres within which an AI gunner that sees her opens fire

    const WeaponEntry& Of(platform::character::GunKind kind) const { return guns[static_cast<std::size_t>(kind)]; }
};

WeaponData DefaultWeaponData();
WeaponData LoadWeaponData(const std::filesystem::path& file);
// The data folder's weapons.json, read once per folder (the tests change folders).
const WeaponData& GameWeaponData();

// The player's stats of KIND onto a gun component (a ShooterWeapon chain).
template <class W>
void ApplyPlayerWeapon(W& weapon, const WeaponEntry& entry) {
    platform::character::ApplyGunStats(weapon, entry.player);
}

// An AI gunner's gun and aim from DATA: the damage and fire rate of its gun's kind, the reaction
// time, accuracy and the range it opens fire from. A character without a gun or a shooter controller is left as it is.
void ApplyAIWeaponData(engine::GameObject& character, const WeaponData& data);

}  // namespace game::scenes
