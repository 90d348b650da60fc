// Officers near a wanted player fight her as gangsters do, however still she stands and whichever
// way they happened to face when they arrived.
#include <algorithm>
#include <vector>

#include "engine/core/prefab.h"
#include "game/combat/ai/ai_chains.h"
#include "platform/character/ai/ai_fixture.h"
#include "scenes/gameplay/people_prefabs.h"
#include "scenes/people/ai_character_builder.h"

namespace game::testing {
namespace {

namespace pc = platform::character;

class PoliceEngageTest : public pc::testing::AIScene {
protected:
    ~PoliceEngageTest() override { game::scenes::SetPoliceHostile(false); }
};

// Sent while she is wanted, every officer comes for her and fires, even one that arrived with her
// behind its back and would only have found her by chance.
TEST_F(PoliceEngageTest, EveryOfficerSentToAWantedPlayerFiresAtHer) {
    Bake();
    game::scenes::RegisterPeoplePrefabs();
    game::scenes::SetPoliceHostile(true);
    pc::testing::HitCounter* player = Target({0, 0, -6});
    std::vector<engine::GameObject*> officers;
    for (float x : {-5.0f, 0.0f, 5.0f})
        officers.push_back(engine::Instantiate(game::scenes::kPolicePrefab, {x, 0, 3}, engine::Quaternion::identity()));
    auto shots = [](engine::GameObject* go) { return go->GetComponent<krAIShooterManager>()->shotsFired; };
    ASSERT_TRUE(
        StepUntil([&] { return std::all_of(officers.begin(), officers.end(), [&](auto* o) { return shots(o) > 0; }); },
                  static_cast<int>(12 / kFrameSeconds)));
    EXPECT_GT(player->hits, 0);
}

// Not wanted, an officer minds its own business next to her.
TEST_F(PoliceEngageTest, AnOfficerLeavesAPlayerWhoIsNotWantedAlone) {
    Bake();
    game::scenes::RegisterPeoplePrefabs();
    pc::testing::HitCounter* player = Target({0, 0, 4});
    engine::GameObject* officer = engine::Instantiate(game::scenes::kPolicePrefab, {0, 0, 0},
                                                      engine::Quaternion::identity());
    Seconds(6);
    EXPECT_EQ(officer->GetComponent<krControlAIShooter>()->CurrentTarget(), nullptr);
    EXPECT_EQ(player->hits, 0);
}

}  // namespace
}  // namespace game::testing
