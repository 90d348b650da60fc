/*
 * Turns a JSON file of wardrobe prices, ad counts and cash amounts into a table that starts from
 * built-in defaults. The loader fills in the defaults, then lets each entry of the file overwrite
 * its own cell, so whatever the file leaves out or gets wrong still has a usable value. Problems
 * are logged and loading goes on. The accessor at the end keeps one loaded table per data folder,
 * and callers share it by reference.
 */
#include "scenes/character_selection/wardrobe_items.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "scenes/data_file.h"
#include "scenes/game_config.h"

namespace game::scenes {
namespace {

using nlohmann::json;

void BadItemsFile(const std::filesystem::path& file, const std::string& what) {
    engine::Debug::LogError("wardrobe items " + file.string() + ": " + what);
}

// Judges the value, not how it is written: 3 and 3.0 both pass, 3.5 does not, because the round
// trip through long long drops its fraction.
bool IsWhole(const json& v) {
    return IsFiniteNumber(v) && v.get<double>() == static_cast<double>(static_cast<long long>(v.get<double>()));
}

// VALUE as a whole number within LO..HI; otherwise one line naming AT and nothing.
std::optional<int> WholeIn(const std::filesystem::path& file, const json& value, const std::string& at, int lo,
                           long long hi, const char* what) {
    // The bounds are compared as doubles before the cast to int, so a number too large for int is
    // turned down here. Every HI passed in this file must itself fit an int.
    if (IsWhole(value) && value.get<double>() >= lo && value.get<double>() <= static_cast<double>(hi))
        return static_cast<int>(value.get<double>());
    BadItemsFile(file, at + " must be " + what + " from " + std::to_string(lo) + " to " + std::to_string(hi));
    return std::nullopt;
}

// One entry of "items": every value is checked before any is taken, so a bad entry leaves its item
// as it was rather than half changed.
void ReadItem(const std::filesystem::path& file, const json& entry, std::size_t n, WardrobeItems& out) {
    const std::string at = "items[" + std::to_string(n) + "]";
    if (!entry.is_object()) {
        BadItemsFile(file, at + " must be an object; ignored");
        return;
    }
    const auto category = entry.contains("category") && entry["category"].is_string()
                              ? ParseWardrobeCategory(entry["category"].get<std::string>())
                              : std::nullopt;
    if (!category) {
        BadItemsFile(file, at + ".category must name a wardrobe category (Shirt, Pant, Shoes, Glasses, Watches, "
                                "Hairs, Caps, Mask, Bag, Helmet, Gloves); ignored");
        return;
    }
    // WholeIn has already logged an index of the wrong kind or range, so the branch below adds a
    // line only when the key is absent. Both checks must come before Of, which indexes the arrays
    // without testing bounds.
    const auto index = entry.contains("index") ? WholeIn(file, entry["index"], at + ".index", 0,
                                                         kWardrobeItemsPerCategory - 1, "an item index")
                                               : std::nullopt;
    if (!index) {
        if (!entry.contains("index")) BadItemsFile(file, at + ".index is missing; ignored");
        return;
    }
    // Works on a copy of the current offer, so keys the entry omits keep their values. Two valid
    // entries for one item add up: the first may set price, the second ads.
    WardrobeOffer offer = out.Of(*category, *index);
    bool ok = true;
    // A bad value only clears ok and the loop goes on, so one load reports every mistake in the
    // entry.
    for (const auto& [key, value] : entry.items()) {
        if (key == "category" || key == "index") continue;
        if (key == "free") {
            if (!value.is_boolean()) {
                BadItemsFile(file, at + ".free must be true or false");
                ok = false;
            } else if (!value.get<bool>() && FreeByRule(*category, *index)) {
                BadItemsFile(file, at + " cannot lock an item every player starts with");
                ok = false;
            } else {
                offer.free = value.get<bool>();
            }
        } else if (key == "price") {
            if (auto price = WholeIn(file, value, at + ".price", 0, 100000000, "a cash price")) offer.price = *price;
            else ok = false;
        } else if (key == "ads") {
            if (auto ads = WholeIn(file, value, at + ".ads", 1, 100, "a number of rewarded ads")) offer.ads = *ads;
            else ok = false;
        } else if (key == "second_variant") {
            if (value.is_boolean()) offer.secondVariant = value.get<bool>();
            else {
                BadItemsFile(file, at + ".second_variant must be true or false");
                ok = false;
            }
        } else {
            // An unknown key leaves ok alone, so the entry's other settings still apply.
            BadItemsFile(file, at + "." + key + " is not an item setting; ignored");
        }
    }
    if (!ok) {
        BadItemsFile(file, at + " keeps the item locked at its default price");
        // Rebuilt from the defaults rather than from the table, so a bad entry also discards what
        // an earlier entry set for the same item.
        WardrobeOffer fallback;
        fallback.free = FreeByRule(*category, *index);
        out.offers[static_cast<std::size_t>(*category)][static_cast<std::size_t>(*index)] = fallback;
        return;
    }
    out.offers[static_cast<std::size_t>(*category)][static_cast<std::size_t>(*index)] = offer;
}

}  // namespace

// The defaults, the lock check and the fallback for a bad entry all ask this one rule, so a change
// here reaches all three.
bool FreeByRule(OutfitType category, int index) {
    if (index == 0) return true;
    return index == 1 && category != OutfitType::Shirt && category != OutfitType::Pant && category != OutfitType::Shoes;
}

WardrobeItems DefaultWardrobeItems() {
    WardrobeItems items;
    for (int c = 0; c < kOutfitTypeCount; ++c)
        for (int i = 0; i < kWardrobeItemsPerCategory; ++i)
            items.offers[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)].free = FreeByRule(
                static_cast<OutfitType>(c), i);
    return items;
}

WardrobeItems LoadWardrobeItems(const std::filesystem::path& file) {
    WardrobeItems items = DefaultWardrobeItems();
    std::string problem;
    const std::optional<json> read = ReadDataObject(file, &problem);
    if (!read) {
        BadItemsFile(file, problem + "; every item keeps its default");
        return items;
    }
    for (const auto& [key, value] : read->items()) {
        if (key == "items") {
            if (!value.is_array()) {
                BadItemsFile(file, "items must be a list of item entries; every item keeps its default");
                continue;
            }
            for (std::size_t n = 0; n < value.size(); ++n) ReadItem(file, value[n], n, items);
        } else if (key == "cash_pack_1") {
            // A rejected amount leaves the member's initial value, 12000 for this pack.
            if (auto cash = WholeIn(file, value, key, 0, 100000000, "an amount of cash")) items.cashPack1 = *cash;
        } else if (key == "cash_pack_2") {
            if (auto cash = WholeIn(file, value, key, 0, 100000000, "an amount of cash")) items.cashPack2 = *cash;
        } else {
            BadItemsFile(file, key + " is not a wardrobe setting; ignored");
        }
    }
    return items;
}

// The folder is looked up on every call but its file is parsed only on the first, so later edits
// to the file do not show while the program runs. Map entries do not move when others are added,
// so returned references stay valid.
const WardrobeItems& GameWardrobeItems() {
    static std::map<std::filesystem::path, WardrobeItems> byFolder;
    const std::filesystem::path folder = FindDataFolder();
    auto it = byFolder.find(folder);
    if (it == byFolder.end()) it = byFolder.emplace(folder, LoadWardrobeItems(folder / "wardrobe_items.json")).first;
    return it->second;
}

}  // namespace game::scenes
