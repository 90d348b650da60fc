/*
 * Runs a character's timed melee swings, finds who they strike and weakens blocked hits. A swing
 * begins only when none is running. Each Update then refreshes the weapon pointers, advances the
 * clock, tests for hits while the window is open, and ends the swing once its duration has passed.
 * The current attack, its clock and the victim list form one state, set together at the start and
 * cleared together at the end. Blocking is separate from that clock: incoming damage is filtered
 * by the guard flag, the direction of the sender and the held weapon.
 */
#include "platform/character/melee_manager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "platform/character/controller_interface.h"
#include "platform/character/melee_weapon.h"

namespace platform::character {

bool MeleeManager::WeakAttack() { return StartAttack(AttackKind::Weak); }
bool MeleeManager::StrongAttack() { return StartAttack(AttackKind::Strong); }

// A refused call changes nothing: the running swing keeps its clock and no stamina is reported.
// Without an animator the attack still runs, since hits depend on attackTime alone.
bool MeleeManager::StartAttack(AttackKind kind) {
    if (IsAttacking() || kind == AttackKind::None) return false;
    currentAttack = kind;
    attackTime = 0.0f;
    victims_.clear();
    if (engine::Animator* animator = FindAnimator(); animator && animator->runtimeAnimatorController())
        animator->SetTrigger(kind == AttackKind::Weak ? weakAttackTrigger : strongAttackTrigger);
    // The cost is reported, not checked, so callers must test stamina first, as MeleeCombatInput
    // does. The attack state is already set when listeners run.
    onStaminaUse.Invoke(StaminaCost(kind));
    return true;
}

// Clearing the victims here means no receiver pointers are kept between attacks. The stamina
// already reported is not given back.
void MeleeManager::ResetAttack() {
    currentAttack = AttackKind::None;
    attackTime = 0.0f;
    victims_.clear();
}

bool MeleeManager::InHitWindow() const {
    switch (currentAttack) {
        case AttackKind::Weak: return attackTime >= weakHitWindowStart && attackTime <= weakHitWindowEnd;
        case AttackKind::Strong: return attackTime >= strongHitWindowStart && attackTime <= strongHitWindowEnd;
        case AttackKind::None: break;
    }
    return false;
}

float MeleeManager::StaminaCost(AttackKind kind) const {
    float cost = kind == AttackKind::Strong ? strongStaminaCost : kind == AttackKind::Weak ? weakStaminaCost : 0.0f;
    // The right weapon can raise the cost but never lower it. With the default costs and a weapon
    // staminaCost of 16, a strong attack costs max(20, 24) = 24 and a weak one max(10, 16) = 16.
    if (rightWeapon) cost = std::max(cost, rightWeapon->staminaCost * (kind == AttackKind::Strong ? 1.5f : 1.0f));
    return cost;
}

Damage MeleeManager::FilterIncomingDamage(Damage damage) const {
    if (!isBlocking || damage.ignoreDefense) return damage;
    // Without a sender there is no direction to test, so the guard applies. Height is flattened
    // out so that a hit from above or below is judged by its horizontal direction.
    if (engine::Transform* sender = damage.sender.Get()) {
        engine::Vector3 toSender = sender->position() - transform().position();
        toSender.y = 0;
        engine::Vector3 forward = transform().forward();
        forward.y = 0;
        if (toSender.sqrMagnitude() > 1e-6f && engine::Vector3::Angle(forward, toSender) > blockAngle)
            return damage;  // hit from behind or the side: the guard does not cover it
    }
    float rate = rightWeapon ? rightWeapon->defenseRate : leftWeapon ? leftWeapon->defenseRate : fistDefenseRate;
    // std::clamp would let a NaN through, and converting that to int is undefined, so a non-finite
    // rate counts as no defence. The clamp then keeps a block from adding damage or turning it
    // negative. For example, 15 damage at rate 30 gives 10.5, floored to 10.
    if (!std::isfinite(rate)) rate = 0.0f;
    rate = std::clamp(rate, 0.0f, 100.0f);
    damage.damageValue =
        static_cast<int>(std::floor(static_cast<float>(damage.damageValue) * (100.0f - rate) / 100.0f));
    return damage;
}

// Field, last-seen pointer and handle change together, so the next DropDestroyedWeapons does not
// take this for a direct assignment.
void MeleeManager::SetRightWeapon(MeleeWeapon* weapon) {
    rightWeapon = lastRight_ = weapon;
    rightHandle_ = weapon;
}

void MeleeManager::SetLeftWeapon(MeleeWeapon* weapon) {
    leftWeapon = lastLeft_ = weapon;
    leftHandle_ = weapon;
}

void MeleeManager::DropDestroyedWeapons() {
    // A weapon assigned straight into the field is adopted; one destroyed since is dropped.
    if (rightWeapon != lastRight_) rightHandle_ = rightWeapon;
    else if (rightWeapon && !rightHandle_) rightWeapon = nullptr;
    if (leftWeapon != lastLeft_) leftHandle_ = leftWeapon;
    else if (leftWeapon && !leftHandle_) leftWeapon = nullptr;
    // Without this, an adopted weapon would look newly assigned on every update, and its handle
    // would be refilled from the raw pointer instead of revealing that the weapon is gone.
    lastRight_ = rightWeapon;
    lastLeft_ = leftWeapon;
}

void MeleeManager::Update() {
    // Must come first, because the hit test below dereferences the weapon pointers.
    DropDestroyedWeapons();
    if (!IsAttacking()) return;
    attackTime += engine::Time::deltaTime;
    if (InHitWindow()) CheckHits();
    const float duration = currentAttack == AttackKind::Weak ? weakAttackDuration : strongAttackDuration;
    if (attackTime >= duration) ResetAttack();
}

engine::Animator* MeleeManager::FindAnimator() const {
    if (auto* cc = GetComponent<IThirdPersonController>())
        if (engine::Animator* a = cc->CharacterAnimator()) return a;
    return gameObject().GetComponentInChildren<engine::Animator>();
}

// Fills two parallel lists: radii[i] belongs to points[i]. An active weapon without hit points
// still rules out the fists, so it adds no spheres at all.
void MeleeManager::CollectHitPoints(std::vector<engine::Vector3>& points, std::vector<float>& radii) const {
    bool anyWeapon = false;
    for (MeleeWeapon* weapon : {rightWeapon, leftWeapon}) {
        if (!weapon || !weapon->isActiveAndEnabled()) continue;
        anyWeapon = true;
        for (const engine::Vector3& local : weapon->hitPoints) {
            points.push_back(weapon->transform().TransformPoint(local));
            radii.push_back(weapon->hitRadius);
        }
    }
    if (anyWeapon) return;
    engine::Animator* animator = FindAnimator();
    if (animator && animator->isHuman()) {
        for (auto bone : {engine::HumanBodyBones::RightHand, engine::HumanBodyBones::LeftHand})
            if (engine::Transform* hand = animator->GetBoneTransform(bone)) {
                points.push_back(hand->position());
                radii.push_back(fistRadius);
            }
        if (!points.empty()) return;
    }
    // No rig: a punch reaches a forearm in front of the chest.
    points.push_back(transform().TransformPoint({0.0f, 1.3f, 0.6f}));
    radii.push_back(fistRadius);
}

void MeleeManager::CheckHits() {
    std::vector<engine::Vector3> points;
    std::vector<float> radii;
    CollectHitPoints(points, radii);
    const MeleeWeapon* weapon = rightWeapon ? rightWeapon : leftWeapon;
    // One damage value serves every sphere of this step, taken from the right weapon if there is
    // one. A strong fist blow with the defaults is 10 * 1.5 = 15.
    float value = weapon ? static_cast<float>(weapon->damage) : static_cast<float>(fistDamage);
    if (currentAttack == AttackKind::Strong) value *= weapon ? weapon->strongDamageMultiplier : strongDamageMultiplier;
    engine::Transform* root = &transform();
    std::array<engine::Collider*, 32> found{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int n = engine::Physics::OverlapSphereNonAlloc(points[i], radii[i], found, hitLayers,
                                                             engine::QueryTriggerInteraction::Ignore);
        for (int k = 0; k < n; ++k) {
            engine::Collider* collider = found[static_cast<std::size_t>(k)];
            if (!collider || collider->transform().IsChildOf(*root) || &collider->transform() == root) continue;
            auto* receiver = collider->gameObject().GetComponentInParent<IDamageReceiver>();
            if (!receiver) continue;
            if (auto* owner = dynamic_cast<engine::Component*>(receiver); owner && &owner->transform() == root)
                continue;
            // A receiver may own several colliders, touch several spheres and stay in reach for
            // many updates; this list keeps it to one hit per swing.
            if (std::find(victims_.begin(), victims_.end(), receiver) != victims_.end()) continue;
            victims_.push_back(receiver);
            Damage damage(static_cast<int>(std::lround(value)));
            damage.sender = root;
            // A receiver need not be a Component, hence the cast; only one that is gets its
            // transform recorded.
            if (auto* owner = dynamic_cast<engine::Component*>(receiver)) damage.receiver = &owner->transform();
            damage.hitPosition = collider->bounds().ClosestPoint(points[i]);
            damage.damageType = weapon ? weapon->weaponName : "Fists";
            damage.reaction_id = currentAttack == AttackKind::Strong ? 1 : 0;
            receiver->TakeDamage(damage);
            onHit.Invoke(*receiver, damage);
        }
    }
}

// The trigger names, currentAttack and the two events are not registered here. IsAttacking is
// exposed through a getter only.
void MeleeManager::Reflect(engine::TypeBuilder<MeleeManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("rightWeapon", &MeleeManager::rightWeapon)
        .Field("leftWeapon", &MeleeManager::leftWeapon)
        .Field("fistDamage", &MeleeManager::fistDamage)
        .Field("strongDamageMultiplier", &MeleeManager::strongDamageMultiplier)
        .Field("fistRadius", &MeleeManager::fistRadius)
        .Field("fistDefenseRate", &MeleeManager::fistDefenseRate)
        .Field("weakStaminaCost", &MeleeManager::weakStaminaCost)
        .Field("strongStaminaCost", &MeleeManager::strongStaminaCost)
        .Field("weakHitWindowStart", &MeleeManager::weakHitWindowStart)
        .Field("weakHitWindowEnd", &MeleeManager::weakHitWindowEnd)
        .Field("weakAttackDuration", &MeleeManager::weakAttackDuration)
        .Field("strongHitWindowStart", &MeleeManager::strongHitWindowStart)
        .Field("strongHitWindowEnd", &MeleeManager::strongHitWindowEnd)
        .Field("strongAttackDuration", &MeleeManager::strongAttackDuration)
        .Field("blockAngle", &MeleeManager::blockAngle)
        .Field("hitLayers", &MeleeManager::hitLayers)
        .Field("isBlocking", &MeleeManager::isBlocking)
        .Field("attackTime", &MeleeManager::attackTime)
        .Property("IsAttacking", [](MeleeManager& m) { return m.IsAttacking(); })
        .Operation("WeakAttack", &MeleeManager::WeakAttack)
        .Operation("StrongAttack", &MeleeManager::StrongAttack)
        .Operation("ResetAttack", &MeleeManager::ResetAttack)
        .Operation("SetBlocking", &MeleeManager::SetBlocking);
}

}  // namespace platform::character
