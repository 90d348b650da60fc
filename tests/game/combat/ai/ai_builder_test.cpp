// The city's AI characters as the builder makes them: what each role is, how police are switched
// to hunting the player, and civilians running from a gang's gunfire.
#include "engine/render/mesh_renderer.h"
#include "game/combat/ai/ai_chains.h"
#include "platform/character/ai/ai_fixture.h"
#include "platform/character/ragdoll.h"
#include "scenes/people/ai_character_builder.h"

namespace game::testing {
namespace {

namespace pc = platform::character;
using game::scenes::AIRole;
using game::scenes::BuildAICharacter;

class BuilderTest : public pc::testing::AIScene {
protected:
    // Hostility is a static setting that outlives the scene, so leaving it on would make police in
    // later tests hunt from the start. This destructor runs before the base one, while the scene's
    // own members still exist.
    ~BuilderTest() override { game::scenes::SetPoliceHostile(false); }
    // The root is placed before the builder adds components, so they see the final position from
    // the start. Tests bake the scene before calling this.
    engine::GameObject* Build(AIRole role, std::uint64_t seed, const engine::Vector3& at) {
        engine::GameObject* root = engine::GameObject::Create("Person");
        root->transform().set_position(at);
        return BuildAICharacter(*root, role, seed);
    }
};

TEST_F(BuilderTest, EachRoleGetsItsTagChainWeaponAndBody) {
    Bake();
    engine::GameObject* civilian = Build(AIRole::Civilian, 1, {0, 0, 0});
    engine::GameObject* police = Build(AIRole::Police, 2, {4, 0, 0});
    engine::GameObject* gangster = Build(AIRole::Gangster, 3, {8, 0, 0});
    Steps(2);
    for (engine::GameObject* go : {civilian, police, gangster}) {
        EXPECT_EQ(go->layer(), pc::kEnemyLayer);
        EXPECT_NE(go->GetComponent<pc::Ragdoll>(), nullptr);
        EXPECT_NE(go->GetComponent<krHealthController>(), nullptr);
        // The visible body hangs under one named child. It must hold at least 11 renderers, so an
        // empty or half-built body fails here.
        engine::Transform* body = go->transform().Find("BodyMesh");
        ASSERT_NE(body, nullptr);
        EXPECT_GT(body->gameObject().GetComponentsInChildren<engine::MeshRenderer>().size(), 10u);
    }
    EXPECT_EQ(civilian->tag(), "Civilian");
    EXPECT_EQ(police->tag(), "Police");
    EXPECT_EQ(gangster->tag(), "Enemy");

    auto* c = civilian->GetComponent<krControlAICombat>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(civilian->GetComponent<krControlAIShooter>(), nullptr);
    EXPECT_TRUE(c->fleeFromThreats);
    // The mask has one bit per navigation area, and with just the walkable bit set the civilian's
    // agent is confined to that area.
    EXPECT_EQ(c->navMeshAgent->areaMask, 1 << engine::NavMesh::kWalkable);
    EXPECT_EQ(c->currentState, pc::AIState::Wander);

    for (engine::GameObject* go : {police, gangster}) {
        auto* s = go->GetComponent<krControlAIShooter>();
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->shooterManager.Get(), nullptr);
        EXPECT_NE(s->shooterManager->RightWeapon(), nullptr);
        // The list holds the owner's tag and nothing else: "Police" for the officer and "Enemy"
        // for the gangster.
        EXPECT_EQ(s->shooterManager->ignoreTags, std::vector<std::string>{go->tag()});
    }
    // The two armed roles differ in whom they look for: police start with no one, gangsters with
    // the player.
    EXPECT_TRUE(police->GetComponent<krControlAIShooter>()->detectionTags.empty());
    EXPECT_EQ(gangster->GetComponent<krControlAIShooter>()->detectionTags, std::vector<std::string>{"Player"});
}

TEST_F(BuilderTest, PoliceHuntThePlayerOnlyWhileHostile) {
    Bake();
    // This officer exists before the switch and the later one is built after it, so both ways of
    // becoming hostile are covered: updating living officers and reading the setting at build
    // time.
    engine::GameObject* early = Build(AIRole::Police, 4, {0, 0, 0});
    Steps(1);
    auto* officer = early->GetComponent<krControlAIShooter>();
    game::scenes::SetPoliceHostile(true);
    EXPECT_EQ(officer->detectionTags, std::vector<std::string>{"Player"});
    engine::GameObject* late = Build(AIRole::Police, 5, {4, 0, 0});
    EXPECT_EQ(late->GetComponent<krControlAIShooter>()->detectionTags, std::vector<std::string>{"Player"});
    pc::testing::HitCounter* player = Target({0, 0, 6});
    Steps(5);
    EXPECT_EQ(officer->CurrentTarget(), &player->transform());
    // No step runs between this call and the checks, so the call itself has to clear the tags and
    // drop the target already found.
    game::scenes::SetPoliceHostile(false);
    EXPECT_TRUE(officer->detectionTags.empty());
    EXPECT_EQ(officer->CurrentTarget(), nullptr);
}

TEST_F(BuilderTest, TheSameSeedBuildsTheSamePerson) {
    Bake();
    // The seeds match but the positions differ, so where a person stands must not influence the
    // choices made from the seed.
    engine::GameObject* a = Build(AIRole::Gangster, 42, {0, 0, 0});
    engine::GameObject* b = Build(AIRole::Gangster, 42, {5, 0, 0});
    auto gun = [](engine::GameObject* go) { return go->GetComponent<krAIShooterManager>()->RightWeapon(); };
    Steps(1);
    // Both weapons must exist before their categories are read through the pointers.
    ASSERT_TRUE(gun(a) && gun(b));
    EXPECT_EQ(gun(a)->Category(), gun(b)->Category());
    EXPECT_EQ(a->GetComponent<engine::Animator>()->rig().height(), b->GetComponent<engine::Animator>()->rig().height());
}

TEST_F(BuilderTest, CiviliansRunFromAGangstersGunfire) {
    Bake();
    engine::GameObject* civilian = Build(AIRole::Civilian, 6, {0, 0, 0});
    engine::GameObject* gangster = Build(AIRole::Gangster, 7, {6, 0, 0});
    // The shots travel along x = 6 while the civilian stands at x = 0, so it should flee because
    // of the gunfire and not because it was hit.
    pc::testing::HitCounter* player = Target({6, 0, 12});
    auto* c = civilian->GetComponent<krControlAICombat>();
    // Waits up to 750 steps and stops at the first hit, since the gangster has to find the player
    // and aim before firing.
    ASSERT_TRUE(StepUntil([&] { return player->hits > 0; }, 50 * 15));
    Steps(1);
    EXPECT_EQ(c->currentState, pc::AIState::Flee);
    (void)gangster;
}

}  // namespace
}  // namespace game::testing
