#pragma once
// The wardrobe's balance, shipped in data/wardrobe_items.json: per item (category and index 0..4)
// whether it is free, its cash price, the rewarded ads that unlock it, and whether its button is
// the second variant (whose ad count is shared by every item of that index); and the cash the two
// cash packs of the reward shop pay.
//
// Item 0 of every slot, and item 1 of every slot but shirt, pants and shoes, is free: what a new
// player wears and what the in-play wardrobe hands out without an ad. Every other item is locked
// at kDefaultPrice for kDefaultAds ads unless the file says otherwise. A bad entry (a price below
// 0, fewer than one ad, an unknown category, an index outside 0..4, a value of the wrong kind) is
// reported with one error line naming the file and the entry, and that item keeps its default;
// the file's other entries still load. A missing or broken file leaves every default in place.

#include <array>
#include <filesystem>

#include "game/economy/outfit_types.h"

namespace game::scenes {

inline constexpr int kWardrobeItemsPerCategory = 5;
inline constexpr int kDefaultPrice = 1000;
inline constexpr int kDefaultAds = 2;

struct WardrobeOffer {
    bool free = false;
    int price = kDefaultPrice;
    int ads = kDefaultAds;
    bool secondVariant = false;
};

struct WardrobeItems {
    std::array<std::array<WardrobeOffer, kWardrobeItemsPerCategory>, kOutfitTypeCount> offers{};
    int cashPack1 = 12000;
    int cashPack2 = 15000;

    const WardrobeOffer& Of(OutfitType category, int index) const {
        return offers[static_cast<std::size_t>(category)][static_cast<std::size_t>(index)];
    }
};

// Whether item INDEX of CATEGORY is always free.
bool FreeByRule(OutfitType category, int index);
WardrobeItems DefaultWardrobeItems();
WardrobeItems LoadWardrobeItems(const std::filesystem::path& file);
// The data folder's wardrobe_items.json, read once per folder.
const WardrobeItems& GameWardrobeItems();

}  // namespace game::scenes
