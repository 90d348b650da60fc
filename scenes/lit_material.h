#pragma once
// A lit material of one colour, glowing in EMISSION (black: no glow): what the scene builders'
// plain shapes are painted with.

#include <memory>

#include "engine/math/color.h"
#include "engine/render/material.h"

namespace game::scenes {

std::shared_ptr<engine::Material> LitMaterial(engine::Color color, engine::Color emission = engine::Color{0, 0, 0, 1});

}  // namespace game::scenes
