// The helicopter's boarding and leaving as the buttons drive them: what a button pressed at the
// wrong moment does (nothing), and a helicopter that went behind the fade.

#include "game/vehicles/driving/hellicopter_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/vehicles/driving/ui_game_controller.h"
#include "platform/vehicles/helicopter_controller.h"

namespace game {
namespace {

using engine::GameObject;

// Presses the engine buttons of a UIGameController and watches the HellicopterManager beside it
// move between on foot, boarding and aboard. Boarding and leaving both take time behind a fade, so
// each test presses, lets simulated frames run and then reads the stage, the player's active flag
// and whether the helicopter still exists.
class HelicopterBoarding : public ::testing::Test {
protected:
    // The buttons are given only the helicopter and the manager only the player. The helicopter
    // stands 20 units off, so being moved to it would show in the player's position.
    HelicopterBoarding() {
        player = GameObject::Create("Player");
        helicopter = GameObject::Create("Helicopter");
        helicopter->transform().set_position({20, 0, 0});
        platform::vehicles::BuildHelicopter(*helicopter);
        GameObject* managers = GameObject::Create("Managers");
        manager = managers->AddComponent<HellicopterManager>();
        manager->playerBody = player;
        buttons = managers->AddComponent<UIGameController>();
        buttons->helicopterParent = helicopter;
        runtime->Tick();
    }
    // The runtime goes first, while the clock still holds its time; left to the member's own
    // destruction it would outlive the reset.
    ~HelicopterBoarding() override {
        runtime.reset();
        engine::Time::Reset();
    }
    // Runs whole frames until the time has passed; the small slack keeps float rounding from
    // adding one more.
    void RunFor(float seconds) {
        const float until = engine::Time::time + seconds;
        while (engine::Time::time < until - 1e-4f) runtime->Tick();
    }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    GameObject *player = nullptr, *helicopter = nullptr;
    HellicopterManager* manager = nullptr;
    UIGameController* buttons = nullptr;
};

TEST_F(HelicopterBoarding, EngineOffOnFootNeitherTeleportsHerNorRemovesTheHelicopter) {
    player->transform().set_position({1, 0, 2});
    buttons->TurnOffHelicopterEngine();
    // Longer than the 2.6 s in which the next test sees a real leaving through to the helicopter's
    // removal, so a wrongly started one would have finished.
    RunFor(3.0f);
    EXPECT_EQ(manager->stage, HellicopterManager::Stage::OnFoot);
    EXPECT_EQ(player->transform().position(), (engine::Vector3{1, 0, 2}));
    EXPECT_FALSE(helicopter->destroyPending());
    engine::Ref<GameObject> still = helicopter;
    EXPECT_TRUE(still);
}

TEST_F(HelicopterBoarding, TwoPressesBoardOnceAndAHelicopterGoneBehindTheFadeLeavesHerOnFoot) {
    buttons->TurnOnHelicopterEngine();
    buttons->TurnOnHelicopterEngine();
    // The second press lands while the first is still boarding and must not start another or
    // cancel it.
    EXPECT_EQ(manager->stage, HellicopterManager::Stage::Boarding);
    RunFor(1.1f);
    EXPECT_TRUE(manager->aboard());
    EXPECT_FALSE(player->activeSelf());

    buttons->TurnOffHelicopterEngine();
    RunFor(1.1f);
    EXPECT_TRUE(player->activeSelf());
    // The player is back after the first 1.1 s, but the helicopter is only checked for removal
    // now, 2.6 s after the button.
    RunFor(1.5f);
    EXPECT_EQ(engine::FindObjectsOfType<platform::vehicles::HelicopterController>(true).size(), 0u);

    // A new one, taken away while she waits behind the fade.
    GameObject* next = GameObject::Create("Helicopter2");
    platform::vehicles::BuildHelicopter(*next);
    runtime->Tick();
    // Boarded through the manager itself, since the buttons were never pointed at the second
    // helicopter.
    ASSERT_TRUE(manager->EnterHelicopter());
    RunFor(0.5f);
    engine::Destroy(next);
    // Brings the wait to 1.2 s, past the 1.1 s in which the first boarding was complete, so the
    // manager has had to deal with the missing helicopter.
    RunFor(0.7f);
    EXPECT_EQ(manager->stage, HellicopterManager::Stage::OnFoot);
    EXPECT_TRUE(player->activeSelf());
}

}  // namespace
}  // namespace game
