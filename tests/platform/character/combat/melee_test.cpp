/*
 * Checks melee combat from the swing to the damage it delivers, and the guard that reduces
 * incoming damage. The fixture puts a target within reach of the player's punch; attacks start a
 * timed swing, and the hits are read back from the receivers' logs. Because a swing hits only
 * during part of its duration, the tests advance simulated time before looking at results. The
 * last test drives the same manager through virtual buttons.
 */
#include <gtest/gtest.h>

#include "platform/character/melee_combat_input.h"
#include "platform/character/melee_manager.h"
#include "platform/character/melee_weapon.h"
#include "platform/character/third_person_input.h"
#include "tests/platform/character/combat/combat_fixture.h"

namespace platform::character::testing {
namespace {

class Melee : public CombatTest {
protected:
    Melee() {
        player = Box("Player", {0, 1, 0});  // its own collider sits inside the punch's reach
        player->AddComponent<FakeReceiver>();
        cc = player->AddComponent<FakeController>();
        melee = player->AddComponent<MeleeManager>();
        // The punch lands at (0, 2.3, 0.6) from the player's feet: a target just in front.
        target = Target("Target", {0, 2, 1.0f});
        Steps(1);
    }
    engine::GameObject* player;
    FakeController* cc;
    MeleeManager* melee;
    FakeReceiver* target;
};

TEST_F(Melee, WeakAttackHitsEachVictimOncePerSwingAndNeverTheAttacker) {
    ASSERT_TRUE(melee->WeakAttack());
    EXPECT_FALSE(melee->WeakAttack()) << "no second swing while one runs";
    // The target overlaps the hit area over many frames, yet its log must show a single entry, so
    // a swing has to remember whom it already struck.
    Seconds(0.3f);  // inside the hit window for many frames
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_EQ(target->hits[0].damageValue, melee->fistDamage);
    EXPECT_EQ(target->hits[0].damageType, "Fists");
    EXPECT_TRUE(player->GetComponent<FakeReceiver>()->hits.empty());
    Seconds(0.5f);
    EXPECT_FALSE(melee->IsAttacking());

    ASSERT_TRUE(melee->StrongAttack());
    Seconds(1.0f);
    // The log is never cleared: entry 0 is the weak attack and entry 1 the strong one.
    ASSERT_EQ(target->hits.size(), 2u);
    EXPECT_EQ(target->hits[1].damageValue, 15);
}

TEST_F(Melee, NothingIsHitBeforeTheWindowOpens) {
    melee->WeakAttack();
    // Pairs with the test above: at 0.1 seconds the swing has not hit yet, while by 0.3 seconds it
    // has.
    Seconds(0.1f);
    EXPECT_TRUE(target->hits.empty());
}

TEST_F(Melee, HeldWeaponSetsTheDamage) {
    engine::GameObject* bat = engine::GameObject::Create("Bat", &player->transform());
    bat->transform().localPosition = {0, 1.3f, 0.3f};
    auto* weapon = bat->AddComponent<MeleeWeapon>();
    melee->SetRightWeapon(weapon);
    melee->WeakAttack();
    Seconds(0.5f);
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_EQ(target->hits[0].damageValue, weapon->damage);
    EXPECT_EQ(target->hits[0].damageType, "Bat");

    engine::Destroy(bat);  // a destroyed weapon falls back to the fists
    Steps(2);
    EXPECT_EQ(melee->rightWeapon, nullptr);
}

TEST_F(Melee, BlockingCutsFrontalHitsOnly) {
    engine::GameObject* front = engine::GameObject::Create("Front");
    front->transform().set_position({0, 1, 3});
    engine::GameObject* back = engine::GameObject::Create("Back");
    back->transform().set_position({0, 1, -3});
    struct Case {
        const char* what;
        bool blocking;
        engine::GameObject* from;
        bool ignoreDefense;
        int expected;
    };
    // A percentage: blocking takes 30% off, so 20 becomes 20 * 0.7 = 14.
    melee->fistDefenseRate = 30.0f;
    // Only the second case is reduced. A sender at z = -3 is behind the player, and ignoreDefense
    // beats the guard even from the front.
    for (const Case& c : {Case{"not blocking", false, front, false, 20}, Case{"blocked", true, front, false, 14},
                          Case{"from behind", true, back, false, 20}, Case{"unblockable", true, front, true, 20}}) {
        melee->isBlocking = c.blocking;
        Damage d(20);
        // The sender's position tells the filter which side the hit comes from, so it must be set
        // before the call.
        d.sender = &c.from->transform();
        d.ignoreDefense = c.ignoreDefense;
        EXPECT_EQ(melee->FilterIncomingDamage(d).damageValue, c.expected) << c.what;
    }
}

TEST_F(Melee, InputAttacksOnPressAndBlocksWhileHeld) {
    auto* input = player->AddComponent<MeleeCombatInput<ThirdPersonInput<engine::Behaviour>>>();
    Steps(1);
    Tap("WeakAttack");
    EXPECT_TRUE(melee->IsAttacking());
    // Lets the first swing finish; otherwise IsAttacking below would still be true from it and say
    // nothing about crouching.
    Seconds(1.0f);

    cc->crouching = true;  // crouched: no swing
    Tap("WeakAttack");
    EXPECT_FALSE(melee->IsAttacking());
    cc->crouching = false;

    VirtualInput::SetButton("Block", true);
    Steps(2);
    EXPECT_TRUE(melee->isBlocking);
    // Block is still held down, so the guard can only drop because of the lock, not because of a
    // release.
    input->lockMeleeInput = true;
    Steps(1);
    EXPECT_FALSE(melee->isBlocking) << "a locked melee input lets go of the guard";
}

}  // namespace
}  // namespace platform::character::testing
