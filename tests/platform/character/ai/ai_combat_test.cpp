// Fighting: an officer told to hunt closes in on the target and shoots it; one not told to leaves
// it alone; a friend in the line of fire holds the shot; death is final and raised once; a brawler
// walks up to the target and lands its punches from arm's length, each one once.
#include "ai_fixture.h"
#include "platform/character/melee_manager.h"
#include "platform/character/ragdoll.h"

namespace platform::character::testing {
namespace {

using engine::Vector3;

class ShooterScene : public AIScene {
protected:
    Shooter* MakeOfficer(const Vector3& feet, bool hunts) {
        Shooter* ai = MakeAI<Shooter>(feet, true, [hunts](Shooter& s) {
            s.wander = false;
            if (!hunts) s.detectionTags.clear();
            s.minShotWaiting = s.maxShotWaiting = 0.2f;
        });
        runtime->BeginBatch();
        BuildGun<ShooterWeapon<engine::Behaviour>>(WeaponHand(ai->gameObject()), GunKind::Pistol);
        ai->shooterManager = ai->gameObject().AddComponent<AIShooterManager>();
        runtime->EndBatch();
        return ai;
    }
};

TEST_F(ShooterScene, AnOfficerToldToHuntClosesInAndShootsTheTarget) {
    Bake();
    Shooter* officer = MakeOfficer({0, 0, -12}, true);
    officer->attackDistance = 8;
    HitCounter* player = Target({0, 0, 6});
    const float start = Vector3::Distance(officer->transform().position(), player->transform().position());
    ASSERT_TRUE(StepUntil([&] { return player->hits > 0; }, 50 * 15));
    EXPECT_LT(Vector3::Distance(officer->transform().position(), player->transform().position()), start - 5);
    EXPECT_EQ(officer->currentState, AIState::Attack);
    EXPECT_GT(officer->shooterManager->shotsFired, 0);
    EXPECT_TRUE(officer->aimEnable);
}

TEST_F(ShooterScene, AnOfficerNotToldToHuntLeavesTheTargetAlone) {
    Bake();
    Shooter* officer = MakeOfficer({0, 0, 0}, false);
    HitCounter* player = Target({0, 0, 6});
    Steps(50 * 4);
    EXPECT_EQ(player->hits, 0);
    EXPECT_EQ(officer->CurrentTarget(), nullptr);
    officer->AddDetectionTag("Player");
    EXPECT_TRUE(StepUntil([&] { return player->hits > 0; }, 50 * 10));
}

TEST_F(ShooterScene, AFriendInTheLineOfFireHoldsTheShot) {
    Bake();
    Shooter* officer = MakeOfficer({0, 0, 0}, true);
    officer->shooterManager->ignoreTags.push_back("Enemy");
    officer->lockMovement = true;  // stays where it is, so the friend stays in the line
    officer->attackDistance = 12;
    HitCounter* player = Target({0, 0, 10});
    Target({0, 0, 5}, "Enemy");  // a friend between them
    Steps(50 * 5);
    EXPECT_EQ(player->hits, 0);
    EXPECT_GT(officer->shooterManager->heldShots, 0);
}

TEST_F(ShooterScene, DeathIsRaisedOnceAndEndsEverything) {
    Bake();
    Shooter* ai = MakeOfficer({0, 0, 0}, true);
    ai->gameObject().AddComponent<Ragdoll>();
    int deaths = 0;
    ai->onDead.Add([&](engine::GameObject*) { ++deaths; });
    Steps(3);
    for (int i = 0; i < 4; ++i) {
        ai->TakeDamage(Damage(60));
        Steps(1);
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(ai->currentState, AIState::Dead);
    EXPECT_FALSE(ai->navMeshAgent->enabled());
    EXPECT_TRUE(ai->ragdolled);
    // Nothing brings it back to its senses.
    HitCounter* player = Target({0, 0, 5});
    AIHearing::ReportNoise({0, 0, 1}, 30, &player->gameObject());
    Steps(50);
    EXPECT_EQ(ai->currentState, AIState::Dead);
    EXPECT_EQ(player->hits, 0);
}

TEST_F(AIScene, ABrawlerWalksUpAndLandsItsPunchesOneAtATime) {
    Bake();
    Brawler* brawler = MakeAI<Brawler>({0, 0, -6}, true, [](Brawler& b) { b.wander = false; });
    runtime->BeginBatch();
    MeleeManager* fists = brawler->gameObject().AddComponent<MeleeManager>();
    fists->hitLayers = 1 << kPlayerLayer;
    runtime->EndBatch();
    HitCounter* player = Target({0, 0, 2});
    ASSERT_TRUE(StepUntil([&] { return player->hits > 0; }, 50 * 12));
    EXPECT_LT(Vector3::Distance(brawler->transform().position(), player->transform().position()),
              brawler->meleeDistance + 0.6f);
    // One punch is one hit: the count never runs ahead of the attacks thrown.
    const int afterFirst = player->hits;
    Steps(50 * 4);
    EXPECT_GT(player->hits, afterFirst);
    EXPECT_LE(player->hits, 1 + static_cast<int>(4.0f / brawler->minTimeBetweenAttacks) + 1);
}

}  // namespace
}  // namespace platform::character::testing
