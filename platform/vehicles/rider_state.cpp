/*
 * Looks through a rider's components for health fields by name and stops at the first sign of
 * death, so one dead component outweighs the healthy ones.
 */
#include "platform/vehicles/rider_state.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/value.h"

namespace platform::vehicles {

bool RiderIsDead(const engine::GameObject& rider) {
    for (const auto& component : rider.components()) {
        // A component about to be destroyed no longer has a say.
        if (component->destroyPending()) continue;
        const engine::TypeInfo& type = component->type();
        if (const engine::FieldInfo* dead = type.FindField("isDead"); dead && dead->get) {
            bool value = false;
            if (dead->get(*component).ToBool(value) && value) return true;
        }
        if (const engine::FieldInfo* health = type.FindField("currentHealth"); health && health->get) {
            // Only a successful conversion counts, and a NaN health compares false, so it reads as
            // alive.
            float value = 1.0f;
            if (health->get(*component).ToFloat(value) && value <= 0.0f) return true;
        }
    }
    return false;
}

}  // namespace platform::vehicles
