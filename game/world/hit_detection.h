#pragma once
// HitDetection: a diagnostic for scene builders. Every collision of its object with one on a layer
// in `detectionLayers` writes "<color:red>Collision detected with layer: </color>" and the layer.

#include "engine/core/behaviour.h"

namespace game {

class HitDetection : public engine::Behaviour {
public:
    int detectionLayers = 0;  // layer mask

    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<HitDetection>& t);
};

}  // namespace game
