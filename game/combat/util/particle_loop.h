#pragma once
// krParticleSystem and krResetParticleLoop. The engine has no particle systems yet: krParticleSystem
// holds the one piece of particle state the combat layer switches (whether the effect loops) and
// stands in for the real system until it exists. krResetParticleLoop collects every particle
// system on its object and below when enabled, and switches their looping together, e.g. to let
// a muzzle effect finish its last burst instead of cutting it off.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class krParticleSystem : public engine::Behaviour {
public:
    bool loop = true;

    static void Reflect(engine::TypeBuilder<krParticleSystem>& t);
};

class krResetParticleLoop : public engine::Behaviour {
public:
    std::vector<engine::Ref<krParticleSystem>> particleSystems;
    int particleCount = 0;

    void OnEnable() override;
    // Systems destroyed since collection are skipped.
    void ResetParticleLoop(bool loop);

    static void Reflect(engine::TypeBuilder<krResetParticleLoop>& t);
};

}  // namespace game
