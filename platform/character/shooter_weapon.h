#pragma once
// ShooterWeapon<Base>: a gun's component, first class of the weapon chain (Base is a Behaviour).
// Pistols, rifles and snipers are hit-scan (see hitscan.h); a gun with useProjectile (the rocket
// launcher) launches a Projectile instead. Fire rate is enforced here on scaled time, so a paused
// game fires nothing; the clip never goes below zero. The virtual OnShot hook runs after every
// round that left the barrel, so a game layer can add recoil or sound without touching Shoot.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "platform/character/chain_instantiation.h"
#include "platform/character/hitscan.h"
#include "platform/character/projectile.h"
#include "platform/character/shooter_weapon_interface.h"

namespace platform::character {

template <class Base>
class ShooterWeapon : public Base, public IShooterWeapon {
public:
    ShooterWeapon();  // out of line, so only the chain's one compiled copy builds it
    std::string category = "Pistol";
    std::string customAimCameraState;
    std::string customScopeCameraState;
    bool useScope = false;
    bool isChargeWeapon = false;
    float powerCharge = 0.0f;
    int ammo = 12;
    int clipSize = 12;
    float fireRate = 4.0f;
    float reloadTime = 1.2f;
    int damage = 20;
    float range = 80.0f;
    bool automatic = false;
    bool useProjectile = false;
    float projectileSpeed = 30.0f;
    ExplosionSettings explosion;
    engine::Transform* muzzle = nullptr;
    bool drawTracers = true;

    double lastShotTime = -1e9;
    engine::Event<const HitscanResult&> onHit;
    engine::Event<> onShot;
    engine::Event<> onEmptyClip;

    engine::GameObject& WeaponObject() const override { return this->gameObject(); }
    const std::string& Category() const override { return category; }
    const std::string& CustomAimCameraState() const override { return customAimCameraState; }
    const std::string& CustomScopeCameraState() const override { return customScopeCameraState; }
    bool UseScope() const override { return useScope; }
    bool IsChargeWeapon() const override { return isChargeWeapon; }
    float PowerCharge() const override { return powerCharge; }
    void SetPowerCharge(float value) override {
        powerCharge = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    }
    int Ammo() const override { return ammo; }
    void SetAmmo(int rounds) override { ammo = std::clamp(rounds, 0, std::max(clipSize, 0)); }
    int ClipSize() const override { return clipSize; }
    float FireRate() const override { return fireRate; }
    float ReloadTime() const override { return reloadTime; }
    int Damage() const override { return damage; }
    float Range() const override { return range; }
    bool Automatic() const override { return automatic; }

    engine::Vector3 MuzzlePosition() const override {
        return muzzle ? muzzle->position() : this->transform().position();
    }

    bool CanShoot() const override {
        if (ammo <= 0) return false;
        if (!(fireRate > 0.0f) || !std::isfinite(fireRate)) return true;  // no limit set
        return engine::Time::time - lastShotTime >= 1.0 / fireRate - 1e-6;
    }

    bool Shoot(const engine::Vector3& origin, const engine::Vector3& aimPoint, engine::Transform* sender,
               int layerMask) override {
        if (ammo <= 0) {
            onEmptyClip.Invoke();
            return false;
        }
        if (!CanShoot()) return false;
        --ammo;
        lastShotTime = engine::Time::time;
        const float charge = isChargeWeapon ? std::max(powerCharge, 0.1f) : 1.0f;
        if (useProjectile) {
            ExplosionSettings blast = explosion;
            blast.damage = static_cast<int>(std::lround(static_cast<float>(blast.damage) * charge));
            Projectile::Launch(origin, aimPoint - origin, blast, sender, projectileSpeed);
        } else {
            HitscanShot shot;
            shot.origin = origin;
            shot.aimPoint = aimPoint;
            shot.range = range;
            shot.layerMask = layerMask;
            shot.damage = static_cast<int>(std::lround(static_cast<float>(damage) * charge));
            shot.damageType = category;
            shot.sender = sender;
            shot.drawTracer = drawTracers;
            const HitscanResult result = FireHitscan(shot);
            onHit.Invoke(result);
        }
        SpawnFlash(origin, 0.06f);
        powerCharge = 0.0f;
        OnShot();
        onShot.Invoke();
        return true;
    }

    virtual void OnShot() {}

    static void Reflect(engine::TypeBuilder<ShooterWeapon>& t) {
        t.template Base<Base>()
            .Field("category", &ShooterWeapon::category)
            .Field("customAimCameraState", &ShooterWeapon::customAimCameraState)
            .Field("customScopeCameraState", &ShooterWeapon::customScopeCameraState)
            .Field("useScope", &ShooterWeapon::useScope)
            .Field("isChargeWeapon", &ShooterWeapon::isChargeWeapon)
            .Field("powerCharge", &ShooterWeapon::powerCharge)
            .Field("ammo", &ShooterWeapon::ammo)
            .Field("clipSize", &ShooterWeapon::clipSize)
            .Field("fireRate", &ShooterWeapon::fireRate)
            .Field("reloadTime", &ShooterWeapon::reloadTime)
            .Field("damage", &ShooterWeapon::damage)
            .Field("range", &ShooterWeapon::range)
            .Field("automatic", &ShooterWeapon::automatic)
            .Field("useProjectile", &ShooterWeapon::useProjectile)
            .Field("projectileSpeed", &ShooterWeapon::projectileSpeed)
            .Field("muzzle", &ShooterWeapon::muzzle)
            .Field("drawTracers", &ShooterWeapon::drawTracers);
    }
};

template <class Base>
ShooterWeapon<Base>::ShooterWeapon() = default;

// Unoptimised builds compile it once, in the package library (behaviour_links.cpp): every chain
// starts from this link, so a file that includes it only refers to it.
#if NS_CHAINS_COMPILED_ONCE
extern template class ShooterWeapon<engine::Behaviour>;
#endif

}  // namespace platform::character
