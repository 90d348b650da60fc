/*
 * Small helpers are driven here as live components: audio players that draw a pitch or a clip at
 * random, a trigger that parents the player to itself, a component that detaches its object, and
 * one that sets looping on particle systems. The audio tests seed the shared engine::Random so
 * that their draws repeat. The trigger test places its boxes by hand and runs Steps after moving
 * them in or out, so that the change of overlap is noticed before the parent is checked.
 */
#include <memory>

#include "combat_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/util/audio_player.h"
#include "game/combat/util/parent_trigger.h"
#include "game/combat/util/particle_loop.h"
#include "game/combat/util/remove_parent.h"

namespace game::testing {
namespace {

using engine::Vector3;

class Utilities : public CombatScene {
protected:
    // Each call makes a new clip of 4410 zero samples, so two clips can be told apart by pointer.
    std::shared_ptr<engine::AudioClip> Clip() {
        return std::make_shared<engine::AudioClip>(std::vector<float>(4410), 44100);
    }
};

TEST_F(Utilities, AudioPlayersDrawPitchWithinTheirRange) {
    engine::GameObject* go = engine::GameObject::Create("Voice");
    auto* source = go->AddComponent<engine::AudioSource>();
    auto* player = go->AddComponent<krAudioClipPlayer>();
    player->clip = Clip();
    player->Play();  // no source yet: nothing, no failure
    EXPECT_FALSE(player->IsPlaying());
    player->Source = source;
    player->volume = 0.5f;
    player->loop = true;

    // A fixed seed makes the 200 draws repeatable, so the spread checks below cannot pass on one
    // run and fail by chance on the next.
    engine::Random::Default().InitState(1234);
    // Both start outside the expected 0.8 to 1.2, so the first draw replaces them.
    float low = 2, high = 0;
    for (int i = 0; i < 200; ++i) {
        player->Play();
        low = std::min(low, source->pitch);
        high = std::max(high, source->pitch);
    }
    EXPECT_GE(low, 0.8f);
    EXPECT_LE(high, 1.2f);
    EXPECT_LT(low, 0.85f);  // the draw spreads over the range rather than sticking to 1
    EXPECT_GT(high, 1.15f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);

    // The same seed gives the same pitch.
    engine::Random::Default().InitState(99);
    player->Play(player->clip, 0.05f, 1.0f);
    const float first = source->pitch;
    EXPECT_NEAR(first, 1.0f, 0.05f);
    engine::Random::Default().InitState(99);
    player->Play(player->clip, 0.05f, 1.0f);
    EXPECT_EQ(source->pitch, first);

    player->StopAudio();
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(Utilities, ClipListPlayerPicksFromItsList) {
    engine::GameObject* go = engine::GameObject::Create("Voice");
    auto* source = go->AddComponent<engine::AudioSource>();
    auto* player = go->AddComponent<krAudioClipListPlayer>();
    player->Source = source;
    player->Play();  // no list asset
    EXPECT_FALSE(player->IsPlaying());
    player->audioClipList = std::make_shared<krAudioClipListSO>();
    player->Play();  // an empty list
    EXPECT_FALSE(player->IsPlaying());
    player->audioClipList->list = {Clip(), Clip()};
    engine::Random::Default().InitState(7);
    bool seen[2] = {false, false};
    for (int i = 0; i < 50; ++i) {
        player->Play();
        // The comparison is the index: the second clip marks seen[1], anything else seen[0].
        seen[source->clip == player->audioClipList->list[1]] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(Utilities, ParentTriggerCarriesThePlayerWhileInside) {
    engine::GameObject* lift = Box("Lift", {20, 0, 0}, {4, 1, 4});
    lift->AddComponent<krParentTrigger>();
    engine::GameObject* player = Box("Player", {20, 10, 0}, {1, 1, 1});
    player->set_tag("Player");
    // Gravity does not pull a kinematic body down, so both boxes stay 10 above the lift until the
    // test moves them.
    player->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    engine::GameObject* crate = Box("Crate", {20, 10, 0}, {1, 1, 1});
    crate->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    Steps(2);
    EXPECT_TRUE(lift->GetComponent<engine::Collider>()->isTrigger());

    player->transform().set_position({20, 0, 0});
    crate->transform().set_position({21, 0, 0});
    Steps(2);
    EXPECT_EQ(player->transform().parent(), &lift->transform());
    EXPECT_EQ(crate->transform().parent(), nullptr);  // only the player rides along

    // No step runs between this move and the check: the player follows through the transform
    // hierarchy, not through physics.
    lift->transform().set_position({20, 3, 0});
    EXPECT_NEAR(player->transform().position().y, 3, 1e-5f);

    player->transform().set_position({40, 0, 0});
    Steps(2);
    // Leaving clears the parent but keeps the world position, so x stays 40 and is not shifted by
    // the lift's 20.
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_NEAR(player->transform().position().x, 40, 1e-5f);

    // Without a collider the component switches itself off.
    auto* lonely = engine::GameObject::Create("Lonely")->AddComponent<krParentTrigger>();
    runtime->Tick();
    EXPECT_FALSE(lonely->enabled());
    EXPECT_TRUE(Logged("no collider"));
}

TEST_F(Utilities, RemoveParentKeepsTheWorldPoseAndAnnouncesIt) {
    engine::GameObject* hand = engine::GameObject::Create("Hand");
    hand->transform().set_position({1, 2, 3});
    engine::GameObject* gun = engine::GameObject::Create("Gun", &hand->transform());
    // The gun's world height is 2 + 1 = 3; dropping the parent without keeping the world pose
    // would leave the local 1.
    gun->transform().localPosition = {0, 1, 0};
    auto* remover = gun->AddComponent<krRemoveParent>();
    int removed = 0;
    remover->OnRemoved.Add([&] { ++removed; });
    remover->RemoveParent();
    EXPECT_EQ(gun->transform().parent(), nullptr);
    EXPECT_NEAR(gun->transform().position().y, 3, 1e-5f);
    EXPECT_EQ(removed, 1);
}

TEST_F(Utilities, ParticleLoopSwitchesEverySystemBelow) {
    engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
    muzzle->AddComponent<krParticleSystem>();
    engine::GameObject* spark = engine::GameObject::Create("Spark", &muzzle->transform());
    auto* sparkSystem = spark->AddComponent<krParticleSystem>();
    auto* reset = muzzle->AddComponent<krResetParticleLoop>();
    // One system sits on the muzzle itself and one on its child, so the count takes in the
    // component's own object.
    EXPECT_EQ(reset->particleCount, 2);
    reset->ResetParticleLoop(false);
    EXPECT_FALSE(sparkSystem->loop);
    EXPECT_FALSE(muzzle->GetComponent<krParticleSystem>()->loop);
}

}  // namespace
}  // namespace game::testing
