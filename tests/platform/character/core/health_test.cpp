/*
 * Checks how health is lost, healed, recovered and ended by death. Three tests work on a dummy
 * object given the health component, and two on whole characters that either go limp or play a
 * death animation. Damage goes in through calls, and the results are read from public fields and
 * counted events. Time passes when a test calls Steps, at 0.02 s a step.
 */
#include "platform/character/ragdoll.h"
#include "tests/platform/character/core/character_fixture.h"

namespace platform::character::testing {
namespace {

using Health = HealthController<engine::Behaviour>;

class HealthTest : public CharacterScene {
protected:
    Health* MakeHealth() {
        Health* h = engine::GameObject::Create("Dummy")->AddComponent<Health>();
        Steps(1);
        return h;
    }
};

TEST_F(HealthTest, DiesOnceAndIgnoresEverythingAfter) {
    Health* h = MakeHealth();
    ASSERT_FLOAT_EQ(h->currentHealth, 100.0f);
    int deaths = 0, hits = 0;
    h->onDead.Add([&](engine::GameObject* who) {
        ++deaths;
        EXPECT_EQ(who, &h->gameObject());
    });
    h->onReceiveDamage.Add([&](const Damage&) { ++hits; });

    h->TakeDamage(Damage(60));
    h->TakeDamage(Damage(60));  // overkill clamps to zero
    EXPECT_TRUE(h->isDead);
    EXPECT_FLOAT_EQ(h->currentHealth, 0.0f);
    // Death came at 100 - 60 = 40, then 40 - 60 clamped to 0. From here damage, healing and
    // setting health must all bounce off until ResetHealth.
    h->TakeDamage(Damage(10));
    h->AddHealth(50);
    h->ChangeHealth(80);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(hits, 2);
    EXPECT_FLOAT_EQ(h->currentHealth, 0.0f);

    h->ResetHealth();
    EXPECT_FALSE(h->isDead);
    EXPECT_FLOAT_EQ(h->currentHealth, 100.0f);
    h->TakeDamage(Damage(100));
    EXPECT_EQ(deaths, 2) << "a revived character can die again";
}

TEST_F(HealthTest, ClampsHealingAndMaximum) {
    Health* h = MakeHealth();
    h->TakeDamage(Damage(30));
    h->AddHealth(500);
    EXPECT_FLOAT_EQ(h->currentHealth, 100.0f);
    // 100 - 250 would be -150; the maximum stops at 1 and pulls current health down with it.
    h->ChangeMaxHealth(-250);
    EXPECT_EQ(h->maxHealth, 1);
    EXPECT_FLOAT_EQ(h->currentHealth, 1.0f);
    h->isImmortal = true;
    // The blow is larger than the 1 health left, so the flag alone keeps it from killing.
    h->TakeDamage(Damage(5));
    EXPECT_FALSE(h->isDead);
}

TEST_F(HealthTest, RecoversOnlyAfterTheDelay) {
    Health* h = MakeHealth();
    h->healthRecovery = 20;
    h->healthRecoveryDelay = 1;
    h->TakeDamage(Damage(50));
    Steps(40);  // 0.8 s
    EXPECT_FLOAT_EQ(h->currentHealth, 50.0f);
    // In all 2 s have passed since the blow: 1 s of delay, then 1 s at 20 a second takes 50 to 70.
    Steps(60);  // recovery runs for about 1 s
    EXPECT_NEAR(h->currentHealth, 70.0f, 2.0f);
    Steps(200);
    EXPECT_FLOAT_EQ(h->currentHealth, 100.0f);
}

TEST_F(HealthTest, DeadCharacterStopsAndRagdolls) {
    Character* c = MakeCharacter<Ragdoll>({0, 0, 0});
    Steps(20);
    c->SetMoveInput({0, 0, 1});
    Steps(20);
    int ragdolls = 0;
    c->onActiveRagdoll.Add([&] { ++ragdolls; });
    c->ApplyDamage(Damage(1000));
    Steps(30);
    // The move input is still held, so the low speed below comes from dying.
    EXPECT_TRUE(c->IsDead());
    EXPECT_TRUE(c->IsRagdolled());
    EXPECT_EQ(ragdolls, 1);
    EXPECT_TRUE(c->gameObject().GetComponent<Ragdoll>()->isActive);
    EXPECT_FALSE(c->_capsuleCollider->enabled());
    EXPECT_FALSE(c->animator->enabled());
    EXPECT_LT(HorizontalSpeed(*c), 0.1f);
    EXPECT_GT(c->transform().position().y, -0.3f) << "the body lies on the ground, not through it";
    c->Jump();
    EXPECT_FALSE(c->isJumping);
}

TEST_F(HealthTest, DeadCharacterWithoutRagdollPlaysDeathAndHolds) {
    Character* c = MakeCharacter({0, 0, 0});
    Steps(20);
    c->ApplyDamage(Damage(1000));
    Steps(30);
    EXPECT_TRUE(c->animator->GetBool("IsDead"));
    EXPECT_TRUE(c->animator->GetCurrentAnimatorStateInfo(0).IsName("Die"));
    EXPECT_TRUE(c->_rigidbody->isKinematic());
    EXPECT_NEAR(c->transform().position().y, 0.0f, 0.05f);
}

}  // namespace
}  // namespace platform::character::testing
