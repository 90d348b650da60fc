#pragma once
// DrawHideShooterWeapons<Base>: draws the equipped gun when the player asks for it (aiming,
// shooting while aiming, or a hip-fire shot, each switchable; the reload button with a clip that
// is not full) and holsters it again after hideWeaponsAfter seconds with neither aiming, shooting
// nor reloading (0 = never): a reload under way is never cut short by the holster. It talks to the shooter
// input only through IShooterMeleeInput (found on the same object), so it works under any game
// layers; nothing happens while that input is locked.

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "platform/character/chain_instantiation.h"
#include "platform/character/controller_interface.h"
#include "platform/character/generic_input.h"
#include "platform/character/shooter_input_interface.h"
#include "platform/character/shooter_manager.h"
#include "platform/character/shooter_weapon_interface.h"

namespace platform::character {

template <class Base>
class DrawHideShooterWeapons : public Base {
public:
    DrawHideShooterWeapons();  // out of line, so only the chain's one compiled copy builds it
    bool drawOnAim = true;
    bool drawOnShoot = true;
    bool drawOnHipFire = true;
    float hideWeaponsAfter = 5.0f;
    IShooterMeleeInput* shooter = nullptr;
    float idleTime = 0.0f;  // seconds since the last aim or shot with the gun drawn
    // Draws a holstered gun or holsters a drawn one, whatever the aim and shot buttons do.
    GenericInput toggleInput{"h", "joystick button 13", "Holster"};

    void Start() override {
        Base::Start();
        if (!shooter) shooter = this->template GetComponent<IShooterMeleeInput>();
        if (!shooter)
            engine::Debug::LogWarning("DrawHideShooterWeapons on '" + this->gameObject().name() +
                                      "' found no shooter input; weapons stay as they are");
    }

    void Update() override {
        Base::Update();
        ShooterManager* manager = shooter ? shooter->GetShooterManager() : nullptr;
        if (!manager || !manager->CurrentWeapon() || shooter->IsInputLocked()) return;
        IThirdPersonController* c = shooter->Controller();
        if (c && c->IsDead()) return;
        if (toggleInput.GetButtonDown()) {
            if (shooter->IsWeaponInHand()) HideWeapons(false);
            else DrawWeapons(false);
            return;
        }
        const bool aim = shooter->AimButton().GetButton() || manager->alwaysAiming;
        const bool shot = shooter->ShotButton().GetButton();
        IShooterWeapon* gun = manager->CurrentWeapon();
        const bool reload = shooter->ReloadButton().GetButtonDown() && gun->Ammo() < gun->ClipSize();
        if (!shooter->IsWeaponInHand()) {
            const bool wantDraw = (drawOnAim && aim) || reload ||
                                  (drawOnShoot && shot && (aim || (drawOnHipFire && manager->hipfireShot)));
            if (wantDraw) DrawWeapons(DrawShooterWeaponImmediateConditions());
            return;
        }
        // A gun just taken (a hotkey, the weapon panel) starts its own idle time: the one in hand
        // before it may have stood idle long enough to holster the new one at once.
        if (aim || shot || reload || manager->isReloadingWeapon || gun != idleWeapon_) {
            idleTime = 0.0f;
            idleWeapon_ = gun;
            return;
        }
        idleTime += engine::Time::deltaTime;
        if (hideWeaponsAfter > 0.0f && idleTime >= hideWeaponsAfter) HideWeapons(false);
    }

    // The draw skips its animation when the character cannot play one now.
    virtual bool DrawShooterWeaponImmediateConditions() {
        IThirdPersonController* c = shooter ? shooter->Controller() : nullptr;
        return !c || !c->CharacterAnimator() || c->InCustomAction() || c->IsRolling() || c->IsRagdolled();
    }
    virtual void DrawWeapons(bool immediate) {
        idleTime = 0.0f;
        if (ShooterManager* m = shooter ? shooter->GetShooterManager() : nullptr) m->DrawWeapon(immediate);
    }
    virtual void HideWeapons(bool immediate) {
        idleTime = 0.0f;
        if (ShooterManager* m = shooter ? shooter->GetShooterManager() : nullptr) m->HolsterWeapon(immediate);
    }

    static void Reflect(engine::TypeBuilder<DrawHideShooterWeapons>& t) {
        t.template Base<Base>()
            .Field("drawOnAim", &DrawHideShooterWeapons::drawOnAim)
            .Field("drawOnShoot", &DrawHideShooterWeapons::drawOnShoot)
            .Field("drawOnHipFire", &DrawHideShooterWeapons::drawOnHipFire)
            .Field("hideWeaponsAfter", &DrawHideShooterWeapons::hideWeaponsAfter)
            .Field("idleTime", &DrawHideShooterWeapons::idleTime)
            .Operation("DrawWeapons", &DrawHideShooterWeapons::DrawWeapons)
            .Operation("HideWeapons", &DrawHideShooterWeapons::HideWeapons);
    }

private:
    const IShooterWeapon* idleWeapon_ = nullptr;  // the gun idleTime counts for
};

template <class Base>
DrawHideShooterWeapons<Base>::DrawHideShooterWeapons() = default;

// Unoptimised builds compile it once, in the package library (behaviour_links.cpp): every chain
// starts from this link, so a file that includes it only refers to it.
#if NS_CHAINS_COMPILED_ONCE
extern template class DrawHideShooterWeapons<engine::Behaviour>;
#endif

}  // namespace platform::character
