// Reuse by a pool of people: only a character that is alive, unhurt, in its default state and after
// nobody may wait in a pool; a pooled one hears nothing; lent out again it walks from where it was
// placed instead of heading for its old goal.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object_pool.h"
#include "tests/platform/character/ai/ai_fixture.h"

namespace platform::character::testing {
namespace {

using engine::Vector3;

class ReuseTest : public AIScene {
protected:
    Walker* Civilian(const Vector3& feet) {
        return MakeAI<Walker>(feet, true, [](Walker& w) {
            w.chaseTargets = false;
            w.fleeFromThreats = true;
            w.detectionTags.clear();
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
        {"fleeing a shot", [](Walker& w) { w.HearNoise(w.transform().position() + Vector3{2, 0, 0}, 10, nullptr); }, false},
        {"dead", [](Walker& w) { w.TakeDamage(Damage(1000)); }, false},
    };
    std::vector<Walker*> walkers;
    for (std::size_t i = 0; i < cases.size(); ++i) walkers.push_back(Civilian({-12.0f + 8.0f * static_cast<float>(i), 0, 0}));
    Seconds(0.5f);
    for (std::size_t i = 0; i < cases.size(); ++i) cases[i].happen(*walkers[i]);
    Steps(2);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(walkers[i]->ReadyForReuse(), cases[i].ready) << cases[i].name;
}

TEST_F(ReuseTest, APooledWalkerHearsNothingAndWalksOnFromWhereItIsPlacedAgain) {
    Bake();
    Walker* walker = Civilian({-10, 0, -10});
    Seconds(1.0f);
    ASSERT_TRUE(walker->hasDestination);
    engine::ObjectPool pool;
    ASSERT_TRUE(pool.Return(walker->gameObject()));
    walker->ReportNoise(walker->transform().position(), 20);
    EXPECT_EQ(walker->currentState, AIState::Wander) << "heard a shot while switched off";

    const Vector3 placed{10, 0, 10};
    ASSERT_EQ(pool.Take(placed, engine::Quaternion::identity()), &walker->gameObject());
    EXPECT_FALSE(walker->hasDestination) << "kept its old goal";
    Seconds(2.0f);
    EXPECT_TRUE(walker->hasDestination);
    EXPECT_LT(Vector3::Distance(walker->destination, placed), walker->wanderRadius + 1.0f);
    EXPECT_LT(Vector3::Distance(walker->transform().position(), placed), walker->wanderRadius + 1.0f);
    EXPECT_EQ(walker->currentState, AIState::Wander);
}

}  // namespace
}  // namespace platform::character::testing
