/*
 * Runs the character's special movements in a simulated scene: climbing a ladder, playing a
 * triggered action and gliding under a parachute. Each test places the character, steps the
 * simulation so that triggers are noticed or speed builds up, then presses a key and follows the
 * movement to its end. While a ladder or action is in control, customAction is set, and the tests
 * check that control returns to normal afterwards. Landing callbacks compare heightReached with
 * the landing height to see how much of a descent counts as a fall.
 */
#include "platform/character/parachute.h"
#include "tests/platform/character/core/character_fixture.h"

namespace platform::character::testing {
namespace {

class LadderTest : public CharacterScene {
protected:
    void SetUp() override {
        // A 6 m block whose west face is at x = 1, and a ladder box against it as the city builds
        // them: 0.8 m deep, a metre above the roof, a trigger tagged "Ladder".
        Box("Block", {3, 3, 0}, {4, 6, 4});
        engine::GameObject* ladder = engine::GameObject::Create("Ladder");
        // Centred at 3.5 with a height of 7, the box reaches from the ground to one metre over the
        // 6 m roof. In x it spans 0.2 to 1.0, flush with the block's face, and the player at 0.3
        // starts inside it.
        ladder->transform().set_position({0.6f, 3.5f, 0});
        ladder->transform().localScale = {0.8f, 7.0f, 1.2f};
        ladder->set_tag("Ladder");
        ladder->set_layer(kTriggersLayer);
        ladder->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
        ladderAction = ladder->AddComponent<Ladder>();
        player = MakeCharacter({0.3f, 0, 0});
        // Gives the trigger contact time to register, so the tests begin with the ladder already
        // available.
        Steps(20);
    }
    Ladder* ladderAction = nullptr;
    Character* player = nullptr;
};

TEST_F(LadderTest, ClimbsOntoTheRoofAndWalksOffIt) {
    ASSERT_EQ(actions->targetLadder, static_cast<ILadderTrigger*>(ladderAction));
    Press(engine::KeyCode::E);
    ASSERT_TRUE(actions->isUsingLadder);
    EXPECT_TRUE(player->customAction);
    // The body is kinematic during the climb, so gravity does not pull the character off; the
    // checks after the exit make sure this is undone.
    EXPECT_TRUE(player->_rigidbody->isKinematic());
    engine::InputSystem::SetAxisOverride("Vertical", 1);
    ASSERT_TRUE(StepUntil([&] { return !actions->isUsingLadder; }, 400));
    EXPECT_TRUE(actions->isExitingLadder || !actions->isUsingLadder);
    engine::InputSystem::ClearAxisOverride("Vertical");
    Steps(30);

    const engine::Vector3 onRoof = player->transform().position();
    EXPECT_NEAR(onRoof.y, 6.0f, 0.1f);
    EXPECT_GT(onRoof.x, 1.0f);
    EXPECT_TRUE(player->isGrounded);
    EXPECT_FALSE(player->customAction);
    EXPECT_FALSE(player->_rigidbody->isKinematic());
    EXPECT_TRUE(player->_rigidbody->useGravity());

    player->SetMoveInput({1, 0, 0});
    // The block ends at x = 5, so passing 5.5 means the character has walked off the far side and
    // should then fall to the ground.
    ASSERT_TRUE(StepUntil([&] { return player->transform().position().x > 5.5f; }, 200));
    player->SetMoveInput({});
    ASSERT_TRUE(StepUntil([&] { return player->isGrounded && player->transform().position().y < 0.1f; }, 200));
}

TEST_F(LadderTest, ClimbingDownStepsOffAtTheFoot) {
    Press(engine::KeyCode::E);
    engine::InputSystem::SetAxisOverride("Vertical", 1);
    // Gets the player more than a metre up but still on the ladder, so the descent below starts
    // from real height.
    Steps(60);
    ASSERT_TRUE(actions->isUsingLadder);
    EXPECT_GT(player->transform().position().y, 1.0f);
    int landings = 0;
    player->onLanded.Add([&] {
        ++landings;
        // heightReached must follow the character down the ladder. If it kept the top of the
        // climb, stepping off would be measured as a fall from there.
        EXPECT_LT(player->heightReached - player->transform().position().y, 0.3f) << "the climb is not a fall";
    });
    engine::InputSystem::SetAxisOverride("Vertical", -1);
    ASSERT_TRUE(StepUntil([&] { return !actions->isUsingLadder; }, 300));
    engine::InputSystem::ClearAxisOverride("Vertical");
    Steps(30);
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.1f);
    // The ladder box starts at x = 0.2, so the character has backed out of it.
    EXPECT_LT(player->transform().position().x, 0.2f);
    EXPECT_TRUE(player->isGrounded);
    EXPECT_FALSE(player->customAction);
}

class GenericActionTest : public CharacterScene {};

TEST_F(GenericActionTest, ButtonPlaysTheNearestActionToItsEnd) {
    auto area = [](const char* name, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().set_position(at);
        go->set_layer(kTriggersLayer);
        go->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
        go->GetComponent<engine::BoxCollider>()->set_size({3, 3, 3});
        auto* t = go->AddComponent<GenericActionTrigger>();
        t->animationDuration = 0.5f;
        return t;
    };
    // The areas are 3 m wide: this one covers x from -1 to 2 and the other -2.7 to 0.3, so a
    // player at the origin is in both. Being 0.5 m away in x against 1.2 m decides which one is
    // chosen.
    GenericActionTrigger* nearAction = area("Near", {0.5f, 1, 0});
    GenericActionTrigger* farAction = area("Far", {-1.2f, 1, 0});
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform().set_position({0.2f, 0, 0.5f});  // inside both areas
    // The action moves the character onto this point. As it lies in both areas, the far action
    // stays reachable after the near one is gone.
    nearAction->matchTarget = &target->transform();
    int nearStarts = 0, nearEnds = 0, farStarts = 0;
    nearAction->OnStartAnimation.Add([&] { ++nearStarts; });
    nearAction->OnEndAnimation.Add([&] { ++nearEnds; });
    farAction->OnStartAnimation.Add([&] { ++farStarts; });

    Character* player = MakeCharacter({0, 0, 0});
    Steps(20);
    ASSERT_EQ(actions->actionTriggers.size(), 2u);
    EXPECT_EQ(actions->triggerAction, nearAction);
    Press(engine::KeyCode::E);
    EXPECT_EQ(nearStarts, 1);
    EXPECT_EQ(farStarts, 0);
    EXPECT_TRUE(player->customAction);
    // At 50 steps a second this is 0.6 seconds, enough for the 0.5 second action to end.
    Steps(30);
    EXPECT_EQ(nearEnds, 1);
    EXPECT_FALSE(player->customAction);
    EXPECT_FALSE(actions->doingCustomAction);
    EXPECT_LT(engine::Vector3::Distance(player->transform().position(), target->transform().position()), 0.1f);

    // Removes just the component; its object and collider stay, so the list has to drop the
    // trigger without relying on the character leaving the area.
    engine::Destroy(nearAction->gameObject().GetComponent<GenericActionTrigger>());
    Steps(2);
    EXPECT_EQ(actions->triggerAction, farAction) << "a destroyed trigger is forgotten";
}

class ParachuteTest : public CharacterScene {};

TEST_F(ParachuteTest, OpensHighUpBrakesTheFallAndLandsWithoutAFall) {
    Character* player = MakeCharacter<Parachute>({0, 25, -15});  // glides about 18 m along +z
    auto* chute = player->gameObject().GetComponent<Parachute>();
    Steps(50);  // a second of free fall
    // Confirms a real fall before the canopy opens, so the later speed near fallSpeed shows
    // braking.
    ASSERT_LT(player->_rigidbody->velocity().y, -8.0f);
    Press(engine::KeyCode::Space);
    ASSERT_TRUE(chute->isUsingParachute);
    ASSERT_TRUE(chute->canopy);
    EXPECT_TRUE(chute->canopy->activeSelf());
    Steps(50);
    EXPECT_NEAR(player->_rigidbody->velocity().y, -chute->fallSpeed, 0.5f);
    // No move input is given, and the glide then runs at 0.4 of forwardSpeed.
    EXPECT_NEAR(HorizontalSpeed(*player), chute->forwardSpeed * 0.4f, 0.3f);

    // Starts negative so that the check for at least 0 also proves the landing callback ran.
    float drop = -1;
    player->onLanded.Add([&] { drop = player->heightReached - player->transform().position().y; });
    ASSERT_TRUE(StepUntil([&] { return player->isGrounded; }, 1500));
    Steps(2);
    EXPECT_GE(drop, 0.0f);
    // The glide covers many metres of height, yet almost none of it may count as a fall.
    EXPECT_LT(drop, 0.3f);
    EXPECT_FALSE(chute->isUsingParachute);
    EXPECT_FALSE(chute->canopy->activeSelf());
}

TEST_F(ParachuteTest, StaysShutNearTheGround) {
    Character* player = MakeCharacter<Parachute>({0, 4, 0});
    auto* chute = player->gameObject().GetComponent<Parachute>();
    Steps(10);
    // After 10 steps the character has dropped only a little from 4 m, so it is airborne but too
    // low for the canopy to open.
    Press(engine::KeyCode::Space);
    EXPECT_FALSE(chute->isUsingParachute);
    float drop = -1;
    player->onLanded.Add([&] { drop = player->heightReached - player->transform().position().y; });
    ASSERT_TRUE(StepUntil([&] { return player->isGrounded; }, 200));
    EXPECT_NEAR(drop, 4.0f, 0.3f) << "a fall without canopy is measured in full";
}

}  // namespace
}  // namespace platform::character::testing
