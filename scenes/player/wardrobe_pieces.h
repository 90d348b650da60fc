#pragma once
// The pieces a wardrobe item is made of: plain shapes hung on the rig's bones, sized in units of
// the wearer's height so one table dresses a taller model as well. An item is one object (what the
// wardrobe switches by index) on its first piece's bone; pieces on other bones (the second shoe,
// a trouser leg) follow it through a chain of WardrobePair partners, shown and hidden with it.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/humanoid_rig.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {
class Material;
}

namespace game::scenes {

enum class PieceShape { Box, Ball, Tube };

struct Piece {
    engine::HumanBodyBones bone;
    PieceShape shape;
    engine::Vector3 offset;  // in the bone's frame, in heights
    engine::Vector3 size;    // in heights
};

// A lit, faintly glowing material of COLOR for wardrobe pieces.
std::shared_ptr<engine::Material> WardrobeTint(const engine::Color& color);

// Item NAME of PIECES on RIG (an empty list makes the "wearing none" entry, on the head).
engine::GameObject* BuildWardrobeItem(const engine::HumanoidRig& rig, const std::string& name,
                                      const std::vector<Piece>& pieces,
                                      const std::shared_ptr<engine::Material>& material);

// Shows item 0 of every slot in SLOTS and hides the rest, partners included.
void ShowFirstItems(const std::vector<std::vector<engine::GameObject*>*>& slots);

}  // namespace game::scenes
