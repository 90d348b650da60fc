// The game's layers in the action chain: when a ladder may be entered, where a ladder whose entry
// is not fixed is met, and which generic-action trigger is current and in what order it is heard.

#include <ostream>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "tests/game/combat/player/player_fixture.h"

namespace game::testing {
namespace {

// A 6 m block whose west face is at x = 1, and a 7 m ladder trigger against it, as the city
// builds them; its entry point faces the wall.
class LadderScene : public PlayerScene {
protected:
    // Call this before MakePlayer, so that a player placed inside the trigger already has its
    // targetLadder when the tests check it. The trigger covers x = 0.2 to 1 and reaches from the
    // ground to y = 7.
    void BuildLadder() {
        Box("Block", {3, 3, 0}, {4, 6, 4});
        engine::GameObject* go = engine::GameObject::Create("Ladder");
        go->transform().set_position({0.6f, 3.5f, 0});
        go->transform().localScale = {0.8f, 7.0f, 1.2f};
        go->set_tag("Ladder");
        go->set_layer(pc::kTriggersLayer);
        go->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
        entry = engine::GameObject::Create("LadderEntry");
        entry->transform().set_position({0.2f, 3, 0.1f});
        entry->transform().set_rotation(engine::Quaternion::Euler(0, 90, 0));
        runtime->BeginBatch();
        ladderTrigger = go->AddComponent<krTriggerLadderAction>();
        ladderTrigger->matchTarget = &entry->transform();
        runtime->EndBatch();
    }
    // Null until BuildLadder has run. Kept because taking the ladder may move the entry, which the
    // LadderEntry test measures.
    engine::GameObject* entry = nullptr;
    krTriggerLadderAction* ladderTrigger = nullptr;
};

// The first four flags set the scene; climbs is the expected outcome.
struct EnterCase {
    // Also the suffix of the test's name, which GoogleTest requires to be unique and free of
    // spaces and punctuation.
    const char* what;
    bool inLadder, customAction, airborne, onlyOnGrounded;
    bool climbs;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.what; }

class EnterLadder : public LadderScene, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterLadder, OnlyFromWhereTheLadderMayBeTaken) {
    const EnterCase& c = GetParam();
    BuildLadder();
    // x = 0.3 lies inside the trigger, x = -6 well away from it.
    krThirdPersonController* player = MakePlayer(c.inLadder ? engine::Vector3{0.3f, 0, 0} : engine::Vector3{-6, 0, 0});
    ASSERT_EQ(ladder->targetLadder != nullptr, c.inLadder);
    ladder->useOnlyOnGrounded = c.onlyOnGrounded;
    player->customAction = c.customAction;
    if (c.airborne) player->_rigidbody->set_position({0.3f, 2.5f, 0});  // still inside the trigger
    Hold("Action", true);
    Steps(1);
    // Guards the airborne rows: a player back on the ground after the step would be testing the
    // grounded path instead.
    if (c.airborne) {
        ASSERT_FALSE(player->isGrounded);
    }
    EXPECT_EQ(ladder->isUsingLadder, c.climbs);
}

// The two airborne rows differ only in onlyOnGrounded, which pins their results on that switch.
// The custom-action row leaves it off, so only the running action can refuse the climb.
INSTANTIATE_TEST_SUITE_P(Player, EnterLadder,
                         ::testing::Values(EnterCase{"Grounded", true, false, false, true, true},
                                           EnterCase{"NoLadder", false, false, false, false, false},
                                           EnterCase{"InACustomAction", true, true, false, false, false},
                                           EnterCase{"AirborneOnAGroundOnlyLadder", true, false, true, true, false},
                                           EnterCase{"AirborneWhereTheAirIsAllowed", true, false, true, false, true}),
                         [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.what); });

struct EntryCase {
    const char* what;
    bool isStatic;
    // Height above the character's feet at which a movable entry is met.
    float offset;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.what; }

