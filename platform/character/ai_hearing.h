#pragma once
// AIHearing: how AI characters hear the world. Anything loud (a shot, an explosion, a fight)
// reports a noise with a position and a radius; every AI controller listening is told at once and
// decides for itself whether it was inside the radius. Noises are not stored: an AI that starts
// after a shot never hears it.
//
// AINoiseSource: put on any character with a ShooterManager, AIShooterManager or MeleeManager to
// make its shots and melee hits heard (the player's object needs one for civilians to flee from
// the player's gunfire). It subscribes when it starts and unsubscribes when destroyed.
//
// Main thread only, like every engine event.

#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
}

namespace platform::character {

struct AINoise {
    engine::Vector3 position;
    float radius = 0;
    // Who made it (the shooter, a fighter); may be null or destroyed by the time it is read.
    engine::Ref<engine::GameObject> source;
};

class AIHearing {
public:
    // A radius that is not a positive, finite number is dropped with a warning.
    static void ReportNoise(const engine::Vector3& position, float radius, engine::GameObject* source = nullptr);
    static engine::Event<const AINoise&>& OnNoise();
    // Radii the package uses for its own noise sources, metres.
    static constexpr float kShotRadius = 30.0f;
    static constexpr float kFightRadius = 12.0f;
};

class AINoiseSource : public engine::Behaviour {
public:
    float shotNoiseRadius = AIHearing::kShotRadius;
    float fightNoiseRadius = AIHearing::kFightRadius;

    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<AINoiseSource>& t);

private:
    struct Binding {
        engine::Ref<engine::Object> owner;
        std::function<void()> remove;
    };
    std::vector<Binding> bindings_;
};

}  // namespace platform::character
