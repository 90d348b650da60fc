/*
 * Logs the layer number of an object this one starts to collide with, when that layer is in the
 * mask.
 */
#include "game/world/hit_detection.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"

namespace game {

void HitDetection::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    const int layer = collision.gameObject->layer();
    // The default mask of 0 holds no layer, so nothing is logged until the field is set.
    if (engine::LayerMask::Contains(detectionLayers, layer))
        engine::Debug::Log("<color:red>Collision detected with layer: </color>" + std::to_string(layer));
}

void HitDetection::Reflect(engine::TypeBuilder<HitDetection>& t) {
    t.Base<engine::Behaviour>().Field("detectionLayers", &HitDetection::detectionLayers);
}

}  // namespace game
