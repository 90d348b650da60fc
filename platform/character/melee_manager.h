#pragma once
// MeleeManager: a character's melee fighting — fists by default, a MeleeWeapon when one is held.
//
// An attack is timed, not animation-driven: WeakAttack / StrongAttack set the animator trigger and
// start a clock; from hitWindowStart to hitWindowEnd seconds after the trigger the hit spheres
// (the fists at the rig's hand bones, or in front of the chest without a rig, or the weapon's hit
// points) look for IDamageReceivers, and each receiver is hit at most once per attack. A new
// attack can start only after the previous one's duration. The character's own colliders are
// never hit.
//
// Blocking: while isBlocking, a hit that is not marked ignoreDefense and comes from in front
// (within blockAngle degrees of the character's forward) loses defenseRate percent of its
// damage (the held weapon's rate, else the fists' one), rounded down. The character's
// take-damage path applies it by passing each incoming hit through FilterIncomingDamage.
//
// Stamina belongs to the character; the manager reports what each attack costs through
// onStaminaUse so the character layer can subtract it.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "platform/character/damage.h"

namespace engine {
class Animator;
class Transform;
}

namespace platform::character {

class MeleeWeapon;
class IDamageReceiver;

class MeleeManager : public engine::Behaviour {
public:
    enum class AttackKind { None, Weak, Strong };

    MeleeWeapon* rightWeapon = nullptr;
    MeleeWeapon* leftWeapon = nullptr;

    int fistDamage = 10;
    float strongDamageMultiplier = 1.5f;
    float fistRadius = 0.3f;
    float fistDefenseRate = 30.0f;  // percent
    float weakStaminaCost = 10.0f;
    float strongStaminaCost = 20.0f;
    // Seconds after the trigger.
    float weakHitWindowStart = 0.15f;
    float weakHitWindowEnd = 0.35f;
    float weakAttackDuration = 0.5f;
    float strongHitWindowStart = 0.3f;
    float strongHitWindowEnd = 0.55f;
    float strongAttackDuration = 0.8f;
    float blockAngle = 90.0f;
    int hitLayers = ~0;
    std::string weakAttackTrigger = "WeakAttack";
    std::string strongAttackTrigger = "StrongAttack";

    bool isBlocking = false;
    AttackKind currentAttack = AttackKind::None;
    float attackTime = 0.0f;  // seconds since the current attack's trigger

    engine::Event<float> onStaminaUse;
    engine::Event<IDamageReceiver&, const Damage&> onHit;

    // Starts an attack unless one is running; answers whether it did.
    bool WeakAttack();
    bool StrongAttack();
    bool IsAttacking() const { return currentAttack != AttackKind::None; }
    bool InHitWindow() const;
    // Ends the current attack at once (a hit reaction, a roll).
    void ResetAttack();
    void SetBlocking(bool value) { isBlocking = value; }
    float StaminaCost(AttackKind kind) const;
    // The hit as the character takes it (see the header comment).
    Damage FilterIncomingDamage(Damage damage) const;

    void SetRightWeapon(MeleeWeapon* weapon);
    void SetLeftWeapon(MeleeWeapon* weapon);

    void Update() override;

    static void Reflect(engine::TypeBuilder<MeleeManager>& t);

private:
    bool StartAttack(AttackKind kind);
    void DropDestroyedWeapons();
    void CollectHitPoints(std::vector<engine::Vector3>& points, std::vector<float>& radii) const;
    void CheckHits();
    engine::Animator* FindAnimator() const;

    engine::Ref<engine::Object> rightHandle_;
    engine::Ref<engine::Object> leftHandle_;
    MeleeWeapon* lastRight_ = nullptr;
    MeleeWeapon* lastLeft_ = nullptr;
    std::vector<IDamageReceiver*> victims_;
};

}  // namespace platform::character
