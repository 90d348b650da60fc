#include "game/combat/player/player_chains.h"
#include "platform/character/shooter_manager.h"

namespace game {

// A holstered gun comes out at once when the player asks to aim or shoot with it, rather than
// waiting for the draw animation's own trigger.
bool krDrawHideShooterWeapons::DrawShooterWeaponImmediateConditions() {
    if (!shooter) return false;
    platform::character::ShooterManager* manager = shooter->GetShooterManager();
    platform::character::IThirdPersonController* controller = shooter->Controller();
    if (!manager || !controller || controller->InCustomAction()) return false;
    if (!manager->CurrentWeapon() || shooter->IsInputLocked() || shooter->IsWeaponInHand()) return false;
    const bool shootDown = shooter->ShotButton().GetButtonDown();
    return (shooter->AimButton().GetButtonDown() && drawOnAim) ||
           (shootDown && manager->hipfireShot && drawOnHipFire) || (shootDown && drawOnShoot);
}

void krDrawHideShooterWeapons::Reflect(engine::TypeBuilder<krDrawHideShooterWeapons>& t) {
    t.Base<platform::character::DrawHideShooterWeapons<engine::Behaviour>>().Operation(
        "DrawShooterWeaponImmediateConditions", &krDrawHideShooterWeapons::DrawShooterWeaponImmediateConditions);
}

}  // namespace game
