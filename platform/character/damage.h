#pragma once
// Damage: one hit a character takes — how much, from whom, where, and whether the victim plays a
// hit reaction. Passed by value through every take-damage path of the package (health, motor,
// melee, shooter, projectiles), so a layer can adjust a copy without touching the sender's record.

#include <string>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
}

namespace platform::character {

struct Damage {
    int damageValue = 15;
    // No hit-reaction animation (falls, explosions seen from afar, scripted damage).
    bool ignoreReaction = false;
    // The victim's defence (blocking) does not reduce it.
    bool ignoreDefense = false;
    engine::Ref<engine::Transform> sender;
    engine::Ref<engine::Transform> receiver;
    engine::Vector3 hitPosition;
    // "Fists", "Pistol", "Rocket", "Fall" ... for logs and reactions.
    std::string damageType;
    // Which hit-reaction animation a melee attack asks for (0 = the default one).
    int reaction_id = 0;

    Damage() = default;
    explicit Damage(int value, bool ignoreReactionFlag = false)
        : damageValue(value), ignoreReaction(ignoreReactionFlag) {}
};

}  // namespace platform::character

namespace platform::character {

// Anything that takes hits: every character's health controller, target dummies, breakables.
// Melee weapons, bullets and explosions look for it on what they hit (or its parents).
class IDamageReceiver {
public:
    virtual ~IDamageReceiver() = default;
    virtual void TakeDamage(Damage damage) = 0;
};

}  // namespace platform::character
