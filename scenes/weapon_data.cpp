/*
 * Builds the table of weapon numbers from built-in values overlaid by a JSON file, and copies the
 * AI gunners' share of it onto a character. LoadWeaponData starts from DefaultWeaponData, reads
 * guns, accuracy and timings, then rebuilds the variants on top of the resulting guns; guns first,
 * variants second is the order in both functions. The readers share one contract: the output
 * already holds a usable value before the call, and a bad number logs a line and leaves that value
 * alone. GameWeaponData keeps one loaded table per data folder for the life of the process.
 */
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

// The kinds that own a slot in WeaponData::guns; DefaultWeaponData walks them to fill in the
// player stats, so a kind left out here would keep empty ones.
constexpr GunKind kKinds[] = {GunKind::Pistol, GunKind::Rifle, GunKind::Sniper, GunKind::RocketLauncher};

void BadWeaponFile(const std::filesystem::path& file, const std::string& what) {
    engine::Debug::LogError("weapons " + file.string() + ": " + what);
}

// Shortens a limit for an error line. std::to_string gives six decimals, so 0.1 arrives as
// "0.100000" and becomes "0.1", while 200 arrives as "200.000000", stops at "200." and then loses
// the point. The point is what keeps the zeros of 200 itself from being stripped.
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
    // The type test has to come first, because get<double> throws on text, lists and objects. Both
    // limits are themselves allowed values.
    if (IsFiniteNumber(value) && value.get<double>() >= lo && value.get<double>() <= hi) {
        if constexpr (std::is_integral_v<T>) {
            // Whole-number targets refuse a fraction instead of cutting it: a clip_size of 12.5 is
            // reported, 12.0 is taken. The range test above has already bounded the value, so the
            // cast to long long cannot overflow.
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

// Overlays the keys present in OBJECT onto OUT and leaves the rest of OUT as it was. It serves
// both the "weapons" entries and the gun variants, so a key added here becomes valid in both
// places.
void ReadGun(const std::filesystem::path& file, const json& object, const std::string& where, GunKind kind,
             WeaponEntry& out) {
    const bool rocket = kind == GunKind::RocketLauncher;
    for (const auto& [key, value] : object.items()) {
        const std::string at = where + "." + key;
        // A rocket's damage belongs to its blast, so for that kind the same key is written to the
        // explosion and the direct damage stays untouched.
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
            // For the other kinds this test fails and blast_radius ends up in the last branch,
            // reported as an unknown setting.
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

// The shipped variants, read by the same reader as the file so the two cannot drift apart in
// meaning. Index 0 of each gun row is the plain gun of the weapon hotkeys.
constexpr const char* kBuiltInVariants = R"({
  "Pistol": [{"name": "Pistol", "free": true}, {"name": "Compact", "damage": 16, "clip_size": 15, "fire_rate": 6},
             {"name": "Revolver", "damage": 45, "clip_size": 6, "fire_rate": 1.5, "reload_time": 2.2},
             {"name": "Machine pistol", "damage": 11, "clip_size": 25, "fire_rate": 12},
             {"name": "Hand cannon", "damage": 60, "clip_size": 7, "fire_rate": 1, "reload_time": 1.8}],
  "Rifle": [{"name": "Rifle", "free": true}, {"name": "Carbine", "damage": 13, "fire_rate": 12, "range": 80},
            {"name": "Battle rifle", "damage": 24, "clip_size": 20, "fire_rate": 6},
            {"name": "Bullpup", "damage": 16, "clip_size": 36, "fire_rate": 11, "reload_time": 2.4},
            {"name": "Marksman", "damage": 34, "clip_size": 15, "fire_rate": 3, "range": 160}],
  "Sniper": [{"name": "Sniper", "free": true}, {"name": "Hunter", "damage": 70, "clip_size": 6, "fire_rate": 1.2},
             {"name": "Longshot", "damage": 120, "clip_size": 4, "fire_rate": 0.6, "range": 400},
             {"name": "Auto sniper", "damage": 60, "clip_size": 10, "fire_rate": 2, "reload_time": 3},
             {"name": "Anti-materiel", "damage": 180, "clip_size": 3, "fire_rate": 0.4, "reload_time": 3.5}],
  "RocketLauncher": [{"name": "Rocket Launcher", "free": true},
                     {"name": "Light launcher", "damage": 90, "blast_radius": 4, "reload_time": 2.2},
                     {"name": "Heavy launcher", "damage": 160, "blast_radius": 6, "reload_time": 4},
                     {"name": "Twin tube", "damage": 100, "clip_size": 2, "blast_radius": 4.5, "reload_time": 3.5},
                     {"name": "Thermobaric", "damage": 140, "blast_radius": 8, "fire_rate": 0.3}],
  "Melee": [{"name": "Bat", "free": true, "damage": 20},
            {"name": "Pipe", "damage": 24, "defense_rate": 70, "stamina_cost": 18},
            {"name": "Knife", "damage": 30, "defense_rate": 30, "stamina_cost": 8},
            {"name": "Machete", "damage": 38, "defense_rate": 45, "stamina_cost": 14},
            {"name": "Crowbar", "damage": 32, "defense_rate": 65, "stamina_cost": 20}]
})";

// Compared with std::string::size, which counts UTF-8 bytes, so an accented letter uses up two of
// the 24.
constexpr std::size_t kMaxVariantName = 24;

// Unlike ReadGun, this gets the variant object whole, so it has to step over "name" and "free",
// which ReadVariant has already handled. Keys left out keep what OUT holds: the built-in Pipe
// without a damage key in the file still does 24.
void ReadMelee(const std::filesystem::path& file, const json& object, const std::string& where, MeleeStats& out) {
    for (const auto& [key, value] : object.items()) {
        const std::string at = where + "." + key;
        if (key == "name" || key == "free") continue;
        if (key == "damage") ReadNumber(file, value, at, 0, 1000, "health per blow", out.damage);
        else if (key == "defense_rate") ReadNumber(file, value, at, 0, 100, "percent", out.defenseRate);
        else if (key == "stamina_cost") ReadNumber(file, value, at, 0, 100, "stamina per swing", out.staminaCost);
        else BadWeaponFile(file, at + " is not a melee weapon setting; ignored");
    }
}

// One variant of ROW from OBJECT onto OUT, which holds the built-in one: its name, whether it is
// free, and its numbers on top of BASE (its kind's entry; unused for melee).
void ReadVariant(const std::filesystem::path& file, const json& object, const std::string& where, WeaponRow row,
                 const WeaponEntry& base, WeaponVariant& out) {
    // OUT is untouched at this point, so returning here hands the caller the built-in variant
    // complete.
    if (!object.is_object()) {
        BadWeaponFile(file, where + " must be an object; using the built-in " + out.name);
        return;
    }
    if (auto name = object.find("name"); name != object.end()) {
        if (name->is_string() && !name->get<std::string>().empty() &&
            name->get<std::string>().size() <= kMaxVariantName)
            out.name = name->get<std::string>();
        else
            BadWeaponFile(file, where + ".name must be a text of 1 to " + std::to_string(kMaxVariantName) +
                                    " characters; using \"" + out.name + "\"");
    }
    // A strict boolean is required; 1 or "true" is reported and the built-in flag stays.
    if (auto free = object.find("free"); free != object.end()) {
        if (free->is_boolean()) out.free = free->get<bool>();
        else BadWeaponFile(file, where + ".free must be true or false; using the built-in value");
    }
    if (row == WeaponRow::Melee) {
        ReadMelee(file, object, where, out.melee);
        return;
    }
    // Starting again from the kind drops the built-in variant's own gun numbers. If the file's
    // second pistol gives nothing but a name, it gets the plain Pistol's damage, not the 16 of
    // Compact.
    out.gun = base;
    json numbers = object;
    // ReadGun would report these two keys as unknown settings. They are removed from a copy
    // because OBJECT is const and belongs to the caller's document.
    numbers.erase("name");
    numbers.erase("free");
    // This cast holds because the first four rows stand in GunKind order and Melee has already
    // returned above.
    ReadGun(file, numbers, where, static_cast<GunKind>(row), out.gun);
}

// Every row from VARIANTS (an object of rows by name) onto DATA's variants, which hold the
// built-in ones. A row must list exactly kVariantsPerRow variants: the panel has that many buttons.
void ReadVariants(const std::filesystem::path& file, const json& variants, WeaponData& data) {
    if (!variants.is_object()) {
        BadWeaponFile(file, "variants must be an object of rows by name; using the built-in variants");
        return;
    }
    for (const auto& [name, list] : variants.items()) {
        int rowIndex = -1;
        // Row names are matched exactly, including case; no match leaves rowIndex at -1 and the
        // row is reported and passed over.
        for (int r = 0; r < kWeaponRowCount; ++r)
            if (name == WeaponRowName(static_cast<WeaponRow>(r))) rowIndex = r;
        const std::string where = "variants." + name;
        if (rowIndex < 0) {
            BadWeaponFile(file, where + " is not a weapon row (Pistol, Rifle, Sniper, RocketLauncher, Melee); ignored");
            continue;
        }
        if (!list.is_array()) {
            BadWeaponFile(file, where + " must be a list of " + std::to_string(kVariantsPerRow) +
                                    " variants; using the built-in ones");
            continue;
        }
        // A wrong count is reported but not refused. With three entries the first three slots are
        // read and the last two stay built-in; with seven, the loop below stops after the fifth.
        if (list.size() != static_cast<std::size_t>(kVariantsPerRow))
            BadWeaponFile(file, where + " lists " + std::to_string(list.size()) + " variants, not " +
                                    std::to_string(kVariantsPerRow) + "; the built-in ones fill the rest");
        const auto row = static_cast<WeaponRow>(rowIndex);
        auto& variantsOfRow = data.variants[static_cast<std::size_t>(rowIndex)];
        // Melee must not reach Of, since guns has four slots and the Melee row's index is 4. It
        // gets an empty entry, which ReadVariant ignores for that row.
        const WeaponEntry base = row == WeaponRow::Melee ? WeaponEntry{} : data.Of(static_cast<GunKind>(rowIndex));
        for (std::size_t i = 0; i < list.size() && i < variantsOfRow.size(); ++i) {
            // Reading goes into a copy so that a refused name leaves the slot as it was, numbers
            // included.
            WeaponVariant read = variantsOfRow[i];
            ReadVariant(file, list[i], where + "[" + std::to_string(i) + "]", row, base, read);
            bool taken = false;
            // Names identify variants in FindVariant, which returns the first match, so a repeat
            // would be unreachable by name. If entries 1 and 2 of the Rifle row are both called
            // "Carbine", entry 1 keeps the name and slot 2 stays "Battle rifle".
            for (std::size_t j = 0; j < i; ++j) taken = taken || variantsOfRow[j].name == read.name;
            if (taken) {
                BadWeaponFile(file, where + "[" + std::to_string(i) + "].name \"" + read.name +
                                        "\" is taken by an earlier variant; using the built-in variant");
                continue;
            }
            variantsOfRow[i] = read;
        }
    }
}

// The built-in variants on top of DATA's kinds.
void BuiltInVariants(WeaponData& data) {
    for (int r = 0; r < kWeaponRowCount; ++r)
        for (int i = 0; i < kVariantsPerRow; ++i) {
            WeaponVariant& v = data.variants[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)];
            // Each slot is wiped first because LoadWeaponData calls this on data that already has
            // variants. The numbered name, such as "Pistol 1", is a placeholder until the table's
            // own name is read over it.
            v = WeaponVariant{};
            v.name = std::string(WeaponRowName(static_cast<WeaponRow>(r))) + " " + std::to_string(i + 1);
        }
    // The text in place of a path is what error lines show for this table. A syntax error in the
    // literal makes json::parse throw, so edits to it must stay valid JSON.
    ReadVariants("built-in variants", json::parse(kBuiltInVariants), data);
}

// Each key is judged alone. Whether close_range and far_range fit together is checked by
// LoadWeaponData at the end, since a file may give just one of them.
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

// These names are also the row keys accepted under "variants", so changing one changes the file
// format. Melee is answered first because it has no GunKind to cast to.
const char* WeaponRowName(WeaponRow row) {
    return row == WeaponRow::Melee ? "Melee" : platform::character::GunKindName(static_cast<GunKind>(row));
}

// The pointer leads into this WeaponData and is good only as long as that object lives.
const WeaponVariant* WeaponData::FindVariant(WeaponRow row, std::string_view name) const {
    for (const WeaponVariant& v : variants[static_cast<std::size_t>(row)])
        if (v.name == name) return &v;
    return nullptr;
}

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
    // Replaces the 0.8 a bare WeaponData starts with.
    d.reactionTime = 0.9f;
    d.engageRange = 18.0f;
    auto& a = d.accuracy;
    a.closeRange = 8.0f, a.closeHitChance = 0.75f, a.farRange = 30.0f, a.farHitChance = 0.1f;
    a.speedPenalty = 0.08f, a.coverFactor = 0.35f, a.crouchFactor = 0.35f;
    // Has to follow the gun numbers above, because each gun variant copies its kind's entry as it
    // stands at this moment.
    BuiltInVariants(d);
    return d;
}

