#include "scenes/weapon_data.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/combat/ai/ai_chains.h"
#include "platform/character/shooter_weapon_interface.h"
#include "scenes/data_file.h"
#include "scenes/game_config.h"

namespace game::scenes {
namespace {

using nlohmann::json;
using platform::character::GunKind;

constexpr GunKind kKinds[] = {GunKind::Pistol, GunKind::Rifle, GunKind::Sniper, GunKind::RocketLauncher};

void BadWeaponFile(const std::filesystem::path& file, const std::string& what) {
    engine::Debug::LogError("weapons " + file.string() + ": " + what);
}

std::string Text(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// VALUE as a number within LO..HI, written to OUT; otherwise one line and OUT kept.
template <class T>
void ReadNumber(const std::filesystem::path& file, const json& value, const std::string& at, double lo, double hi,
                const char* unit, T& out) {
    if (IsFiniteNumber(value) && value.get<double>() >= lo && value.get<double>() <= hi) {
        if constexpr (std::is_integral_v<T>) {
            if (value.get<double>() != static_cast<double>(static_cast<long long>(value.get<double>()))) {
                BadWeaponFile(file, at + " must be a whole number; using the built-in value");
                return;
            }
        }
        out = static_cast<T>(value.get<double>());
        return;
    }
    BadWeaponFile(file, at + " must be a number from " + Text(lo) + " to " + Text(hi) + " " + unit +
                            "; using the built-in value");
}

void ReadGun(const std::filesystem::path& file, const json& object, const std::string& where, GunKind kind,
             WeaponEntry& out) {
    const bool rocket = kind == GunKind::RocketLauncher;
    for (const auto& [key, value] : object.items()) {
        const std::string at = where + "." + key;
        if (key == "damage") {
            ReadNumber(file, value, at, 0, 1000, "health per round",
                       rocket ? out.player.explosion.damage : out.player.damage);
        } else if (key == "clip_size") {
            ReadNumber(file, value, at, 1, 200, "rounds", out.player.clipSize);
        } else if (key == "fire_rate") {
            ReadNumber(file, value, at, 0.1, 30, "rounds per second", out.player.fireRate);
        } else if (key == "reload_time") {
            ReadNumber(file, value, at, 0, 10, "s", out.player.reloadTime);
        } else if (key == "range") {
            ReadNumber(file, value, at, 1, 1000, "m", out.player.range);
        } else if (key == "blast_radius" && rocket) {
            ReadNumber(file, value, at, 0.5, 20, "m", out.player.explosion.radius);
        } else if (key == "starting_ammo") {
            ReadNumber(file, value, at, 0, 999, "rounds", out.startingAmmo);
        } else if (key == "ai_damage") {
            ReadNumber(file, value, at, 0, 1000, "health per round", out.aiDamage);
        } else if (key == "ai_fire_rate") {
            ReadNumber(file, value, at, 0.1, 30, "rounds per second", out.aiFireRate);
        } else {
            BadWeaponFile(file, at + " is not a weapon setting; ignored");
        }
    }
}

void ReadAccuracy(const std::filesystem::path& file, const json& object, platform::character::AIAccuracy& out) {
    for (const auto& [key, value] : object.items()) {
        const std::string at = "accuracy." + key;
        if (key == "close_range") ReadNumber(file, value, at, 0, 200, "m", out.closeRange);
        else if (key == "close_hit_chance") ReadNumber(file, value, at, 0, 1, "(a chance)", out.closeHitChance);
        else if (key == "far_range") ReadNumber(file, value, at, 0, 500, "m", out.farRange);
        else if (key == "far_hit_chance") ReadNumber(file, value, at, 0, 1, "(a chance)", out.farHitChance);
        else if (key == "speed_penalty") ReadNumber(file, value, at, 0, 10, "per m/s", out.speedPenalty);
        else if (key == "cover_factor") ReadNumber(file, value, at, 0, 1, "(a multiplier)", out.coverFactor);
        else if (key == "crouch_factor") ReadNumber(file, value, at, 0, 1, "(a multiplier)", out.crouchFactor);
        else BadWeaponFile(file, at + " is not an accuracy setting; ignored");
    }
}

}  // namespace

// The shipped file's numbers, so a lost or broken file plays the same game.
WeaponData DefaultWeaponData() {
    WeaponData d;
    for (GunKind kind : kKinds)
        d.guns[static_cast<std::size_t>(kind)].player = platform::character::DefaultGunStats(kind);
    auto& pistol = d.guns[static_cast<std::size_t>(GunKind::Pistol)];
    pistol.startingAmmo = 96, pistol.aiDamage = 12, pistol.aiFireRate = 2.5f;
    auto& rifle = d.guns[static_cast<std::size_t>(GunKind::Rifle)];
    rifle.startingAmmo = 150, rifle.aiDamage = 9, rifle.aiFireRate = 5.0f;
    auto& sniper = d.guns[static_cast<std::size_t>(GunKind::Sniper)];
    sniper.startingAmmo = 20, sniper.aiDamage = 30, sniper.aiFireRate = 0.5f;
    auto& rocket = d.guns[static_cast<std::size_t>(GunKind::RocketLauncher)];
    rocket.startingAmmo = 3, rocket.aiDamage = 40, rocket.aiFireRate = 0.3f;
    d.reactionTime = 0.9f;
    d.engageRange = 18.0f;
    auto& a = d.accuracy;
    a.closeRange = 8.0f, a.closeHitChance = 0.75f, a.farRange = 30.0f, a.farHitChance = 0.1f;
    a.speedPenalty = 0.08f, a.coverFactor = 0.35f, a.crouchFactor = 0.35f;
    return d;
}

WeaponData LoadWeaponData(const std::filesystem::path& file) {
    WeaponData data = DefaultWeaponData();
    std::string problem;
    const std::optional<json> read = ReadDataObject(file, &problem);
    if (!read) {
        BadWeaponFile(file, problem + "; using the built-in weapons");
        return data;
    }
    for (const auto& [key, value] : read->items()) {
        if (key == "reaction_time") {
            ReadNumber(file, value, key, 0, 10, "s", data.reactionTime);
        } else if (key == "engage_range") {
            ReadNumber(file, value, key, 2, 100, "m", data.engageRange);
        } else if (key == "accuracy") {
            if (value.is_object()) ReadAccuracy(file, value, data.accuracy);
            else BadWeaponFile(file, "accuracy must be an object; using the built-in accuracy");
        } else if (key == "weapons") {
            if (!value.is_object()) {
                BadWeaponFile(file, "weapons must be an object of guns by name; using the built-in guns");
                continue;
            }
            for (const auto& [name, gun] : value.items()) {
                const std::string where = "weapons." + name;
                const auto kind = platform::character::GunKindFromName(name);
                if (!kind) {
                    BadWeaponFile(file, where + " is not a gun (Pistol, Rifle, Sniper, RocketLauncher); ignored");
                } else if (!gun.is_object()) {
                    BadWeaponFile(file, where + " must be an object; using the built-in " + name);
                } else {
                    ReadGun(file, gun, where, *kind, data.guns[static_cast<std::size_t>(*kind)]);
                }
            }
        } else {
            BadWeaponFile(file, key + " is not a weapons setting; ignored");
        }
    }
    const auto& a = data.accuracy;
    if (a.closeRange > a.farRange) {
        BadWeaponFile(file, "accuracy.close_range is beyond accuracy.far_range; using the built-in pair");
        const platform::character::AIAccuracy built = DefaultWeaponData().accuracy;
        data.accuracy.closeRange = built.closeRange;
        data.accuracy.farRange = built.farRange;
    }
    return data;
}

const WeaponData& GameWeaponData() {
    static std::map<std::filesystem::path, WeaponData> byFolder;
    const std::filesystem::path folder = FindDataFolder();
    auto it = byFolder.find(folder);
    if (it == byFolder.end()) it = byFolder.emplace(folder, LoadWeaponData(folder / "weapons.json")).first;
    return it->second;
}

void ApplyAIWeaponData(engine::GameObject& character, const WeaponData& data) {
    auto* ai = character.GetComponent<krControlAIShooter>();
    if (!ai) return;
    ai->accuracy = data.accuracy;
    ai->reactionTime = data.reactionTime;
    ai->attackDistance = data.engageRange;
    auto* gun = character.GetComponentInChildren<krShooterWeapon>(true);
    if (!gun) return;
    const auto kind = platform::character::GunKindFromName(gun->category);
    if (!kind) return;
    const WeaponEntry& entry = data.Of(*kind);
    gun->damage = entry.aiDamage;
    gun->explosion.damage = entry.aiDamage;
    gun->fireRate = entry.aiFireRate;
}

}  // namespace game::scenes
