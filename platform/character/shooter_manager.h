#pragma once
// ShooterManager: a character's guns — the one equipped (CurrentWeapon, drawn or holstered), the
// one in the hand (rWeapon, null while holstered), the reserve ammo per weapon category, drawing,
// holstering, shooting and reloading.
//
// Invariants: rWeapon is either null or CurrentWeapon(); a destroyed weapon object is dropped
// from both on the next query. While drawing (equipTime seconds after DrawWeapon) and while
// reloading, Shoot refuses. A reload moves min(clip room, reserve) rounds from the category's
// reserve into the clip when reloadTime has passed; holstering cancels it with nothing moved.
//
// Melee permissions (what the shooter input lets the melee part do): with a gun holstered, weak
// attack, strong attack and block are all allowed; with a gun in hand only the weak attack (a
// pistol whip) is, and never while aiming unless canUseMeleeWhileAiming. hipfireShot (on) lets the
// shot button fire without aiming, straight ahead.

#include <map>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace platform::character {

class IShooterWeapon;

class ShooterManager : public engine::Behaviour {
public:
    // Aiming holds while set (the HUD's aim toggle on touch screens).
    bool alwaysAiming = false;

    bool useMeleeWeakAttack_Holstered = true;
    bool useMeleeStrongAttack_Holstered = true;
    bool useBlock_Holstered = true;
    bool useMeleeWeakAttack_Equipped = true;
    bool useMeleeStrongAttack_Equipped = false;
    bool useBlock_Equipped = false;
    bool canUseMeleeWhileAiming = false;
    bool hipfireShot = true;

    IShooterWeapon* rWeapon = nullptr;
    // What rounds can hit: everything but triggers and projectiles.
    int damageLayer;
    float equipTime = 0.5f;  // seconds of the draw animation
    bool autoReload = true;  // an empty clip reloads itself on the next shot press
    std::map<std::string, int> ammoByCategory;

    bool isReloadingWeapon = false;
    float reloadTimer = 0.0f;
    float equipTimer = 0.0f;

    engine::Event<IShooterWeapon&> onShot;
    engine::Event<IShooterWeapon&> onEmptyClip;
    engine::Event<IShooterWeapon&> onReloadStart;
    engine::Event<IShooterWeapon&> onReloadEnd;
    engine::Event<IShooterWeapon&> onDrawWeapon;
    engine::Event<IShooterWeapon&> onHolsterWeapon;
    engine::Event<IShooterWeapon&> onEquipWeapon;
    engine::Event<> onRemoveWeapon;

    ShooterManager();

    // The equipped gun, drawn or holstered; null when none (or its object was destroyed).
    IShooterWeapon* CurrentWeapon();
    // Replaces the equipped gun (the old one's object is destroyed); DRAW puts it straight in hand.
    void EquipWeapon(IShooterWeapon* weapon, bool draw);
    // Holsters and destroys the equipped gun.
    void RemoveWeapon();
    void DrawWeapon(bool immediate = false);
    void HolsterWeapon(bool immediate = false);
    bool IsEquipping() const { return equipTimer > 0.0f; }
    bool IsWeaponInHand();

    // One round at AIMPOINT from the gun in hand; answers whether it fired.
    bool Shoot(const engine::Vector3& aimPoint);
    // Starts a reload when the clip has room and the reserve has rounds; answers whether it did.
    bool ReloadWeapon();
    void CancelReload();

    int ReserveAmmo(const std::string& category) const;
    void AddAmmo(const std::string& category, int rounds);
    // Rounds in the clip plus the reserve of its category; 0 without a gun.
    int TotalAmmo();

    void Update() override;

    static void Reflect(engine::TypeBuilder<ShooterManager>& t);

private:
    void FinishReload();
    void Validate();
    void ShowWeapon(bool visible);

    IShooterWeapon* current_ = nullptr;
    engine::Ref<engine::GameObject> currentObject_;
};

}  // namespace platform::character
