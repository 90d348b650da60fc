/*
 * Tests firearms from trigger to damage: hit detection, fire rate, clip and reserve ammunition,
 * reloading, drawing and holstering, and rockets with blast damage. Shots go through the manager,
 * which refuses them during a cooldown, a reload or a draw, and otherwise fires the equipped gun
 * toward the given point. Targets log what reaches them, so most checks compare those logs or the
 * ammunition counts after letting simulated time pass. The falloff formula is tested by itself,
 * without a scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "platform/character/projectile.h"
#include "platform/character/shooter_manager.h"
#include "platform/character/shooter_weapon.h"
#include "platform/character/weapon_prefabs.h"
#include "tests/platform/character/combat/combat_fixture.h"

namespace platform::character::testing {
namespace {

using Gun = ShooterWeapon<engine::Behaviour>;

class ShooterWeaponTest : public CombatTest {
protected:
    ShooterWeaponTest() {
        player = Box("Player", {0, 1, 0});  // rounds start inside the shooter's own collider
        manager = player->AddComponent<ShooterManager>();
        // Drawing takes no time by default, so tests can shoot right after Equip; the draw test
        // sets its own duration.
        manager->equipTime = 0.0f;
    }
    Gun* Equip(GunKind kind) {
        Gun* gun = BuildGun<Gun>(WeaponHand(*player), kind);
        gun->drawTracers = false;
        manager->EquipWeapon(gun, true);
        Steps(1);
        return gun;
    }
    // Straight down the barrel, level.
    engine::Vector3 Ahead() const {
        // Copying the muzzle's x and y leaves only z to differ, which keeps the shot parallel to
        // the z axis. With no weapon, as after the gun is destroyed, zero stands in so the call is
        // still valid.
        const engine::Vector3 muzzle = manager->rWeapon ? manager->rWeapon->MuzzlePosition() : engine::Vector3::zero();
        return {muzzle.x, muzzle.y, 50.0f};
    }

    engine::GameObject* player;
    ShooterManager* manager;
};

TEST_F(ShooterWeaponTest, PistolDamagesWhatItHitsButNotWhatIsBehindAWall) {
    Equip(GunKind::Pistol);
    FakeReceiver* near = Target("Near", {0.25f, 1.5f, 6});
    FakeReceiver* behind = Target("Behind", {0.25f, 1.5f, 12});
    ASSERT_TRUE(manager->Shoot(Ahead()));
    ASSERT_EQ(near->hits.size(), 1u);
    EXPECT_EQ(near->hits[0].damageValue, 20);
    // The damage names the player's own transform as sender, not the gun's.
    EXPECT_EQ(near->hits[0].sender, &player->transform());
    EXPECT_TRUE(behind->hits.empty());

    // Clears the first target away, so the wall, between it and the far target, is the only thing
    // left to stop the second round.
    engine::Destroy(&near->gameObject());
    Box("Wall", {0.25f, 1.5f, 9}, {4, 4, 0.5f});
    Seconds(1.0f);
    ASSERT_TRUE(manager->Shoot(Ahead()));
    EXPECT_TRUE(behind->hits.empty()) << "the wall takes the round";
}

TEST_F(ShooterWeaponTest, FireRateAndClipLimitShots) {
    Gun* pistol = Equip(GunKind::Pistol);
    EXPECT_TRUE(manager->Shoot(Ahead()));
    EXPECT_FALSE(manager->Shoot(Ahead())) << "same instant: the cooldown refuses";
    // Starts at 1 for the shot above; each accepted shot adds one. Forty more tries exceed the
    // clip of 12, so the clip and not the loop sets the total.
    int fired = 1;
    for (int i = 0; i < 40; ++i) {
        Seconds(0.3f);
        fired += manager->Shoot(Ahead());
    }
    EXPECT_EQ(fired, pistol->clipSize);
    EXPECT_EQ(pistol->ammo, 0);
}

TEST_F(ShooterWeaponTest, ReloadMovesWhatTheReserveHas) {
    Gun* pistol = Equip(GunKind::Pistol);
    // Keeps the refused shots from starting reloads of their own, so only ReloadWeapon moves
    // ammunition.
    manager->autoReload = false;
    struct Case {
        const char* what;
        int clip, reserve;
        int clipAfter, reserveAfter;
        bool starts;
    };
    // A reload moves the smaller of the free room and the reserve. With 2 of 12 in the clip, 10
    // rounds fit: a reserve of 50 drops to 40, while a reserve of 4 is used up and leaves 6 in the
    // clip. With nothing to move, the reload does not start.
    for (const Case& c : {Case{"plenty", 2, 50, 12, 40, true}, Case{"short reserve", 2, 4, 6, 0, true},
                          Case{"no reserve", 2, 0, 2, 0, false}, Case{"full clip", 12, 30, 12, 30, false}}) {
        pistol->ammo = c.clip;
        manager->ammoByCategory["Pistol"] = c.reserve;
        EXPECT_EQ(manager->ReloadWeapon(), c.starts) << c.what;
        if (c.starts) {
            EXPECT_FALSE(manager->Shoot(Ahead())) << c.what << ": no shot while reloading";
        }
        Seconds(pistol->reloadTime + 0.1f);
        EXPECT_EQ(pistol->ammo, c.clipAfter) << c.what;
        EXPECT_EQ(manager->ReserveAmmo("Pistol"), c.reserveAfter) << c.what;
        EXPECT_FALSE(manager->isReloadingWeapon);
    }

    pistol->ammo = 0;
    manager->ammoByCategory["Pistol"] = 10;
    manager->ReloadWeapon();
    manager->HolsterWeapon();
    // Waits past the moment the reload would have finished, so a late transfer would show up. The
    // reserve still holds its 10 rounds.
    Seconds(pistol->reloadTime + 0.1f);
    EXPECT_EQ(pistol->ammo, 0) << "holstering cancels the reload";
    EXPECT_EQ(manager->ReserveAmmo("Pistol"), 10);
}

TEST_F(ShooterWeaponTest, EmptyClipReloadsItselfOnTheNextPress) {
    Gun* pistol = Equip(GunKind::Pistol);
    pistol->ammo = 0;
    manager->ammoByCategory["Pistol"] = 5;
    int empties = 0;
    manager->onEmptyClip.Add([&](IShooterWeapon&) { ++empties; });
    // The press on an empty clip does three things: it fires nothing, raises the event once, and
    // starts the reload.
    EXPECT_FALSE(manager->Shoot(Ahead()));
    EXPECT_EQ(empties, 1);
    EXPECT_TRUE(manager->isReloadingWeapon);
    Seconds(pistol->reloadTime + 0.1f);
    EXPECT_EQ(pistol->ammo, 5);
}

TEST_F(ShooterWeaponTest, DestroyedGunIsDroppedAndDrawingTakesTheEquipTime) {
    Gun* pistol = Equip(GunKind::Pistol);
    manager->HolsterWeapon();
    EXPECT_FALSE(pistol->gameObject().activeSelf());
    manager->equipTime = 0.5f;
    manager->DrawWeapon();
    EXPECT_TRUE(manager->IsEquipping());
    EXPECT_FALSE(manager->Shoot(Ahead()));
    // Slightly longer than the 0.5 second draw, after which shooting is allowed again.
    Seconds(0.6f);
    EXPECT_FALSE(manager->IsEquipping());
    EXPECT_TRUE(manager->Shoot(Ahead()));

    engine::Destroy(&pistol->gameObject());
    Steps(1);
    EXPECT_EQ(manager->CurrentWeapon(), nullptr);
    EXPECT_EQ(manager->rWeapon, nullptr);
    EXPECT_FALSE(manager->Shoot(Ahead()));
}

TEST(ExplosionFalloff, FullAtTheCentreDownToTheFloorAtTheEdge) {
    ExplosionSettings s;
    s.radius = 4.0f;
    s.damage = 100;
    s.minDamageFraction = 0.2f;
    struct Case {
        float distance;
        int expected;
    };
    // Damage falls linearly from the full 100 to the 20% floor at the radius: at 2 of 4 metres it
    // is 100 * (1 - 0.8 * 0.5) = 60. The edge itself still counts with 20, and anything past it
    // gets 0.
    for (const Case& c : {Case{0, 100}, Case{2, 60}, Case{4, 20}, Case{4.01f, 0}, Case{-0.0f, 100}})
        EXPECT_EQ(ExplosionDamageAt(s, c.distance), c.expected) << c.distance;
    s.radius = 0.0f;
    EXPECT_EQ(ExplosionDamageAt(s, 0.0f), 0) << "a zero radius hurts nobody";
}

TEST_F(ShooterWeaponTest, RocketExplodesOnImpactAndDamagesByDistance) {
    Equip(GunKind::RocketLauncher);
    FakeReceiver* hitFirst = Target("Hit", {0.25f, 1.5f, 10});
    FakeReceiver* aside = Target("Aside", {3.5f, 1.5f, 10});  // 2.75 m beside the blast
    FakeReceiver* far = Target("Far", {20, 1.5f, 10});
    engine::GameObject* crate = Box("Crate", {-1.5f, 2.0f, 9.2f}, {0.5f, 0.5f, 0.5f});
    auto* body = crate->AddComponent<engine::Rigidbody>();
    // Without gravity the crate stays level with the blast, and its sideways velocity comes from
    // the push alone.
    body->set_useGravity(false);

    ASSERT_TRUE(manager->Shoot(Ahead()));
    EXPECT_TRUE(hitFirst->hits.empty()) << "a rocket takes time to arrive";
    Seconds(1.0f);
    // The target struck directly must be damaged once, not once for the impact and again for the
    // blast.
    ASSERT_EQ(hitFirst->hits.size(), 1u);
    ASSERT_EQ(aside->hits.size(), 1u);
    EXPECT_GT(hitFirst->hits[0].damageValue, aside->hits[0].damageValue);
    EXPECT_GT(aside->hits[0].damageValue, 0);
    EXPECT_TRUE(far->hits.empty());
    // The crate sits at x = -1.5, left of the impact near x = 0.25, so away from the blast means
    // negative x.
    EXPECT_LT(body->velocity().x, 0.0f) << "pushed away from the blast";
    EXPECT_EQ(engine::FindObjectOfType<Projectile>(), nullptr);
}

}  // namespace
}  // namespace platform::character::testing
