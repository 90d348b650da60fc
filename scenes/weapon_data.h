#pragma once
// The guns' balance, shipped in data/weapons.json: per gun (Pistol, Rifle, Sniper,
// RocketLauncher) what it does in the player's hands (damage, clip, fire rate, reload time,
// range, the reserve she starts with) and in an AI gunner's (damage and fire rate of its rounds),
// and how well AI gunners shoot (the reaction time before a first round and the accuracy model of
// platform/character/ai_accuracy.h) and from how far they open fire.
//
// The weapon inventory offers five variants of each kind (the four guns and melee weapons), each
// with its own name and numbers on top of its kind's, and which of them are free from the start.
//
// What the file leaves out keeps the built-in value; a missing or broken file, or a bad entry or
// value, is reported with one error line naming the file and the key, and the built-in value is
// used for it. So a slipped digit never hands out a thousand rockets or a one-shot pistol.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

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

// A melee weapon's hit: damage per blow, percent of a blow stopped while blocking, stamina a swing costs.
struct MeleeStats {
    int damage = 20;
    float defenseRate = 60.0f;
    float staminaCost = 15.0f;
};

// The weapon panel's rows: the four gun kinds in GunKind order, then the melee weapons.
enum class WeaponRow { Pistol, Rifle, Sniper, RocketLauncher, Melee };
inline constexpr int kWeaponRowCount = 5;
inline constexpr int kVariantsPerRow = 5;
const char* WeaponRowName(WeaponRow row);  // "Pistol" .. "RocketLauncher", "Melee"

struct WeaponVariant {
    std::string name;   // shown on its button; unique within its row
    bool free = false;  // usable from the start, without an ad
    WeaponEntry gun;    // a gun row's: its kind's numbers with this variant's own
    MeleeStats melee;   // the melee row's
};

struct WeaponData {
    std::array<WeaponEntry, 4> guns;                                                   // by GunKind
    std::array<std::array<WeaponVariant, kVariantsPerRow>, kWeaponRowCount> variants;  // by WeaponRow
    platform::character::AIAccuracy accuracy;
    float reactionTime = 0.8f;
    float engageRange = 18.0f;  // metres within which an AI gunner that sees her opens fire

    const WeaponEntry& Of(platform::character::GunKind kind) const { return guns[static_cast<std::size_t>(kind)]; }
    const WeaponVariant& Variant(WeaponRow row, int index) const {
        return variants[static_cast<std::size_t>(row)][static_cast<std::size_t>(index)];
    }
    // ROW's variant called NAME, or null.
    const WeaponVariant* FindVariant(WeaponRow row, std::string_view name) const;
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
