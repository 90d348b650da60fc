/*
 * Keeps one equipped gun and moves it between holster and hand, with two countdowns, drawing and
 * reloading, that Update runs down and that block shooting. The gun is held as a raw pointer
 * beside a Ref to its object; Validate compares the two and runs before the pointer is used, so a
 * gun destroyed elsewhere is forgotten first. Events fire after the state has changed, so
 * listeners already see the new state.
 */
#include "platform/character/shooter_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "platform/character/character_layers.h"
#include "platform/character/shooter_weapon_interface.h"

namespace platform::character {

// Bit n of the mask stands for layer n; the complement turns the three excluded bits into
// everything else.
ShooterManager::ShooterManager()
    : damageLayer(~((1 << kTriggersLayer) | (1 << kProjectileLayer) | (1 << 2 /* Ignore Raycast */))) {}

// Drops a destroyed gun without touching it and without firing the holster or remove events. The
// reload timer may stay as it is, since it counts only while isReloadingWeapon is set.
void ShooterManager::Validate() {
    if (current_ && !currentObject_) {  // destroyed from outside
        current_ = nullptr;
        rWeapon = nullptr;
        isReloadingWeapon = false;
        equipTimer = 0.0f;
    }
    // rWeapon is public, so a foreign value written from outside is brought back to the equipped
    // gun; null stays null and means holstered.
    if (rWeapon && rWeapon != current_) rWeapon = current_;
}

IShooterWeapon* ShooterManager::CurrentWeapon() {
    Validate();
    return current_;
}

bool ShooterManager::IsWeaponInHand() {
    Validate();
    return rWeapon != nullptr;
}

void ShooterManager::ShowWeapon(bool visible) {
    if (engine::GameObject* go = currentObject_.Get()) go->SetActive(visible);
}

// Equipping the gun already held never destroys it, and with DRAW false leaves it drawn or
// holstered as it was. A null WEAPON just removes the old one.
void ShooterManager::EquipWeapon(IShooterWeapon* weapon, bool draw) {
    Validate();
    if (weapon == current_) {
        if (draw) DrawWeapon(true);
        return;
    }
    // Must come before current_ changes, because RemoveWeapon destroys whatever current_ and
    // currentObject_ name.
    if (current_) RemoveWeapon();
    current_ = weapon;
    currentObject_ = weapon ? &weapon->WeaponObject() : nullptr;
    if (!weapon) return;
    onEquipWeapon.Invoke(*weapon);
    if (draw) DrawWeapon(true);
    else ShowWeapon(false);
}

void ShooterManager::RemoveWeapon() {
    Validate();
    if (!current_) return;
    // Holstering first cancels a reload and lets onHolsterWeapon listeners have the gun while it
    // still exists.
    HolsterWeapon(true);
    if (engine::GameObject* go = currentObject_.Get()) engine::Destroy(go);
    current_ = nullptr;
    currentObject_.Reset();
    onRemoveWeapon.Invoke();
}

void ShooterManager::DrawWeapon(bool immediate) {
    Validate();
    if (!current_ || rWeapon) return;
    // The gun counts as in hand from here on, while IsEquipping holds back shots and reloads until
    // the timer ends.
    rWeapon = current_;
    ShowWeapon(true);
    equipTimer = immediate ? 0.0f : std::max(equipTime, 0.0f);
    onDrawWeapon.Invoke(*rWeapon);
}

void ShooterManager::HolsterWeapon(bool /*immediate*/) {
    Validate();
    if (!rWeapon) return;
    CancelReload();
    // Kept because rWeapon is already null when the event needs the gun.
    IShooterWeapon* holstered = rWeapon;
    rWeapon = nullptr;
    equipTimer = 0.0f;
    ShowWeapon(false);
    onHolsterWeapon.Invoke(*holstered);
}

bool ShooterManager::Shoot(const engine::Vector3& aimPoint) {
    Validate();
    if (!rWeapon || IsEquipping() || isReloadingWeapon) return false;
    if (rWeapon->Ammo() <= 0) {
        onEmptyClip.Invoke(*rWeapon);
        // The press that finds the clip empty still answers false, even if a reload without
        // duration fills it at once.
        if (autoReload) ReloadWeapon();
        return false;
    }
    // The gun itself may refuse; then onShot does not fire.
    if (!rWeapon->Shoot(rWeapon->MuzzlePosition(), aimPoint, &transform(), damageLayer)) return false;
    onShot.Invoke(*rWeapon);
    return true;
}

bool ShooterManager::ReloadWeapon() {
    Validate();
    if (!rWeapon || isReloadingWeapon || IsEquipping()) return false;
    if (rWeapon->Ammo() >= rWeapon->ClipSize() || ReserveAmmo(rWeapon->Category()) <= 0) return false;
    isReloadingWeapon = true;
    const float t = rWeapon->ReloadTime();
    // An infinite or NaN time would never count down to zero and would leave the gun reloading, so
    // it becomes zero.
    reloadTimer = std::isfinite(t) ? std::max(t, 0.0f) : 0.0f;
    onReloadStart.Invoke(*rWeapon);
    // A zero time completes here, so start and end events both fire within this call.
    if (reloadTimer <= 0.0f) FinishReload();
    return true;
}

// Nothing has to be given back: rounds move only in FinishReload.
void ShooterManager::CancelReload() {
    isReloadingWeapon = false;
    reloadTimer = 0.0f;
}

void ShooterManager::FinishReload() {
    isReloadingWeapon = false;
    reloadTimer = 0.0f;
    if (!rWeapon) return;
    int& reserve = ammoByCategory[rWeapon->Category()];
    // With a clip of 12 holding 5 and a reserve of 4, the room is 7 and 4 rounds move, leaving 9
    // and 0. An overfull clip moves none, and the inner max keeps the upper bound from falling
    // below the lower, which clamp does not allow.
    const int moved = std::clamp(rWeapon->ClipSize() - rWeapon->Ammo(), 0, std::max(reserve, 0));
    rWeapon->SetAmmo(rWeapon->Ammo() + moved);
    reserve -= moved;
    onReloadEnd.Invoke(*rWeapon);
}

int ShooterManager::ReserveAmmo(const std::string& category) const {
    // A lookup with find adds no entry for an unknown category, as [] would.
    auto it = ammoByCategory.find(category);
    return it == ammoByCategory.end() ? 0 : std::max(it->second, 0);
}

void ShooterManager::AddAmmo(const std::string& category, int rounds) {
    int& reserve = ammoByCategory[category];
    // Negative ROUNDS take ammo away, stopping at zero: 5 with -8 gives 0.
    reserve = std::max(0, reserve + rounds);
}

int ShooterManager::TotalAmmo() {
    IShooterWeapon* w = CurrentWeapon();
    return w ? w->Ammo() + ReserveAmmo(w->Category()) : 0;
}

void ShooterManager::Update() {
    // Runs first so that a reload cannot finish on a gun destroyed since the last frame.
    Validate();
    const float dt = engine::Time::deltaTime;
    if (equipTimer > 0.0f) equipTimer = std::max(0.0f, equipTimer - dt);
    if (isReloadingWeapon) {
        reloadTimer -= dt;
        if (reloadTimer <= 0.0f) FinishReload();
    }
}

// IsWeaponInHand and TotalAmmo go through their methods and so validate first; isReloadingWeapon
// is exposed as the plain field and does not.
void ShooterManager::Reflect(engine::TypeBuilder<ShooterManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("alwaysAiming", &ShooterManager::alwaysAiming)
        .Field("useMeleeWeakAttack_Holstered", &ShooterManager::useMeleeWeakAttack_Holstered)
        .Field("useMeleeStrongAttack_Holstered", &ShooterManager::useMeleeStrongAttack_Holstered)
        .Field("useBlock_Holstered", &ShooterManager::useBlock_Holstered)
        .Field("useMeleeWeakAttack_Equipped", &ShooterManager::useMeleeWeakAttack_Equipped)
        .Field("useMeleeStrongAttack_Equipped", &ShooterManager::useMeleeStrongAttack_Equipped)
        .Field("useBlock_Equipped", &ShooterManager::useBlock_Equipped)
        .Field("canUseMeleeWhileAiming", &ShooterManager::canUseMeleeWhileAiming)
        .Field("hipfireShot", &ShooterManager::hipfireShot)
        .Field("damageLayer", &ShooterManager::damageLayer)
        .Field("equipTime", &ShooterManager::equipTime)
        .Field("autoReload", &ShooterManager::autoReload)
        .Field("isReloadingWeapon", &ShooterManager::isReloadingWeapon)
        .Property("IsEquipping", [](ShooterManager& m) { return m.IsEquipping(); })
        .Property("IsWeaponInHand", [](ShooterManager& m) { return m.IsWeaponInHand(); })
        .Property("TotalAmmo", [](ShooterManager& m) { return m.TotalAmmo(); })
        .Operation("DrawWeapon", &ShooterManager::DrawWeapon)
        .Operation("HolsterWeapon", &ShooterManager::HolsterWeapon)
        .Operation("RemoveWeapon", &ShooterManager::RemoveWeapon)
        .Operation("ReloadWeapon", &ShooterManager::ReloadWeapon)
        .Operation("CancelReload", &ShooterManager::CancelReload)
        .Operation("AddAmmo", &ShooterManager::AddAmmo);
}

}  // namespace platform::character
