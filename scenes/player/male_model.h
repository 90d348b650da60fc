#pragma once
// The male character's wardrobe, shown on the character-selection screen only: the female slots
// without masks, five items each, his own cuts and colours on a taller, broader rig. Index 0 of
// the caps and of the helmets is wearing none. His look is never saved.

#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "scenes/player/female_model.h"

namespace engine {
class HumanoidRig;
}

namespace game::scenes {

inline constexpr float kMaleHeight = 1.86f;

struct MaleWardrobe {
    std::array<std::vector<engine::GameObject*>, kWardrobeSlotCount> slots;  // the mask slot stays empty

    std::vector<engine::GameObject*>& operator[](WardrobeSlot s) { return slots[static_cast<int>(s)]; }
};

// Items named "MaleShirt0" .. "MaleHelmet4" on RIG's bones, item 0 of each slot shown.
MaleWardrobe BuildMaleWardrobe(const engine::HumanoidRig& rig);

}  // namespace game::scenes
