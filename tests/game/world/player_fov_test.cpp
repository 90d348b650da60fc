// The enemy groups' field of view: the first update switches the groups off, and they are on
// exactly while one of their colliders reaches into the detection sphere.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/world/player_fov.h"
#include "tests/game/world/world_fixture.h"

namespace game::testing {
namespace {

using engine::GameObject;

class FieldOfView : public WorldTest {
protected:
    // A group tagged "Squad" with a 2 m box collider at X along +x from the origin.
    GameObject* Group(float x, bool withCollider = true) {
        GameObject* group = GameObject::Create("Squad");
        group->set_tag("Squad");
        group->transform().set_position({x, 0, 0});
        if (withCollider) group->AddComponent<engine::BoxCollider>()->set_size({2, 2, 2});
        return group;
    }
    PlayerFOV* Fov(float radius) {
        runtime->BeginBatch();
        auto* fov = GameObject::Create("Player")->AddComponent<PlayerFOV>();
        fov->targetTag = "Squad";
        fov->detectionRadius = radius;
        runtime->EndBatch();
        return fov;
    }
};

TEST_F(FieldOfView, TheFirstUpdateCollectsTheActiveGroupsAndKeepsOnlyThoseInRange) {
    GameObject* inside = Group(5.5f);       // its near face at 4.5 m
    GameObject* outside = Group(6.5f);      // near face at 5.5 m
    GameObject* bare = Group(1.0f, false);  // nothing to detect it by
    GameObject* hidden = Group(0.0f);
    hidden->SetActive(false);
    GameObject* untagged = Group(20.0f);
    untagged->set_tag("Untagged");
    PlayerFOV* fov = Fov(5.0f);
    runtime->Tick();

    EXPECT_EQ(fov->aiGroupObjects.size(), 3u);
    EXPECT_TRUE(inside->activeSelf());
    EXPECT_FALSE(outside->activeSelf());
    EXPECT_FALSE(bare->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());  // not collected, so never switched on
    EXPECT_TRUE(untagged->activeSelf());
}

TEST_F(FieldOfView, GroupsComeBackWhenTheyComeInRangeAndGoWhenTheyLeave) {
    GameObject* squad = Group(30.0f);
    Fov(5.0f);
    runtime->Tick();
    ASSERT_FALSE(squad->activeSelf());
    squad->transform().set_position({3, 0, 0});
    runtime->Tick();
    EXPECT_TRUE(squad->activeSelf());
    runtime->Tick();
    EXPECT_TRUE(squad->activeSelf());
    squad->transform().set_position({0, 0, -30});
    runtime->Tick();
    EXPECT_FALSE(squad->activeSelf());
}

}  // namespace
}  // namespace game::testing
