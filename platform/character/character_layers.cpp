#include "platform/character/character_layers.h"

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"

namespace platform::character {

void RegisterCharacterLayers() {
    engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
    engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
    engine::LayerMask::SetLayerName(kTriggersLayer, "Triggers");
    engine::LayerMask::SetLayerName(kProjectileLayer, "Projectile");
    engine::LayerMask::SetLayerName(kBodyPartLayer, "BodyPart");
    // AI characters have no business with trigger zones (ladders, action zones and mission areas
    // are the player's): keeping their bodies out of trigger pairs spares the physics a test per
    // zone and person at every step, and a mission area holds a crowd.
    engine::Physics::IgnoreLayerCollision(kEnemyLayer, kTriggersLayer);
    // The fallen lie where they fell: the living walk through them rather than kick limbs about
    // (or climb onto a pile of them), and bodies set off no trigger zones.
    engine::Physics::IgnoreLayerCollision(kBodyPartLayer, kPlayerLayer);
    engine::Physics::IgnoreLayerCollision(kBodyPartLayer, kEnemyLayer);
    engine::Physics::IgnoreLayerCollision(kBodyPartLayer, kTriggersLayer);
}

int GroundLayers() {
    return engine::Physics::DefaultRaycastLayers & ~(1 << kTriggersLayer) & ~(1 << kProjectileLayer) &
           ~(1 << kPlayerLayer) & ~(1 << kBodyPartLayer);
}

}  // namespace platform::character
