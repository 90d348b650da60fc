#pragma once
// Weapon prefabs: the package's guns and melee weapons built from primitive meshes, under a hand
// transform. The gun's component type is the caller's (the game passes its own weapon layer), so
// BuildGun is a template; the mesh body and the stats are shared. A gun's body points along the
// hand's +z with a "Muzzle" child at its tip.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "platform/character/projectile.h"

namespace platform::character {

class IShooterWeapon;
class MeleeWeapon;

enum class GunKind { Pistol, Rifle, Sniper, RocketLauncher };

struct GunStats {
    std::string category;
    int damage = 20;
    int clipSize = 12;
    float fireRate = 4.0f;
    float reloadTime = 1.2f;
    float range = 80.0f;
    bool automatic = false;
    bool useScope = false;
    std::string scopeCameraState;
    bool useProjectile = false;
    ExplosionSettings explosion;
};

const char* GunKindName(GunKind kind);
// "Pistol" ... "RocketLauncher" (case-sensitive); nullopt for anything else.
std::optional<GunKind> GunKindFromName(std::string_view name);
GunStats DefaultGunStats(GunKind kind);

// The gun's object with its meshes and muzzle, parented to HAND; no weapon component yet.
engine::GameObject& BuildGunBody(engine::Transform& hand, GunKind kind);
// Where a character holds a weapon: the rig's right hand, else a "WeaponHand" child made at the
// right hip height.
engine::Transform& WeaponHand(engine::GameObject& character);
// A bat (box mesh) with a MeleeWeapon under HAND.
MeleeWeapon* BuildMeleeWeapon(engine::Transform& hand, std::string_view name = "Bat");

template <class W>
void ApplyGunStats(W& weapon, const GunStats& s) {
    weapon.category = s.category;
    weapon.damage = s.damage;
    weapon.clipSize = s.clipSize;
    weapon.ammo = s.clipSize;
    weapon.fireRate = s.fireRate;
    weapon.reloadTime = s.reloadTime;
    weapon.range = s.range;
    weapon.automatic = s.automatic;
    weapon.useScope = s.useScope;
    weapon.customScopeCameraState = s.scopeCameraState;
    weapon.useProjectile = s.useProjectile;
    weapon.explosion = s.explosion;
}

// A ready gun of KIND under HAND with a W component (a ShooterWeapon chain) carrying its stats.
template <class W>
W* BuildGun(engine::Transform& hand, GunKind kind) {
    engine::Runtime& runtime = engine::Runtime::Current();
    runtime.BeginBatch();  // the stats are in place before the component wakes
    engine::GameObject& body = BuildGunBody(hand, kind);
    W* weapon = body.AddComponent<W>();
    ApplyGunStats(*weapon, DefaultGunStats(kind));
    weapon->muzzle = body.transform().Find("Muzzle");
    runtime.EndBatch();
    return weapon;
}

// What an inventory builds a gun with; the game hands in BuildGun<its weapon type>.
using GunFactory = std::function<IShooterWeapon*(engine::Transform& hand, GunKind kind)>;
// The package's own factory, building ShooterWeapon<engine::Behaviour>.
GunFactory DefaultGunFactory();

}  // namespace platform::character
