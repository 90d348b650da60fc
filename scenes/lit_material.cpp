/*
 * Makes a new material on each call, so recolouring one shape's material leaves the others alone.
 */
#include "scenes/lit_material.h"

namespace game::scenes {

std::shared_ptr<engine::Material> LitMaterial(engine::Color color, engine::Color emission) {
    auto m = std::make_shared<engine::Material>();
    m->SetColor("_Color", color);
    m->SetColor("_EmissionColor", emission);
    return m;
}

}  // namespace game::scenes
