#pragma once
// IShooterWeapon: what the shooter manager, the inputs and the HUD see of a gun, whatever game
// layer sits in the weapon's chain. ShooterWeapon<Base> implements it. A gun owns its clip (Ammo,
// never above ClipSize, never below 0); the reserve for each category lives on the ShooterManager.
// Shoot answers whether a round actually left the barrel (an empty clip or the fire-rate cooldown
// refuse it), so callers count shots by its answer.

#include <string>

#include "engine/math/vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace platform::character {

class IShooterWeapon {
public:
    virtual ~IShooterWeapon() = default;

    virtual engine::GameObject& WeaponObject() const = 0;
    // "Pistol", "Rifle", "Sniper", "RocketLauncher": the reserve-ammo key and the animation set.
    virtual const std::string& Category() const = 0;
    // Camera states while aiming / looking through the scope; empty means the package default.
    virtual const std::string& CustomAimCameraState() const = 0;
    virtual const std::string& CustomScopeCameraState() const = 0;
    virtual bool UseScope() const = 0;

    // Charge weapons fire on release with the power built up while the shot button was held.
    virtual bool IsChargeWeapon() const = 0;
    virtual float PowerCharge() const = 0;
    virtual void SetPowerCharge(float value) = 0;  // clamped to 0..1

    virtual int Ammo() const = 0;
    virtual void SetAmmo(int rounds) = 0;  // clamped to 0..ClipSize
    virtual int ClipSize() const = 0;
    virtual float FireRate() const = 0;    // rounds per second
    virtual float ReloadTime() const = 0;  // seconds
    virtual int Damage() const = 0;
    virtual float Range() const = 0;     // metres
    virtual bool Automatic() const = 0;  // keeps firing while the button is held

    // The point rounds leave from: the muzzle child when there is one, else the weapon's origin.
    virtual engine::Vector3 MuzzlePosition() const = 0;
    // True when the cooldown since the last shot has passed and the clip is not empty.
    virtual bool CanShoot() const = 0;
    // Fires one round from ORIGIN towards AIMPOINT on behalf of SENDER (whose own colliders
    // are never hit). LAYERMASK is what the round can hit.
    virtual bool Shoot(const engine::Vector3& origin, const engine::Vector3& aimPoint, engine::Transform* sender,
                       int layerMask) = 0;
};

}  // namespace platform::character
