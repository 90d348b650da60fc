#pragma once
// AIShooterManager: an AI character's guns — the one in the right hand and the one in the left
// (either may be empty; the right one is the current gun when both are there), shooting at a point,
// reloading, and the animator ids of the current gun (shot, upper-body pose, move set).
//
// Invariants: rWeapon / lWeapon read null once their object is destroyed. A round is held back when
// the first thing on its line is a character with one of ignoreTags (its own side): AI do not shoot
// through their friends. With infiniteAmmo (the default) a reload refills the clip from nothing.
// Init (run at Start) finds the guns; the package's looks anywhere under the character.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace platform::character {

class IShooterWeapon;

class AIShooterManager : public engine::Behaviour {
public:
    IShooterWeapon* rWeapon = nullptr;
    IShooterWeapon* lWeapon = nullptr;
    std::vector<std::string> ignoreTags;
    int damageLayer;
    bool infiniteAmmo = true;
    int reserveAmmo = 0;  // rounds for reloads when infiniteAmmo is off
    bool isReloadingWeapon = false;
    float reloadTimer = 0.0f;
    int shotsFired = 0;
    int heldShots = 0;  // rounds held back because a friend was in the way

    engine::Event<IShooterWeapon&> onShot;
    engine::Event<IShooterWeapon&> onReloadStart;
    engine::Event<IShooterWeapon&> onReloadEnd;
    // The current gun is brought up to aim / lowered again (the shooter controller raises them).
    engine::Event<IShooterWeapon&> onEnableAim;
    engine::Event<IShooterWeapon&> onDisableAim;

    AIShooterManager();

    virtual void Init();
    void SetRightWeapon(IShooterWeapon* weapon);
    void SetLeftWeapon(IShooterWeapon* weapon);
    IShooterWeapon* RightWeapon();
    IShooterWeapon* LeftWeapon();
    IShooterWeapon* CurrentWeapon();

    // Animator ids of the current gun's category: 0 without a gun; Pistol 1, Rifle 2, Sniper 3,
    // RocketLauncher 4 (others 1). The upper-body pose is 1 for one-handed guns, 2 for long ones.
    int GetShotID();
    int GetUpperBodyID();
    int GetMoveSetID();

    // One round from the current gun at AIMPOINT; answers whether it fired. An empty clip starts a
    // reload instead.
    bool Shoot(const engine::Vector3& aimPoint);
    bool ReloadWeapon();
    bool IsReloading() const { return isReloadingWeapon; }
    bool HasIgnoredTag(const engine::GameObject& go) const;

    void RaiseEnableAim();
    void RaiseDisableAim();

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<AIShooterManager>& t);

protected:
    // The first gun on OBJECT or under it; null when none.
    static IShooterWeapon* FindWeaponUnder(engine::Transform* object);

private:
    void FinishReload();

    engine::Ref<engine::GameObject> rObject_;
    engine::Ref<engine::GameObject> lObject_;
};

}  // namespace platform::character