class LadderEntry : public LadderScene, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(LadderEntry, AMovableEntryIsMetAtTheCharactersHeightAStaticOneStays) {
    const EntryCase& c = GetParam();
    BuildLadder();
    ladderTrigger->isStaticEnterMatchTarget = c.isStatic;
    ladderTrigger->enterMatchTargetYOffset = c.offset;
    MakePlayer({0.3f, 0, 0});
    ASSERT_EQ(ladder->targetLadder, static_cast<pc::ILadderTrigger*>(ladderTrigger));
    // Read before the step, since climbing may move the character and the entry is measured from
    // where it stood.
    const float feet = playerObject->transform().position().y;
    Hold("Action", true);
    Steps(1);
    ASSERT_TRUE(ladder->isUsingLadder);
    const engine::Vector3 p = entry->transform().position();
    // Only the height may change. The static row has an offset of 0.1 too, yet its entry must stay
    // at 3; with the feet at height 0 the movable rows expect 0.1 and 0.4.
    EXPECT_NEAR(p.x, 0.2f, 1e-4f);
    EXPECT_NEAR(p.z, 0.1f, 1e-4f);
    EXPECT_NEAR(p.y, c.isStatic ? 3.0f : feet + c.offset, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Player, LadderEntry,
                         ::testing::Values(EntryCase{"Static", true, 0.1f}, EntryCase{"Movable", false, 0.1f},
                                           EntryCase{"MovableWithItsOwnOffset", false, 0.4f}),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.what); });

// ---- generic actions -------------------------------------------------------------------------

class GenericActions : public PlayerScene {
protected:
    // The player is there before any trigger exists, so each trigger is met by appearing around
    // it.
    void SetUp() override { player = MakePlayer(); }
    // A trigger box of 2 m around CENTRE whose events are written to the log of this test.
    pc::GenericActionTrigger* Trigger(const std::string& name, const engine::Vector3& centre) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().set_position(centre);
        go->set_layer(pc::kTriggersLayer);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->set_size({2, 2, 2});
        box->set_isTrigger(true);
        auto* t = go->AddComponent<pc::GenericActionTrigger>();
        // Must outlast the five steps taken while the action runs and be over within the forty
        // that follow.
        t->animationDuration = 0.5f;
        // The listener holds its own copy of name, because it is called after this helper has
        // returned.
        t->OnValidate.Add([this, name](engine::GameObject* who) {
            events.push_back("validate " + name + (who == playerObject ? " by the player" : " by someone else"));
        });
        return t;
    }
    krThirdPersonController* player = nullptr;
    // Listeners write here in the order they are called, so comparing the whole vector checks
    // order and number of calls at once.
    std::vector<std::string> events;
};

TEST_F(GenericActions, ANewNearestTriggerIsTakenOnlyBetweenActionsValidatedFirst) {
    ladder->OnEnterTriggerAction.Add(
        [this](pc::GenericActionTrigger* t) { events.push_back("enter " + t->gameObject().name()); });
    // This centre is 1 above the origin and Near's will be 0.2 above it, so Near is the closer of
    // two overlapping boxes.
    pc::GenericActionTrigger* far = Trigger("Far", {0, 1, 0});
    Steps(2);
    ASSERT_EQ(ladder->triggerAction, far);
    EXPECT_EQ(events, (std::vector<std::string>{"validate Far by the player", "enter Far"}));

    events.clear();
    Tap("Action");
    ASSERT_TRUE(ladder->doingCustomAction);
    pc::GenericActionTrigger* near = Trigger("Near", {0, 0.2f, 0});
    Steps(5);
    // Near is already collected, so it is the running action that holds it back and not a missed
    // contact.
    ASSERT_EQ(ladder->actionTriggers.size(), 2u);
    EXPECT_EQ(ladder->triggerAction, far) << "the action running keeps its trigger";
    EXPECT_TRUE(events.empty());

    Steps(40);  // the action is over
    ASSERT_FALSE(ladder->doingCustomAction);
    EXPECT_EQ(ladder->triggerAction, near);
    EXPECT_EQ(events, (std::vector<std::string>{"validate Near by the player", "enter Near"}));
}

TEST_F(GenericActions, ATriggerDestroyedUnderTheCharacterIsForgotten) {
    pc::GenericActionTrigger* t = Trigger("Lever", {0, 1, 0});
    Steps(2);
    // Without a current trigger to begin with, the block below would pass with nothing to forget.
    ASSERT_EQ(ladder->triggerAction, t);
    // After three steps both the current trigger and the list must have let go of it; otherwise
    // the block exits with 1.
    EXPECT_SURVIVES({
        engine::Destroy(&t->gameObject());
        Steps(3);
        if (ladder->triggerAction != nullptr || !ladder->actionTriggers.empty()) std::exit(1);
    });
}

}  // namespace
}  // namespace game::testing
