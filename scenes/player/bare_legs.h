#pragma once
// The player's legs below her pants: the body's own legs are skin, so the long pants (items 0 and
// 1) get trouser legs in their colour and the short ones (2 to 4) leave them bare, shown by the
// "LegsMesh" object: skin-coloured legs over the body's, which the wardrobe shows exactly with
// short pants. Each leg piece follows its own bone; the pieces of one object are chained with
// WardrobePair, so showing or hiding the first shows or hides them all.

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "scenes/player/female_model.h"

namespace engine {
class HumanoidRig;
}

namespace game::scenes {

inline constexpr int kFirstShortPants = 2;

// Adds the trouser legs to WARDROBE's long pants and answers the bare legs ("LegsMesh", hidden).
engine::GameObject* BuildBareLegs(const engine::HumanoidRig& rig, FemaleWardrobe& wardrobe, engine::Color skin);

}  // namespace game::scenes
