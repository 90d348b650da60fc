#pragma once
// Hit reactions: which side of a character a blow lands on, and what the body does about it. A
// living character flinches away from the blow (the animator's "HitDirection" int picks one of
// four reaction states); a blow that kills pushes the falling ragdoll the same way.
//
// The side is judged from where the blow came from (the attacker, else the point it struck)
// against the way the character faces, flat on the ground: within 45 degrees of the facing is the
// front, of the back the back; a blow from straight above or from the character's own position
// counts as the front.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "platform/character/damage.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace platform::character {

enum class HitDirection { Front = 0, Back = 1, Left = 2, Right = 3 };

// The side of a character at POSITION turned by ROTATION that a blow from FROM lands on.
HitDirection HitDirectionOf(const engine::Vector3& position, const engine::Quaternion& rotation,
                            const engine::Vector3& from);
// Where DAMAGE came from: its sender's position, else the point it struck.
engine::Vector3 BlowOrigin(const Damage& damage);
// The animator state each side plays ("HitFront", "HitBack", "HitLeft", "HitRight").
const char* HitReactionState(HitDirection direction);

// Sets "HitDirection" and fires "TriggerReaction" on ANIMATOR, skipping parameters it lacks.
void PlayHitReaction(engine::Animator& animator, HitDirection direction);

// Tells VICTIM's ragdoll (if it has one) about DAMAGE, so that a body killed by it falls away
// from the blow. Call before the damage is taken: the death it causes comes inside that call.
void NoteBlow(engine::GameObject& victim, const Damage& damage);

}  // namespace platform::character
