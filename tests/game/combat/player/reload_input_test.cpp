// R reloads an empty gun whenever clicking would: after the player has stood a few seconds without
// aiming (the holster timer used to put the gun away mid-reload, throwing the reload away) and
// once the gun has gone back to its holster (R used to do nothing while clicking drew and
// reloaded it).
#include "engine/input/key_code.h"
#include "player_fixture.h"

namespace game::testing {
namespace {

class ReloadInput : public PlayerScene {
protected:
    // An empty rifle in her hands with two clips in reserve.
    krShooterWeapon* EmptyRifle() {
        MakePlayer<krShooterMeleeInput, krDrawHideShooterWeapons>();
        krShooterWeapon* rifle = GiveGun("Rifle");
        rifle->SetAmmo(0);
        shooter->AddAmmo("Rifle", 60);
        return rifle;
    }
};

TEST_F(ReloadInput, RReloadsAnEmptyRifleWhateverTheHolsterTimerSays) {
    // Seconds standing idle before R: the reload runs past the holster timer; the gun is already
    // holstered.
    for (float idle : {4.0f, 6.0f}) {
        SCOPED_TRACE(idle);
        krShooterWeapon* rifle = EmptyRifle();
        Seconds(idle);
        Press(engine::KeyCode::R);
        Seconds(rifle->reloadTime + shooter->equipTime + 0.5f);
        EXPECT_EQ(rifle->Ammo(), rifle->ClipSize());
        EXPECT_EQ(shooter->ReserveAmmo("Rifle"), 60 - rifle->ClipSize());
        EXPECT_TRUE(shooter->IsWeaponInHand());
        engine::Destroy(playerObject);
        engine::Destroy(hud);
        Steps(1);
    }
}

TEST_F(ReloadInput, RWithAFullClipOrNoReserveChangesNothingLater) {
    krShooterWeapon* rifle = EmptyRifle();
    shooter->AddAmmo("Rifle", -60);
    Press(engine::KeyCode::R);  // nothing to reload with: the press is spent, not kept for later
    Seconds(0.5f);
    shooter->AddAmmo("Rifle", 60);
    Seconds(rifle->reloadTime + 0.5f);
    EXPECT_EQ(rifle->Ammo(), 0);
    EXPECT_EQ(shooter->ReserveAmmo("Rifle"), 60);
}

}  // namespace
}  // namespace game::testing
