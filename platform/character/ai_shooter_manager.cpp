/*
 * Picks the gun an AI character is holding, fires it and runs its timed reload. Init fills the
 * right hand if both are empty, and the firing, reload, animator id and aim methods then go
 * through CurrentWeapon, which drops guns whose object is gone. Shoot turns an empty clip into a
 * ReloadWeapon call; Update counts reloadTimer down and FinishReload moves the rounds. While
 * isReloadingWeapon is set, both Shoot and ReloadWeapon refuse.
 */
#include "platform/character/ai_shooter_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/time.h"
#include "engine/geometry/ray.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "platform/character/character_layers.h"
#include "platform/character/first_hit.h"
#include "platform/character/shooter_weapon_interface.h"

namespace platform::character {

AIShooterManager::AIShooterManager()
    : damageLayer(~((1 << kTriggersLayer) | (1 << kProjectileLayer) | engine::Physics::IgnoreRaycastLayer)) {}

IShooterWeapon* AIShooterManager::FindWeaponUnder(engine::Transform* object) {
    if (!object) return nullptr;
    return object->gameObject().GetComponentInChildren<IShooterWeapon>(true);
}

void AIShooterManager::Init() {
    // A gun already set in either hand is kept, so calling Init again does not replace it.
    if (!RightWeapon() && !LeftWeapon()) SetRightWeapon(FindWeaponUnder(&transform()));
}

void AIShooterManager::Start() { Init(); }

// The gun pointer and the Ref to its object must change together: RightWeapon trusts rWeapon only
// while rObject_ is live, so a gun written straight to the field with no Ref behind it is cleared
// on the next read.
void AIShooterManager::SetRightWeapon(IShooterWeapon* weapon) {
    rWeapon = weapon;
    rObject_ = weapon ? &weapon->WeaponObject() : nullptr;
}

void AIShooterManager::SetLeftWeapon(IShooterWeapon* weapon) {
    lWeapon = weapon;
    lObject_ = weapon ? &weapon->WeaponObject() : nullptr;
}

IShooterWeapon* AIShooterManager::RightWeapon() {
    if (rWeapon && !rObject_) rWeapon = nullptr;
    return rWeapon;
}

IShooterWeapon* AIShooterManager::LeftWeapon() {
    if (lWeapon && !lObject_) lWeapon = nullptr;
    return lWeapon;
}

IShooterWeapon* AIShooterManager::CurrentWeapon() {
    if (IShooterWeapon* r = RightWeapon()) return r;
    return LeftWeapon();
}

namespace {
int CategoryId(const std::string& category) {
    if (category == "Pistol") return 1;
    if (category == "Rifle") return 2;
    if (category == "Sniper") return 3;
    if (category == "RocketLauncher") return 4;
    return 1;
}
}  // namespace

int AIShooterManager::GetShotID() {
    IShooterWeapon* w = CurrentWeapon();
    return w ? CategoryId(w->Category()) : 0;
}

int AIShooterManager::GetUpperBodyID() {
    IShooterWeapon* w = CurrentWeapon();
    if (!w) return 0;
    return w->Category() == "Pistol" ? 1 : 2;
}

int AIShooterManager::GetMoveSetID() { return GetShotID(); }

// Climbs from the object to the root, so a hit on a limb's collider still finds a tag set on the
// character above it.
bool AIShooterManager::HasIgnoredTag(const engine::GameObject& go) const {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (std::find(ignoreTags.begin(), ignoreTags.end(), t->gameObject().tag()) != ignoreTags.end()) return true;
    return false;
}

bool AIShooterManager::Shoot(const engine::Vector3& aimPoint) {
    IShooterWeapon* w = CurrentWeapon();
    if (!w || isReloadingWeapon) return false;
    // Tested before CanShoot, so an empty gun starts its reload whatever CanShoot would answer.
    if (w->Ammo() <= 0) {
        ReloadWeapon();
        return false;
    }
    if (!w->CanShoot()) return false;
    const engine::Vector3 origin = w->MuzzlePosition();
    const engine::Vector3 line = aimPoint - origin;
    // Points under about 0.0001 apart give no usable direction to normalise, so the friend check
    // is skipped.
    if (line.sqrMagnitude() > 1e-8f && !ignoreTags.empty()) {
        const float range = std::isfinite(w->Range()) && w->Range() > 0 ? w->Range() : 100.0f;
        const engine::Transform& self = transform();
        engine::RaycastHit h;
        // The shooter's own colliders are passed over, or its body or gun could count as the first
        // hit. The ray runs the gun's full range, not just to aimPoint, so a friend standing
        // behind the target point also holds the shot.
        const bool blocked = FirstHitExcept(
            engine::Ray(origin, line.normalized()), range, damageLayer,
            [&self](const engine::RaycastHit& hit) {
                const engine::Transform& t = hit.collider->transform();
                return &t == &self || t.IsChildOf(self);
            },
            h);
        if (blocked && HasIgnoredTag(h.collider->gameObject())) {
            ++heldShots;
            return false;
        }
    }
    if (!w->Shoot(origin, aimPoint, &transform(), damageLayer)) return false;
    ++shotsFired;
    onShot.Invoke(*w);
    return true;
}

bool AIShooterManager::ReloadWeapon() {
    IShooterWeapon* w = CurrentWeapon();
    if (!w || isReloadingWeapon || w->Ammo() >= w->ClipSize()) return false;
    if (!infiniteAmmo && reserveAmmo <= 0) return false;
    // Set before onReloadStart, so a handler that calls Shoot or ReloadWeapon gets false.
    isReloadingWeapon = true;
    const float t = w->ReloadTime();
    // A negative or non-finite time becomes 0, and the reload then finishes inside this call,
    // raising both events before it returns.
    reloadTimer = std::isfinite(t) ? std::max(t, 0.0f) : 0.0f;
    onReloadStart.Invoke(*w);
    if (reloadTimer <= 0) FinishReload();
    return true;
}

void AIShooterManager::FinishReload() {
    isReloadingWeapon = false;
    reloadTimer = 0;
    IShooterWeapon* w = CurrentWeapon();
    if (!w) return;
    const int room = std::max(w->ClipSize() - w->Ammo(), 0);
    // With a clip of 30, 12 rounds left and 10 in reserve, room is 18 and moved is 10: the clip
    // ends at 22 and the reserve at 0. A negative reserve counts as 0.
    const int moved = infiniteAmmo ? room : std::min(room, std::max(reserveAmmo, 0));
    if (!infiniteAmmo) reserveAmmo -= moved;
    w->SetAmmo(w->Ammo() + moved);
    onReloadEnd.Invoke(*w);
}

void AIShooterManager::Update() {
    if (!isReloadingWeapon) return;
    // Losing the gun cancels the reload: no onReloadEnd, as there is no gun to pass, and
    // reserveAmmo stays untouched.
    if (!CurrentWeapon()) {
        isReloadingWeapon = false;
        reloadTimer = 0;
        return;
    }
    reloadTimer -= engine::Time::deltaTime;
    if (reloadTimer <= 0) FinishReload();
}

void AIShooterManager::RaiseEnableAim() {
    if (IShooterWeapon* w = CurrentWeapon()) onEnableAim.Invoke(*w);
}

void AIShooterManager::RaiseDisableAim() {
    if (IShooterWeapon* w = CurrentWeapon()) onDisableAim.Invoke(*w);
}

// The properties call the getters, so reading one can also clear a pointer to a destroyed gun.
void AIShooterManager::Reflect(engine::TypeBuilder<AIShooterManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("ignoreTags", &AIShooterManager::ignoreTags)
        .Field("damageLayer", &AIShooterManager::damageLayer)
        .Field("infiniteAmmo", &AIShooterManager::infiniteAmmo)
        .Field("reserveAmmo", &AIShooterManager::reserveAmmo)
        .Field("isReloadingWeapon", &AIShooterManager::isReloadingWeapon)
        .Field("shotsFired", &AIShooterManager::shotsFired)
        .Field("heldShots", &AIShooterManager::heldShots)
        .Property("HasWeapon", [](AIShooterManager& m) { return m.CurrentWeapon() != nullptr; })
        .Property("ShotID", [](AIShooterManager& m) { return m.GetShotID(); })
        .Property("UpperBodyID", [](AIShooterManager& m) { return m.GetUpperBodyID(); })
        .Property("MoveSetID", [](AIShooterManager& m) { return m.GetMoveSetID(); })
        .Operation("Init", &AIShooterManager::Init)
        .Operation("ReloadWeapon", &AIShooterManager::ReloadWeapon);
}

}  // namespace platform::character
