#pragma once
// The wardrobe item buttons' enumerations. The categories are the saved-key catalogue's own, so
// the name an unlock key spells and the category a button carries can never drift apart. The
// second item-button variant names the same enumerations in the plural.

#include "keys/save_keys.h"

namespace game {

enum class GenderType { Male, Female };
enum class PurchaseType { Free, Locked };
using OutfitType = WardrobeCategory;  // Shirt 0 .. Gloves 10

using GendersType = GenderType;
using PurchasesType = PurchaseType;
using OutfitsType = OutfitType;

inline constexpr int kOutfitTypeCount = 11;

inline bool IsOutfitType(OutfitType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value < kOutfitTypeCount;
}

}  // namespace game
