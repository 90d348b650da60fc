// Distance activation: which managed objects are on for a radius, what is collected at the first
// update, and objects coming into range.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/world/enable_distance_base_ai.h"
#include "tests/game/world/world_fixture.h"

namespace game::testing {
namespace {

using engine::GameObject;

// Sets tagged groups at known distances from an anchor and checks which of them the anchor's
// component leaves switched on after a tick. Place appends to one shared list, so indices keep
// counting across calls, and Active reads the switches in that order. The groups to be managed
// must be placed before the first tick, because that is when the component collects them.
class Activation : public WorldTest {
protected:
    // Gangster groups at these distances along +x from the anchor at (5, 0, 5).
    void Place(const std::vector<float>& distances) {
        for (float d : distances) {
            GameObject* group = GameObject::Create("Group" + std::to_string(groups.size()));
            group->set_tag("Gang");
            group->transform().set_position({5 + d, 0, 5});
            groups.push_back(group);
        }
    }
    EnableDistanceBaseAI* Anchor(float radius) {
        runtime->BeginBatch();
        GameObject* anchor = GameObject::Create("Anchor");
        anchor->transform().set_position({5, 0, 5});
        auto* activation = anchor->AddComponent<EnableDistanceBaseAI>();
        activation->targetTag = "Gang";
        activation->activationDistance = radius;
        runtime->EndBatch();
        return activation;
    }
    std::vector<bool> Active() const {
        std::vector<bool> on;
        for (const auto& g : groups) on.push_back(g->activeSelf());
        return on;
    }

    std::vector<engine::Ref<GameObject>> groups;
};

TEST_F(Activation, ObjectsAreOnExactlyWithinTheRadius) {
    struct Case {
        float radius;
        std::vector<bool> active;
    };
    // The groups differ from the anchor only in x, so each distance is exact: at radius 10 the
    // group at 10.0 stays on and the one at 10.01 goes off. Radius 0 still keeps the group
    // standing on the anchor.
    const std::vector<float> distances = {0.0f, 4.0f, 10.0f, 10.01f, 40.0f};
    for (const Case& c :
         std::vector<Case>{{10.0f, {true, true, true, false, false}}, {0.0f, {true, false, false, false, false}}}) {
        SCOPED_TRACE("radius " + std::to_string(c.radius));
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        // The old groups went with the old runtime; clearing the list makes the indices match the
        // expected flags again.
        groups.clear();
        Place(distances);
        Anchor(c.radius);
        runtime->Tick();
        EXPECT_EQ(Active(), c.active);
    }
}

TEST_F(Activation, OnlyObjectsActiveAtTheFirstUpdateAreManaged) {
    Place({1.0f, 2.0f, 50.0f});
    // At 2 m it is well within the radius, but being off at the first update it is not collected:
    // two objects are managed, and this one stays off.
    groups[1]->SetActive(false);
    EnableDistanceBaseAI* activation = Anchor(10.0f);
    runtime->Tick();
    ASSERT_EQ(activation->taggedObjects.size(), 2u);
    EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));

    Place({3.0f});  // tagged after the first update: left alone
    groups[2]->transform().set_position({8, 0, 5});
    // The destroyed group was collected ahead of group 2, so the update must get past a dead entry
    // and still switch on group 2, now 3 m away.
    engine::Destroy(groups[0].Get());
    runtime->Tick();
    runtime->Tick();
    EXPECT_TRUE(groups[2]->activeSelf());
    EXPECT_TRUE(groups[3]->activeSelf());
    // Far outside the radius of 10, yet it stays on because it was never collected.
    groups[3]->transform().set_position({500, 0, 0});
    runtime->Tick();
    EXPECT_TRUE(groups[3]->activeSelf());
}

}  // namespace
}  // namespace game::testing
