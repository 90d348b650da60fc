/*
 * Gathers the particle components at and below an object into a list on enabling, then writes one
 * loop flag to all those still alive.
 */
#include "game/combat/util/particle_loop.h"

#include "engine/core/game_object.h"

namespace game {

void krParticleSystem::Reflect(engine::TypeBuilder<krParticleSystem>& t) {
    t.Base<engine::Behaviour>().Field("loop", &krParticleSystem::loop);
}

void krResetParticleLoop::OnEnable() {
    // Cleared first, so enabling again does not list a system twice. Children added later are not
    // reached until the next enable.
    particleSystems.clear();
    for (krParticleSystem* system : gameObject().GetComponentsInChildren<krParticleSystem>())
        particleSystems.emplace_back(system);
    // Counted once at collection; systems destroyed afterwards do not lower it.
    particleCount = static_cast<int>(particleSystems.size());
}

void krResetParticleLoop::ResetParticleLoop(bool loop) {
    for (const engine::Ref<krParticleSystem>& system : particleSystems)
        if (krParticleSystem* s = system.Get()) s->loop = loop;
}

void krResetParticleLoop::Reflect(engine::TypeBuilder<krResetParticleLoop>& t) {
    t.Base<engine::Behaviour>()
        .Field("particleSystems", &krResetParticleLoop::particleSystems)
        .Field("particleCount", &krResetParticleLoop::particleCount)
        .Operation("ResetParticleLoop", &krResetParticleLoop::ResetParticleLoop);
}

}  // namespace game