WeaponData LoadWeaponData(const std::filesystem::path& file) {
    WeaponData data = DefaultWeaponData();
    std::string problem;
    // Must stay alive until the end of the function: the variants pointer below points into this
    // document.
    const std::optional<json> read = ReadDataObject(file, &problem);
    if (!read) {
        BadWeaponFile(file, problem + "; using the built-in weapons");
        return data;
    }
    // nlohmann::json walks an object's keys in sorted order, so "variants" comes up before
    // "weapons" wherever the file puts it. Reading it on the spot would build on the default guns.
    const json* variants = nullptr;  // read once the kinds they build on are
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
                    // Writes straight into the kind's slot, which still holds the defaults for
                    // keys the file omits.
                    ReadGun(file, gun, where, *kind, data.guns[static_cast<std::size_t>(*kind)]);
                }
            }
        } else if (key == "variants") {
            variants = &value;
        } else {
            BadWeaponFile(file, key + " is not a weapons setting; ignored");
        }
    }
    // The variants build on the kinds as the file has them.
    BuiltInVariants(data);
    // The file's rows go on last, over variants already rebuilt on its guns. If the file sets the
    // Pistol's damage to 30, the built-in "Pistol" variant now has 30 while "Compact" keeps its
    // own 16.
    if (variants) ReadVariants(file, *variants, data);
    const auto& a = data.accuracy;
    // A close_range of 40 with no far_range is compared with the built-in 30 and fails; equal
    // ranges pass. Both are put back, to 8 and 30, because resetting one could still clash with
    // the other. The hit chances from the file stay.
    if (a.closeRange > a.farRange) {
        BadWeaponFile(file, "accuracy.close_range is beyond accuracy.far_range; using the built-in pair");
        const platform::character::AIAccuracy built = DefaultWeaponData().accuracy;
        data.accuracy.closeRange = built.closeRange;
        data.accuracy.farRange = built.farRange;
    }
    return data;
}

// Failed loads are kept too, so a broken file is reported once per folder and later edits are not
// picked up while the process runs. References stay valid as folders are added, because std::map
// does not move its elements.
const WeaponData& GameWeaponData() {
    static std::map<std::filesystem::path, WeaponData> byFolder;
    const std::filesystem::path folder = FindDataFolder();
    auto it = byFolder.find(folder);
    if (it == byFolder.end()) it = byFolder.emplace(folder, LoadWeaponData(folder / "weapons.json")).first;
    return it->second;
}

// Aim settings go on first and need just the controller, so an AI character whose gun is absent or
// of an unknown category still gets its accuracy, reaction time and range.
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
    // The same number goes to the round and to the blast, so no test for the rocket launcher is
    // needed here.
    gun->damage = entry.aiDamage;
    gun->explosion.damage = entry.aiDamage;
    gun->fireRate = entry.aiFireRate;
}

}  // namespace game::scenes
