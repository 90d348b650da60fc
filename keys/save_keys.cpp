/*
 * Turns wardrobe categories into names and back, looks up fixed keys in the catalogue, and builds
 * the keys that vary by item or action. One name table serves both conversions and, through
 * ToString, the builders that take a category. Keys built here are not in the catalogue, so Find
 * returns null for them.
 */
#include "keys/save_keys.h"

namespace game {
namespace {
// Order must follow the enum, whose value is the index: Shirt is 0, Gloves is 10.
constexpr std::array<std::string_view, 11> kCategoryNames = {"Shirt", "Pant", "Shoes", "Glasses", "Watches", "Hairs",
                                                             "Caps",  "Mask", "Bag",   "Helmet",  "Gloves"};
}

std::string_view ToString(WardrobeCategory category) {
    auto index = static_cast<std::size_t>(category);
    // A value outside the table yields an empty name instead of an out-of-range read.
    return index < kCategoryNames.size() ? kCategoryNames[index] : std::string_view{};
}

std::optional<WardrobeCategory> ParseWardrobeCategory(std::string_view name) {
    // The match is exact, so "shirt" finds nothing.
    for (std::size_t i = 0; i < kCategoryNames.size(); ++i)
        if (kCategoryNames[i] == name) return static_cast<WardrobeCategory>(i);
    return std::nullopt;
}

namespace SaveKeys {

const Entry* Find(std::string_view key) {
    for (const Entry& e : kCatalogue)
        if (e.key == key) return &e;
    return nullptr;
}

std::string IsUnlock(WardrobeCategory category, int item) {
    // Pant and 3 give "isUnlockPant3".
    return "isUnlock" + std::string(ToString(category)) + std::to_string(item);
}

std::string IsUnlockFormat(std::string_view categoryName, int item) {
    // The format "isUnlock{0}{1}" filled in: the category's name, then the index in decimal.
    return "isUnlock" + std::string(categoryName) + std::to_string(item);
}

std::string AdsItem(WardrobeCategory category, int item) {
    return "adsitem" + std::string(ToString(category)) + std::to_string(item);
}

std::string AdsItemByIndex(int item) { return "adsitem" + std::to_string(item); }  // "adsitem{0}"

std::string ControlBinding(bool gamepad, std::string_view action) {
    return (gamepad ? "bind_pad_" : "bind_key_") + std::string(action);
}

}  // namespace SaveKeys
}  // namespace game
