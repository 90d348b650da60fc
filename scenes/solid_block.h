#pragma once
// SolidBlock: a lit box that stands in the world and blocks — a unit box mesh and collider scaled
// to SIZE at CENTRE in COLOR. The small scenes' walls, ceilings, shelters and towers.

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace game::scenes {

engine::GameObject* SolidBlock(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size,
                               engine::Color color);

}  // namespace game::scenes
