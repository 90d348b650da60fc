/*
 * Logs each trigger entry and then calls an optional callback, whatever collider came in.
 */
#include "game/vehicles/track/checkpoint.h"

#include "engine/core/log.h"

namespace game {

void Checkpoint::OnTriggerEnter(engine::Collider& /*other*/) {
    engine::Debug::Log("Activate");
    if (CheckpointActivated) CheckpointActivated();
}

void Checkpoint::Reflect(engine::TypeBuilder<Checkpoint>& t) {
    // Reflection shows only whether a callback is set, as true or false.
    t.Base<engine::Behaviour>().Property("CheckpointActivated",
                                         [](Checkpoint& c) { return static_cast<bool>(c.CheckpointActivated); });
}

}  // namespace game
