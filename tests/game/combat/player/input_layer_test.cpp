// The game's layers in the input chain and the weapon draw: roll conditions, the melee and shooter
// input steps, and when a holstered gun comes out at once.

#include <cctype>
#include <ostream>
#include <string>

#include "tests/game/combat/player/player_fixture.h"

namespace game::testing {
namespace {

class InputLayers : public PlayerScene {
protected:
    void SetUp() override { player = MakePlayer(); }
    krThirdPersonController* player = nullptr;
};

// ---- roll ------------------------------------------------------------------------------------

TEST_F(InputLayers, RollConditionsNeedEveryOneOfThem) {
    struct Case {
        const char* what;
        void (*change)(krThirdPersonController&);
        bool rolls;
    };
    // Each row changes one thing in a state where a roll is allowed. Rolling already is no bar by
    // itself: a canRollAgainTime of 0 lets the next roll chain and 2 does not. The inputs 5e-6 and
    // 2e-5 lie on either side of the dead zone's edge, and stamina must be more than rollStamina,
    // since an equal amount is refused.
    const Case cases[] = {
        {"all hold", [](krThirdPersonController&) {}, true},
        {"rolling, too early to chain", [](krThirdPersonController& c) { c.isRolling = true, c.canRollAgainTime = 2; },
         false},
        {"rolling, far enough to chain", [](krThirdPersonController& c) { c.isRolling = true, c.canRollAgainTime = 0; },
         true},
        {"airborne", [](krThirdPersonController& c) { c.isGrounded = false; }, false},
        {"no move input", [](krThirdPersonController& c) { c.input = {}; }, false},
        {"move input below the dead zone",
         [](krThirdPersonController& c) {
             c.input = {5e-6f, 0, 0};
         },
         false},
        {"move input just above the dead zone",
         [](krThirdPersonController& c) {
             c.input = {2e-5f, 0, 0};
         },
         true},
        {"custom action", [](krThirdPersonController& c) { c.customAction = true; }, false},
        {"stamina equal to the cost", [](krThirdPersonController& c) { c.currentStamina = c.rollStamina; }, false},
        {"stamina just above the cost", [](krThirdPersonController& c) { c.currentStamina = c.rollStamina + 0.01f; },
         true},
        {"jumping", [](krThirdPersonController& c) { c.isJumping = true; }, false},
        {"sliding", [](krThirdPersonController& c) { c.isSliding = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back what the rows change. canRollAgainTime is left alone, because the rows that
        // set isRolling bring their own value.
        player->isGrounded = true;
        player->isRolling = player->isJumping = player->isSliding = player->customAction = false;
        player->input = {0, 0, 1};
        player->currentStamina = player->maxStamina;
        c.change(*player);
        // Asked without a step in between, so the controller cannot recompute isGrounded or the
        // input from the real scene first.
        EXPECT_EQ(input->RollConditions(), c.rolls);
    }
    // Done last, because the input has no controller from here on and the table needs one.
    input->cc = nullptr;
    EXPECT_FALSE(input->RollConditions()) << "no controller";
}

// ---- melee and shooter input steps -----------------------------------------------------------

TEST_F(InputLayers, ADeadShooterOnlyReadsAim) {
    krShooterWeapon* gun = GiveGun("Pistol");
    ASSERT_NE(gun, nullptr);
    player->TakeDamage(pc::Damage(1000));
    ASSERT_TRUE(player->isDead);
    // Read after the death and before a button goes down, so a difference can only come from what
    // the dead character does.
    const int ammo = gun->ammo;
    Hold("Aim", true);
    Hold("Shoot", true);
    Hold("Reload", true);
    Steps(3);
    EXPECT_TRUE(input->isAimingByInput) << "aim is still read";
    EXPECT_EQ(gun->ammo, ammo) << "no shot from a dead character";
    EXPECT_EQ(player->input.sqrMagnitude(), 0.0f);
}

TEST_F(InputLayers, AShooterInputWithoutCharacterOrManagerEndsQuietly) {
    // A shooter input on an object with neither a controller nor a shooter manager (a template
    // object in a menu scene, say) must do nothing, not crash.
    engine::GameObject* loose = engine::GameObject::Create("Loose");
    // The player from SetUp is in the scene as well and gets the same held button. The loose
    // object differs in having no controller or manager beside its input.
    loose->AddComponent<krShooterMeleeInput>();
    EXPECT_SURVIVES({
        Hold("Aim", true);
        Steps(3);
    });
}

class MeleeOnlyInput : public PlayerScene {
protected:
    void SetUp() override { player = MakePlayer<krMeleeCombatInput>(); }
    krThirdPersonController* player = nullptr;
};

TEST_F(MeleeOnlyInput, ADeadCharacterReadsNothing) {
    // Shows that the attack works while alive; without this, the missing attack after death would
    // prove nothing.
    Tap("WeakAttack");
    ASSERT_TRUE(melee->IsAttacking()) << "the fists work while alive";
    // Lets the first attack run out, so it cannot be taken for an attack by the dead character.
    Steps(50);
    ASSERT_FALSE(melee->IsAttacking());

    player->TakeDamage(pc::Damage(1000));
    ASSERT_TRUE(player->isDead);
    // Movement, block and attack are all asked for at once, and each has its own check below.
    pc::VirtualInput::SetAxis("Vertical", 1);
    Hold("Block", true);
    Tap("WeakAttack");
    EXPECT_FALSE(melee->IsAttacking());
    EXPECT_FALSE(meleeInput->isBlocking);
    EXPECT_EQ(player->input.sqrMagnitude(), 0.0f);
}

TEST_F(InputLayers, LockedShooterInputCancelsAimingEveryFrameAndReadsNoShot) {
    krShooterWeapon* gun = GiveGun("Rifle");
    Hold("Aim", true);
    // Aiming has to be under way before the lock is set, so that there is something to cancel.
    Steps(2);
    ASSERT_TRUE(input->IsAiming());

    input->lockShooterInput = true;
    Hold("Shoot", true);
    const int ammo = gun->ammo;
    // The aim is set again before each of the five frames, so a lock that cancelled it only once,
    // at the moment of locking, would fail from the second frame on.
    for (int frame = 0; frame < 5; ++frame) {
        input->isAimingByInput = true;  // whatever set it, the next frame takes it back
        input->aimTimming = 1;
        Steps(1);
        EXPECT_FALSE(input->isAimingByInput) << "frame " << frame;
        EXPECT_EQ(input->aimTimming, 0.0f);
    }
    EXPECT_EQ(gun->ammo, ammo);

    // Aim and Shoot have been held since before the lock, so the shot after unlocking needs no new
    // press.
    input->lockShooterInput = false;
    Steps(3);
    EXPECT_TRUE(input->IsAiming());
    EXPECT_LT(gun->ammo, ammo) << "unlocked, the held trigger fires";
}

TEST_F(InputLayers, NoAimOrShotWhileTheGunIsStillBeingDrawn) {
    // A draw of 0.5 s leaves a stretch in which the weapon already counts as in hand while it is
    // still being equipped. Checking IsWeaponInHand alone would therefore allow a shot too early.
    shooter->equipTime = 0.5f;
    krShooterWeapon* gun = GiveGun("Pistol", false);
    shooter->DrawWeapon();
    ASSERT_TRUE(shooter->IsWeaponInHand());
    ASSERT_TRUE(shooter->IsEquipping());
    const int ammo = gun->ammo;
    Hold("Aim", true);
    Hold("Shoot", true);
    // Five steps of 0.02 s make 0.1 s, well inside the draw.
    Steps(5);
    EXPECT_FALSE(input->isAimingByInput);
    EXPECT_EQ(gun->ammo, ammo);

    // With the five before, 35 steps make 0.7 s, past the 0.5 s of the draw. The buttons stay held
    // throughout, so aim and shot must begin by themselves.
    Steps(30);  // the draw is done
    ASSERT_FALSE(shooter->IsEquipping());
    EXPECT_TRUE(input->IsAiming());
    EXPECT_LT(gun->ammo, ammo);
}

struct HolsteredMeleeCase {
    const char* what;
    bool hasGun;
    bool weak, strong, block;  // the manager's holstered permissions
    // What should happen on each press. This equals the permissions while a gun is holstered, but
    // not when there is no gun at all.
    bool expectWeak, expectStrong, expectBlock;
};
void PrintTo(const HolsteredMeleeCase& c, std::ostream* os) { *os << c.what; }

class HolsteredMelee : public PlayerScene, public ::testing::WithParamInterface<HolsteredMeleeCase> {};

TEST_P(HolsteredMelee, FollowsTheHolsteredPermissions) {
    const HolsteredMeleeCase& c = GetParam();
    MakePlayer();
    if (c.hasGun) {
        GiveGun("Pistol", false);
        ASSERT_NE(shooter->CurrentWeapon(), nullptr);
        ASSERT_FALSE(shooter->IsWeaponInHand());
    }
    shooter->useMeleeWeakAttack_Holstered = c.weak;
    shooter->useMeleeStrongAttack_Holstered = c.strong;
    shooter->useBlock_Holstered = c.block;
    // While a gun is equipped (drawn or holstered) the equipped permissions are read too, after the
    // holstered ones; allowing the block there leaves the holstered rule to decide.
    shooter->useBlock_Equipped = true;

    Tap("WeakAttack");
    // Compares the kind of attack and not just whether there is one, so a weak press that set off
    // a strong attack would fail.
    EXPECT_EQ(melee->currentAttack == pc::MeleeManager::AttackKind::Weak, c.expectWeak);
    // Gives the weak attack time to end, so the strong press is judged by its own permission and
    // not held back by an attack still running.
    Steps(60);
    Tap("StrongAttack");
    EXPECT_EQ(melee->currentAttack == pc::MeleeManager::AttackKind::Strong, c.expectStrong);
    Steps(60);
    Hold("Block", true);
    Steps(2);
    EXPECT_EQ(melee->isBlocking, c.expectBlock) << "the manager's guard";
    EXPECT_EQ(input->isBlocking, c.expectBlock) << "the input's guard must agree with the manager's";
}

INSTANTIATE_TEST_SUITE_P(
    Player, HolsteredMelee,
    ::testing::Values(HolsteredMeleeCase{"all allowed", true, true, true, true, true, true, true},
                      HolsteredMeleeCase{"none allowed", true, false, false, false, false, false, false},
                      HolsteredMeleeCase{"only the strong attack", true, false, true, false, false, true, false},
                      HolsteredMeleeCase{"only the block", true, false, false, true, false, false, true},
                      HolsteredMeleeCase{"no gun at all: fists whatever the flags", false, false, false, false, true,
                                         true, true}),
    [](const ::testing::TestParamInfo<HolsteredMeleeCase>& info) {
        // The descriptions contain spaces and a colon, which a test name may not, so only letters
        // and digits are kept: "none allowed" becomes "noneallowed". Two descriptions must still
        // differ after that.
        std::string name;
        // The cast to unsigned char is needed because isalnum is undefined for a negative char
        // value.
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

// ---- drawing a holstered gun at once ---------------------------------------------------------

struct DrawCase {
    const char* what;
    const char* press;  // "Aim", "Shoot", or nullptr
    // The first three are switches of the draw component, while hipfireShot belongs to the shooter
    // manager; Ask sets each in its place.
    bool drawOnAim, drawOnShoot, drawOnHipFire, hipfireShot;
    bool immediate;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.what; }

class DrawFixture : public PlayerScene {
protected:
    void SetUp() override {
        MakePlayer<krShooterMeleeInput, krDrawHideShooterWeapons>();
        draw = playerObject->GetComponent<krDrawHideShooterWeapons>();
        // Its own Update would draw the gun on the press; only the question is asked here.
        draw->set_enabled(false);
        // The draw component is expected to have found the input on the same object by itself; its
        // conditions are asked through that link.
        ASSERT_EQ(draw->shooter, static_cast<pc::IShooterMeleeInput*>(input));
        GiveGun("Pistol", false);
    }
    // Sets the switches, presses, and asks during the frame of the press.
    bool Ask(const DrawCase& c) {
        draw->drawOnAim = c.drawOnAim;
        draw->drawOnShoot = c.drawOnShoot;
        draw->drawOnHipFire = c.drawOnHipFire;
        shooter->hipfireShot = c.hipfireShot;
        // The button stays down after Ask returns. A caller who wants a second press has to
        // release it and let a step pass first.
        if (c.press) Hold(c.press, true);
        // One step makes the press part of the current frame, and the answer is read before
        // another step turns it into a held button.
        Steps(1);
        return draw->DrawShooterWeaponImmediateConditions();
    }
    krThirdPersonController* player() const { return playerObject->GetComponent<krThirdPersonController>(); }
    krDrawHideShooterWeapons* draw = nullptr;
};

class DrawImmediately : public DrawFixture, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawImmediately, OnlyOnAPressThatAsksForTheGun) {
    const DrawCase& c = GetParam();
    EXPECT_EQ(Ask(c), c.immediate);
    // Only the rows that answered yes are asked again; for the others a second no would say
    // nothing new.
    if (c.immediate) {
        Steps(1);  // still held, but no longer pressed this frame
        EXPECT_FALSE(draw->DrawShooterWeaponImmediateConditions()) << "a held button is not a new press";
    }
}

// Hip fire needs both drawOnHipFire and hipfireShot, and one row leaves out each. drawOnShoot is
// enough alone. AimWithoutDrawOnAim and NoPress turn on the switches that should not matter, so a
// draw there would come from the wrong rule.
INSTANTIATE_TEST_SUITE_P(
    Player, DrawImmediately,
    ::testing::Values(DrawCase{"AimWithDrawOnAim", "Aim", true, false, false, false, true},
                      DrawCase{"AimWithoutDrawOnAim", "Aim", false, true, true, true, false},
                      DrawCase{"HipFireShot", "Shoot", false, false, true, true, true},
                      DrawCase{"HipFireShotWithoutHipfire", "Shoot", false, false, true, false, false},
                      DrawCase{"HipFireShotWithoutDrawOnHipFire", "Shoot", false, false, false, true, false},
                      DrawCase{"ShotWithDrawOnShoot", "Shoot", false, true, false, false, true},
                      DrawCase{"NoPress", nullptr, true, true, true, true, false}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.what); });

TEST_F(DrawFixture, NoImmediateDrawWhenAnyPreconditionFails) {
    // All switches are on, so a refusal cannot come from them and must come from the condition
    // being broken.
    const DrawCase aim{"aim", "Aim", true, true, true, true, true};
    // Each condition broken alone, then put back, with a fresh press of aim each time.
    auto check = [&](const char* what, auto breakIt, auto mendIt) {
        SCOPED_TRACE(what);
        // Releasing the button and letting a step pass makes the next Hold a new press. Otherwise
        // aim would still be held from the check before, and the control would fail.
        Hold("Aim", false);
        Steps(1);
        // A failed ASSERT leaves only this lambda, so the condition is not broken when the control
        // fails, and the remaining checks still run.
        ASSERT_TRUE(Ask(aim)) << "control: the press alone draws at once";
        Hold("Aim", false);
        Steps(1);
        breakIt();
        // An EXPECT and not an ASSERT, so mendIt runs even after a failure and the next check
        // starts from a whole setup.
        EXPECT_FALSE(Ask(aim));
        mendIt();
    };
    check(
        "in a custom action", [&] { player()->customAction = true; }, [&] { player()->customAction = false; });
    check(
        "all input locked", [&] { input->lockInput = true; }, [&] { input->lockInput = false; });
    check(
        "shooter input locked", [&] { input->lockShooterInput = true; }, [&] { input->lockShooterInput = false; });
    check(
        "the gun already in hand", [&] { shooter->DrawWeapon(true); }, [&] { shooter->HolsterWeapon(true); });
    // Ask runs a frame while the manager is null, so the input's own update has to get through
    // without one too.
    check(
        "no shooter manager on the input", [&] { input->shooterManager = nullptr; },
        [&] { input->shooterManager = shooter; });
    check(
        "no shooter input", [&] { draw->shooter = nullptr; }, [&] { draw->shooter = input; });
    // Comes last because nothing puts the gun back; the control of a later check would find no gun
    // to draw.
    check(
        "no gun equipped", [&] { shooter->RemoveWeapon(); }, [] {});
}

}  // namespace
}  // namespace game::testing
