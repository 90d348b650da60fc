// Reuse by a pool of people: only a character that is alive, unhurt and after nobody may wait in a
// pool; a pooled one hears nothing; lent out again it wanders from where it was placed instead of
// heading for its old goal or running from an old scare.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object_pool.h"
#include "tests/platform/character/ai/ai_fixture.h"

namespace platform::character::testing {
namespace {

using engine::Vector3;

// The walkers here search for nobody, because their detection tags are cleared, so a target or a
// scare comes only from what a test does to them.
class ReuseTest : public AIScene {
protected:
    Walker* Civilian(const Vector3& feet) {
        return MakeAI<Walker>(feet, true, [](Walker& w) {
            w.chaseTargets = false;
            w.fleeFromThreats = true;
            w.detectionTags.clear();
            // Equal bounds fix the wait at 0.1 s, so a new goal follows soon within the short runs
            // below.
            w.minWanderWait = w.maxWanderWait = 0.1f;
            w.wanderRadius = 6;
        });
    }
};

TEST_F(ReuseTest, OnlyAnUnhurtWalkerAboutItsOwnBusinessMayBePooled) {
    Bake();
    struct Case {
        std::string name;
        std::function<void(Walker&)> happen;
        bool ready;
    };
    const std::vector<Case> cases = {
        {"walking", [](Walker&) {}, true},
        {"hurt", [](Walker& w) { w.TakeDamage(Damage(5)); }, false},
        {"fleeing a shot",
         [](Walker& w) {
             // HearNoise goes to this walker alone, where ReportNoise would also reach its
             // neighbours 8 m away. With no source named, it runs but is after nobody, so it stays
             // poolable.
             w.HearNoise(w.transform().position() + Vector3{2, 0, 0}, 10, nullptr);
         },
         true},
        {"after someone",
         [](Walker& w) {
             w.SetCurrentTarget(&Target({15, 0, 15})->transform());
         },
         false},
        {"dead", [](Walker& w) { w.TakeDamage(Damage(1000)); }, false},
    };
    std::vector<Walker*> walkers;
    for (std::size_t i = 0; i < cases.size(); ++i)
        walkers.push_back(Civilian({-12.0f + 8.0f * static_cast<float>(i), 0, 0}));
    Seconds(0.5f);
    // Everything happens before anything is checked, with no frame in between, so ReadyForReuse
    // must answer from the state each event leaves at once.
    for (std::size_t i = 0; i < cases.size(); ++i) cases[i].happen(*walkers[i]);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(walkers[i]->ReadyForReuse(), cases[i].ready) << cases[i].name;
}

TEST_F(ReuseTest, APooledWalkerHearsNothingAndWandersFromWhereItIsPlacedAgain) {
    Bake();
    Walker* walker = Civilian({-10, 0, -10});
    Walker* other = Civilian({-10, 0, 10});
    Seconds(1.0f);
    // The radius of 5 m leaves the other walker, about 20 m off, undisturbed and still wandering.
    walker->ReportNoise(walker->transform().position() + Vector3{1, 0, 0}, 5);
    Steps(1);
    ASSERT_EQ(walker->currentState, AIState::Flee);
    ASSERT_TRUE(walker->hasDestination);
    engine::ObjectPool pool;
    ASSERT_TRUE(pool.Return(other->gameObject()));
    // It goes in while still fleeing with a goal set, which is the stale state that must not
    // survive being lent out.
    ASSERT_TRUE(pool.Return(walker->gameObject()));  // lent first
    // The noise is at its own position, so distance cannot be why it stays calm.
    other->ReportNoise(other->transform().position(), 20);
    EXPECT_EQ(other->currentState, AIState::Wander) << "heard a shot while switched off";

    const Vector3 placed{10, 0, 10};
    ASSERT_EQ(pool.Take(placed, engine::Quaternion::identity()), &walker->gameObject());
    // Checked before any frame runs, so the goal must already be gone when Take returns.
    EXPECT_FALSE(walker->hasDestination) << "kept its old goal";
    Seconds(2.0f);
    EXPECT_TRUE(walker->hasDestination);
    // The limit is 6 + 1 = 7 m, while the old spot lies about 28 m from the new one, so a goal
    // kept from there would fail.
    EXPECT_LT(Vector3::Distance(walker->destination, placed), walker->wanderRadius + 1.0f);
    EXPECT_LT(Vector3::Distance(walker->transform().position(), placed), walker->wanderRadius + 1.0f);
    EXPECT_EQ(walker->currentState, AIState::Wander);
}

}  // namespace
}  // namespace platform::character::testing
