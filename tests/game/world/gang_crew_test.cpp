// A mission's gangsters are one crew: once one has had her in sight for the call-out's moment, the
// others within call take her up; one beyond the call, or any before the moment, keeps to his post.
#include "engine/core/prefab.h"
#include "game/combat/ai/ai_chains.h"
#include "game/world/gang_crew.h"
#include "platform/character/ai/ai_fixture.h"
#include "scenes/gameplay/people_prefabs.h"

namespace game::testing {
namespace {

namespace pc = platform::character;
using engine::Quaternion;
using engine::Vector3;

class GangCrewTest : public pc::testing::AIScene {};

TEST_F(GangCrewTest, TheFirstToSeeHerCallsTheCrewWithinCallAfterAMoment) {
    Bake();
    game::scenes::RegisterPeoplePrefabs();
    pc::testing::HitCounter* player = Target({0, 0, 8});
    engine::GameObject* container = engine::GameObject::Create("EnemyContainer");
    auto* crew = container->AddComponent<GangCrew>();
    crew->callOutDelay = 0.5f;
    crew->callOutRadius = 12.0f;
    const Quaternion away = Quaternion::Euler(0, 180, 0);
    auto gangster = [&](const Vector3& at, const Quaternion& facing) {
        engine::GameObject* go = engine::Instantiate(game::scenes::kGangsterPrefab, at, facing,
                                                     &container->transform());
        go->GetComponent<krControlAI>()->wander = false;
        return go->GetComponent<pc::IAIController>();
    };
    pc::IAIController* spotter = gangster({0, 0, 0}, Quaternion::identity());  // she is straight ahead
    pc::IAIController* near = gangster({-8, 0, -2}, away);                     // 8 m off, facing away
    pc::IAIController* far = gangster({14, 0, -14}, away);                     // 20 m off: out of call
    ASSERT_TRUE(StepUntil([&] { return spotter->SeesTarget(); }, static_cast<int>(2 / kFrameSeconds)));
    Seconds(0.3f);
    EXPECT_EQ(near->CurrentTarget(), nullptr);
    Seconds(0.5f);
    EXPECT_EQ(near->CurrentTarget(), &player->transform());
    EXPECT_EQ(far->CurrentTarget(), nullptr);
}

}  // namespace
}  // namespace game::testing
