#pragma once
// The female player model's wardrobe: for every slot an array of mutually exclusive item objects
// hung on the bones of a humanoid rig, as the wardrobe screens and the in-play unlocks switch
// them by index. Index 0 of the caps and of the helmets is "wearing none" (an empty object), so
// an index always names an object. Items are greybox primitives in the game's neon palette.
//
// Invariants: every slot has kItemsPerSlot items; on a fresh model item 0 of every slot is shown
// (no cap, no helmet) and the cap hair hidden.

#include <array>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {
class HumanoidRig;
}

namespace game::scenes {

enum class WardrobeSlot { Shirt, Pants, Cap, Glasses, Hair, Shoes, Bag, Gloves, Watch, Helmet, Mask, kCount };
inline constexpr int kWardrobeSlotCount = static_cast<int>(WardrobeSlot::kCount);
inline constexpr int kItemsPerSlot = 5;

struct FemaleWardrobe {
    std::array<std::vector<engine::GameObject*>, kWardrobeSlotCount> slots;
    engine::GameObject* capHair = nullptr;  // the short hair worn under a cap

    std::vector<engine::GameObject*>& operator[](WardrobeSlot s) { return slots[static_cast<int>(s)]; }
};

// Hangs the wardrobe on RIG's bones (items named after their slot and index, "Shirt0" .. "Mask4",
// each a child of the bone it follows) and shows item 0 of each slot.
FemaleWardrobe BuildFemaleWardrobe(const engine::HumanoidRig& rig);

}  // namespace game::scenes
