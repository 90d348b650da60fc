/*
 * Works out which side of a character a blow came from and passes the blow on to the animator or
 * the ragdoll. PlayHitReaction hands a side to the animator as a number plus a trigger. NoteBlow
 * does not use the four sides: it takes the exact horizontal direction from BlowOrigin to the
 * victim and gives the ragdoll an impact along it.
 */
#include "platform/character/hit_reaction.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "platform/character/ragdoll.h"

namespace platform::character {

HitDirection HitDirectionOf(const engine::Vector3& position, const engine::Quaternion& rotation,
                            const engine::Vector3& from) {
    // The inverse rotation puts the offset in the character's own frame, +z ahead and +x to the
    // right. Unrotated, an offset of (3, 1, 2) has |x| > |z| and x > 0, so it is Right.
    const engine::Vector3 local = engine::Quaternion::Inverse(rotation) * (from - position);
    const float x = local.x, z = local.z;
    if (!std::isfinite(x) || !std::isfinite(z) || x * x + z * z < 1e-8f) return HitDirection::Front;
    // An exact diagonal counts as front or back, never a side: x = 2, z = -2 is Back.
    if (std::fabs(z) >= std::fabs(x)) return z >= 0 ? HitDirection::Front : HitDirection::Back;
    return x > 0 ? HitDirection::Right : HitDirection::Left;
}

engine::Vector3 BlowOrigin(const Damage& damage) {
    if (engine::Transform* sender = damage.sender.Get()) return sender->position();
    return damage.hitPosition;
}

const char* HitReactionState(HitDirection direction) {
    switch (direction) {
        case HitDirection::Front: return "HitFront";
        case HitDirection::Back: return "HitBack";
        case HitDirection::Left: return "HitLeft";
        case HitDirection::Right: return "HitRight";
    }
    return "HitFront";
}

void PlayHitReaction(engine::Animator& animator, HitDirection direction) {
    const auto& controller = animator.runtimeAnimatorController();
    if (!controller) return;
    if (controller->FindParameter("HitDirection")) animator.SetInteger("HitDirection", static_cast<int>(direction));
    if (controller->FindParameter("TriggerReaction")) animator.SetTrigger("TriggerReaction");
}

void NoteBlow(engine::GameObject& victim, const Damage& damage) {
    Ragdoll* ragdoll = victim.GetComponentInChildren<Ragdoll>(true);
    if (!ragdoll || ragdoll->isActive) return;
    const engine::Vector3 at = victim.transform().position();
    engine::Vector3 away = at - BlowOrigin(damage);
    away.y = 0;
    // Without a usable horizontal direction the body is pushed backwards, matching the Front that
    // HitDirectionOf answers in that case.
    if (!(away.sqrMagnitude() > 1e-6f)) away = -victim.transform().forward();
    away = away.normalized();
    // Explosions throw the body; bullets and fists only tip it.
    const bool blast = damage.damageType == "Rocket" || damage.damageType == "Explosion";
    const float push = blast ? 6.0f : 2.0f;
    // A zero hitPosition is read as not given; the impact then lands 1.3 units above the victim's
    // position.
    const engine::Vector3 struck = damage.hitPosition.sqrMagnitude() > 0 ? damage.hitPosition
                                                                         : at + engine::Vector3::up() * 1.3f;
    ragdoll->AddImpact(struck, away * push + engine::Vector3::up() * (blast ? 3.0f : 0.3f));
}

}  // namespace platform::character
