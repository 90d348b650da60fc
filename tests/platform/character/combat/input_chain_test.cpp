/*
 * Drives the input components against the fake controller and checks what reaches it. Tests set
 * virtual axes and buttons, let frames run, then read the controller's fields and command list.
 * The first tests cover the basic steps and their conditions; the later ones add a shooter manager
 * with a pistol in hand to check firing, aiming, fists and holstering. A button set down stays
 * down until it is set up again, so the order of button changes and steps decides whether a new
 * press or a hold is seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/character/draw_hide_shooter_weapons.h"
#include "platform/character/melee_combat_input.h"
#include "platform/character/shooter_melee_input.h"
#include "platform/character/shooter_weapon.h"
#include "platform/character/third_person_input.h"
#include "platform/character/weapon_prefabs.h"
#include "tests/platform/character/combat/combat_fixture.h"
#include "tests/platform/character/package_chains.h"

namespace platform::character::testing {
namespace {

// A game layer overriding every step: proves the package calls the hooks virtually, in order.
class RecordingInput final : public ThirdPersonInput<engine::Behaviour> {
public:
    std::vector<std::string> steps;
    // Each override notes its step before running the package's own. The qualified call goes to
    // the base version; a plain call would come back here without end.
    void MoveInput() override { steps.push_back("Move"), ThirdPersonInput::MoveInput(); }
    void SprintInput() override { steps.push_back("Sprint"), ThirdPersonInput::SprintInput(); }
    void CrouchInput() override { steps.push_back("Crouch"), ThirdPersonInput::CrouchInput(); }
    void StrafeInput() override { steps.push_back("Strafe"), ThirdPersonInput::StrafeInput(); }
    void JumpInput() override { steps.push_back("Jump"), ThirdPersonInput::JumpInput(); }
    void RollInput() override { steps.push_back("Roll"), ThirdPersonInput::RollInput(); }
};

class InputChain : public CombatTest {
protected:
    InputChain() {
        player = engine::GameObject::Create("Player");
        // The controller is on the player before any input component, which each test or derived
        // fixture adds afterwards.
        cc = player->AddComponent<FakeController>();
    }
    engine::GameObject* player;
    FakeController* cc;
};

TEST_F(InputChain, StepsRunInOrderAndStopWhenGated) {
    auto* input = player->AddComponent<RecordingInput>();
    Steps(1);
    EXPECT_EQ(input->steps, (std::vector<std::string>{"Move", "Sprint", "Crouch", "Strafe", "Jump", "Roll"}));

    struct Gate {
        const char* what;
        bool lock, dead, ragdolled;
    };
    // Every row sets all three flags, so the gate of the row before is undone and each one is
    // tested alone.
    for (const Gate& g : {Gate{"locked", true, false, false}, Gate{"dead", false, true, false},
                          Gate{"ragdolled", false, false, true}}) {
        input->lockInput = g.lock;
        cc->dead = g.dead;
        cc->ragdolled = g.ragdolled;
        // Movement and sprinting are planted first, so the zero and the false checked below must
        // come from the gated input clearing them.
        cc->moveInput = {1, 0, 1};
        cc->sprinting = true;
        input->steps.clear();
        Steps(1);
        EXPECT_TRUE(input->steps.empty()) << g.what;
        EXPECT_EQ(cc->moveInput.sqrMagnitude(), 0.0f) << g.what << ": a gated character must not keep running";
        EXPECT_FALSE(cc->sprinting) << g.what;
    }
}

TEST_F(InputChain, JumpAndRollOnlyWhenTheirConditionsHold) {
    player->AddComponent<ThirdPersonInput<engine::Behaviour>>();
    // Gives the new component a frame of its own before the first tap.
    Steps(1);
    Tap("Jump");
    Tap("Roll");
    EXPECT_EQ(cc->commands, (std::vector<std::string>{"Jump", "Roll"}));

    struct Case {
        const char* what;
        bool grounded, customAction;
        float stamina;
        bool jumps, rolls;
    };
    // The last row has 10 stamina against a roll cost of 25, so the roll is refused while the
    // jump, which needs none, goes through.
    for (const Case& c : {Case{"in the air", false, false, 100, false, false},
                          Case{"in a custom action", true, true, 100, false, false},
                          Case{"out of stamina", true, false, 10, true, false}}) {
        cc->grounded = c.grounded;
        cc->customAction = c.customAction;
        cc->stamina = c.stamina;
        cc->commands.clear();
        Tap("Jump");
        Tap("Roll");
        // Comparing whole lists also catches a command that was sent twice or should not have been
        // sent.
        std::vector<std::string> expected;
        if (c.jumps) expected.push_back("Jump");
        if (c.rolls) expected.push_back("Roll");
        EXPECT_EQ(cc->commands, expected) << c.what;
    }
}

TEST_F(InputChain, MovementFollowsTheSticks) {
    player->AddComponent<ThirdPersonInput<engine::Behaviour>>();
    VirtualInput::SetAxis("Horizontal", -0.5f);
    VirtualInput::SetAxis("Vertical", 1.0f);
    Steps(2);
    // The horizontal axis lands in x and the vertical one in z. The pair is about 1.12 long and
    // arrives unscaled.
    EXPECT_FLOAT_EQ(cc->moveInput.x, -0.5f);
    EXPECT_FLOAT_EQ(cc->moveInput.z, 1.0f);
}

// The shooter step: a semi-automatic gun fires once per press; aiming turns strafing on and back
// off; a locked shooter input lets go of the aim.
class ShooterInputTest : public InputChain {
protected:
    ShooterInputTest() {
        manager = player->AddComponent<ShooterManager>();
        // With no equip time, a gun that is drawn or swapped does not hold up the steps that
        // follow.
        manager->equipTime = 0.0f;
        input = player->AddComponent<FullInput>();
        auto* gun = BuildGun<ShooterWeapon<engine::Behaviour>>(WeaponHand(*player), GunKind::Pistol);
        gun->fireRate = 0.0f;  // no cooldown: only the press rule limits it
        gun->drawTracers = false;
        manager->EquipWeapon(gun, true);
        pistol = gun;
        Steps(1);
    }
    ShooterManager* manager;
    FullInput* input;
    ShooterWeapon<engine::Behaviour>* pistol;
};

TEST_F(ShooterInputTest, SemiAutomaticFiresOncePerPress) {
    VirtualInput::SetButton("Shoot", true);
    Steps(10);
    // Ten steps with the button down cost a single round.
    EXPECT_EQ(pistol->ammo, 11);
    VirtualInput::SetButton("Shoot", false);
    // The release needs a step of its own, or the input would not see the button up and the tap
    // would not count as a new press.
    Steps(1);
    Tap("Shoot");
    EXPECT_EQ(pistol->ammo, 10);

    pistol->automatic = true;
    VirtualInput::SetButton("Shoot", true);
    Steps(5);
    // With no cooldown an automatic gun fires once a step, so five steps take the count from 10 to
    // 5.
    EXPECT_EQ(pistol->ammo, 5);
}

TEST_F(ShooterInputTest, AimingStrafesAndLockReleasesIt) {
    VirtualInput::SetButton("Aim", true);
    Steps(2);
    EXPECT_TRUE(input->IsAiming());
    EXPECT_TRUE(cc->strafing);
    // The aim button stays down, so only the lock can end the aim.
    input->lockShooterInput = true;
    Steps(1);
    EXPECT_FALSE(input->IsAiming());
    EXPECT_FALSE(cc->strafing) << "strafing turned on by the aim goes off with it";

    // Strafing the player chose survives aiming.
    input->lockShooterInput = false;
    VirtualInput::SetButton("Aim", false);
    // Set directly, as if the player had chosen it before aiming. Strafe() is a toggle, so an aim
    // that called it regardless would switch this off.
    cc->strafing = true;
    Steps(1);
    VirtualInput::SetButton("Aim", true);
    Steps(2);
    VirtualInput::SetButton("Aim", false);
    Steps(2);
    EXPECT_TRUE(cc->strafing);
}

TEST_F(ShooterInputTest, ShotButtonGoesToTheGunNotTheFistsWhileAGunIsInHand) {
    auto* melee = player->AddComponent<MeleeManager>();
    // The manager joins after the input component was set up, so it is handed over by hand.
    input->meleeManager = melee;
    Tap("Shoot");
    VirtualInput::SetButton("WeakAttack", true);  // the same physical button on a keyboard
    Steps(1);
    EXPECT_FALSE(melee->IsAttacking());
    VirtualInput::SetButton("WeakAttack", false);
    // The same button now reaches the fists, as no gun is in hand. It was released just before, so
    // the tap is a new press.
    manager->HolsterWeapon(true);
    Steps(1);
    Tap("WeakAttack");
    EXPECT_TRUE(melee->IsAttacking());
}

// Drawing on demand, as the three flags allow, and holstering after the idle time.
TEST_F(ShooterInputTest, DrawHideFollowsItsFlags) {
    auto* drawHide = player->AddComponent<DrawHideShooterWeapons<engine::Behaviour>>();
    drawHide->hideWeaponsAfter = 1.0f;
    struct Case {
        const char* what;
        bool drawOnAim, drawOnShoot, drawOnHipFire;
        const char* press;
        bool draws;
    };
    // Shoot is pressed here without aiming, which makes it hip fire: it draws only with both
    // drawOnShoot and drawOnHipFire set, and the last two rows switch off one each.
    for (const Case& c :
         {Case{"aim draws", true, true, true, "Aim", true}, Case{"aim ignored", false, true, true, "Aim", false},
          Case{"hip-fire draws", true, true, true, "Shoot", true},
          Case{"hip-fire ignored", true, true, false, "Shoot", false},
          Case{"shots ignored", true, false, true, "Shoot", false}}) {
        // An earlier row may have left the gun in hand, which would hide a draw that did not
        // happen.
        manager->HolsterWeapon(true);
        drawHide->drawOnAim = c.drawOnAim;
        drawHide->drawOnShoot = c.drawOnShoot;
        drawHide->drawOnHipFire = c.drawOnHipFire;
        VirtualInput::SetButton(c.press, true);
        Steps(2);
        EXPECT_EQ(manager->IsWeaponInHand(), c.draws) << c.what;
        VirtualInput::SetButton(c.press, false);
        Steps(1);
    }
    manager->DrawWeapon(true);
    Seconds(0.5f);
    EXPECT_TRUE(manager->IsWeaponInHand());
    // 0.5 seconds is within the idle limit of one; together with these 0.6 it makes 1.1, which is
    // past it.
    Seconds(0.6f);
    EXPECT_FALSE(manager->IsWeaponInHand());

    // Taking another gun starts its idle time afresh: the pistol's idle second does not holster
    // the rifle the moment it is in hand.
    manager->DrawWeapon(true);
    Seconds(0.8f);
    auto* rifle = BuildGun<ShooterWeapon<engine::Behaviour>>(WeaponHand(*player), GunKind::Rifle);
    manager->EquipWeapon(rifle, true);
    // Counted from the pistol's draw this would be 1.3 seconds, over the limit, but the rifle has
    // been idle for only 0.5.
    Seconds(0.5f);
    EXPECT_TRUE(manager->IsWeaponInHand()) << "the rifle holstered on the pistol's idle time";
    Seconds(0.6f);
    EXPECT_FALSE(manager->IsWeaponInHand());
}

}  // namespace
}  // namespace platform::character::testing
