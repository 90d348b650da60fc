// The small volumes of the pursuit world: which colliders switch a traffic block off and on, the
// indoor flag and the HUD's calling text, the collision diagnostic's layer filter, and an object
// hidden out of view that comes back when the camera turns to it again.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/flow/hud/ui_manager.h"
#include "game/world/hit_detection.h"
#include "game/world/indoor_check.h"
#include "game/world/on_become_visible.h"
#include "game/world/traffic_trigger.h"
#include "tests/game/world/world_fixture.h"

namespace game::testing {
namespace {

using engine::GameObject;

// Calls the trigger and collision handlers of small world volumes directly with hand-built
// colliders, so no physics step decides the outcome. The helper below builds the object or
// parent-and-child pair whose tags the handlers read, and each test then checks the switched
// object, flag, text or log. The visibility test works differently: it turns a real camera and
// runs frames, because hiding and showing happen during the frame loop. The indoor flag is static
// and outlives a test, so the test that changes it sets it back.
class PursuitWorld : public WorldTest {
protected:
    // A collider on an object tagged OWN, under a rigid body tagged BODY ("" for none).
    engine::Collider* ColliderTagged(const std::string& own, const std::string& body) {
        GameObject* root = GameObject::Create("Mover");
        GameObject* holder = root;
        // Without a body tag the collider sits on the root itself and has no rigid body. With one,
        // the body goes on the parent and the collider on a child, so the two tags can differ, as
        // with a limb under the player.
        if (!body.empty()) {
            root->set_tag(body);
            root->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
            holder = GameObject::Create("Part", &root->transform());
        }
        holder->set_tag(own);
        return holder->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(PursuitWorld, TheTrafficBlockIsOffWhileSheStaysAndBackWhenSheOrAVehicleLeaves) {
    GameObject* block = GameObject::Create("Traffic");
    auto* trigger = GameObject::Create("Volume")->AddComponent<TrafficTrigger>();
    trigger->traffic = block;
    struct Case {
        const char* own;
        const char* body;
        bool stayTurnsOff;
        bool exitTurnsOn;
    };
    const std::vector<Case> cases = {
        {"Player", "", true, true},                                            // on foot
        {"Untagged", "Player", true, true},                                    // a limb of hers
        {"Untagged", "Vehicle", false, true},                                  // a car, with her in it or not
        {"Vehicle", "", false, true},         {"Untagged", "", false, false},  // a passer-by
        {"Police", "Untagged", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " under " + c.body);
        engine::Collider* collider = ColliderTagged(c.own, c.body);
        // Each handler starts from the state opposite to the one it may set, so a handler that
        // does nothing can be told from one that acts. For a car part (Untagged under Vehicle),
        // stay leaves the block on and exit turns it from off to on.
        block->SetActive(true);
        trigger->OnTriggerStay(*collider);
        EXPECT_EQ(block->activeSelf(), !c.stayTurnsOff);
        block->SetActive(false);
        trigger->OnTriggerExit(*collider);
        EXPECT_EQ(block->activeSelf(), c.exitTurnsOn);
    }
    trigger->traffic = nullptr;  // unwired: nothing to switch, nothing breaks
    trigger->OnTriggerExit(*ColliderTagged("Player", ""));
}

TEST_F(PursuitWorld, LeavingTheIndoorAreaSetsTheFlagAndClearsTheCallingText) {
    auto* hud = GameObject::Create("Hud")->AddComponent<UIManager>();
    // The indoor check is given no reference to this HUD or its text, so it has to reach them by
    // itself.
    hud->callingText = GameObject::Create("CallingText")->AddComponent<engine::Text>();
    hud->callingText->text = "Calling 1234...";
    auto* indoor = GameObject::Create("Indoor")->AddComponent<IndoorCheck>();
    engine::Collider* her = ColliderTagged("Player", "");
    engine::Collider* stranger = ColliderTagged("Untagged", "");

    // Starts as true so that the change to false by the stay handler can be seen.
    IndoorCheck::isIndoorCheck = true;
    indoor->OnTriggerStay(*her);
    EXPECT_FALSE(IndoorCheck::isIndoorCheck);
    // The stranger's exit must leave both the flag and the text as they were; the player's exit
    // then changes both.
    indoor->OnTriggerExit(*stranger);
    EXPECT_FALSE(IndoorCheck::isIndoorCheck);
    EXPECT_EQ(hud->callingText->text, "Calling 1234...");
    indoor->OnTriggerExit(*her);
    EXPECT_TRUE(IndoorCheck::isIndoorCheck);
    EXPECT_EQ(hud->callingText->text, "");
    // The flag is static and is not tied to this test's runtime, so it is put back for whatever
    // test runs next.
    IndoorCheck::isIndoorCheck = false;
}

TEST_F(PursuitWorld, OnlyCollisionsWithTheChosenLayersAreReported) {
    auto* probe = GameObject::Create("Probe")->AddComponent<HitDetection>();
    // A bit mask in which bit n stands for layer n: 256 + 8 = 264. Of the four layers tried, 3 and
    // 8 are in it and 0 and 9 are not, hence the two log lines expected below.
    probe->detectionLayers = (1 << 8) | (1 << 3);
    for (int layer : {0, 3, 8, 9}) {
        GameObject* other = GameObject::Create("Other");
        other->set_layer(layer);
        engine::Collision collision;
        collision.gameObject = other;
        probe->OnCollisionEnter(collision);
    }
    EXPECT_EQ(CountLogged("<color:red>Collision detected with layer: </color>"), 2);
    EXPECT_TRUE(Logged("<color:red>Collision detected with layer: </color>3"));
    EXPECT_TRUE(Logged("<color:red>Collision detected with layer: </color>8"));
}

TEST_F(PursuitWorld, AnObjectHiddenOutOfViewIsShownAgainWhenSeen) {
    runtime->BeginBatch();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->set_tag("MainCamera");
    camera->AddComponent<engine::Camera>();
    GameObject* sign = GameObject::Create("Sign");
    // Twenty metres straight ahead of the unrotated camera at the origin, so the sign starts in
    // view.
    sign->transform().set_position({0, 0, 20});
    sign->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Box({2, 2, 2});
    auto* renderer = sign->AddComponent<engine::MeshRenderer>();
    auto* visible = sign->AddComponent<OnBecomeVisible>();
    runtime->EndBatch();

    runtime->Tick();
    runtime->Tick();
    EXPECT_FALSE(visible->hidden());
    // Half a turn about the vertical axis puts the sign behind the camera. Two frames follow each
    // turn, which leaves room for the change of visibility to be noticed and acted on.
    camera->transform().set_rotation(engine::Quaternion::Euler(0, 180, 0));
    runtime->Tick();
    runtime->Tick();
    EXPECT_TRUE(visible->hidden());
    EXPECT_FALSE(renderer->enabled());
    // Hiding switches off the renderer and not the object. An inactive object would get no further
    // updates and could not notice the camera turning back.
    EXPECT_TRUE(sign->activeSelf());
    // One more frame with the renderer already off: being hidden must not itself count as a change
    // that brings the sign back.
    runtime->Tick();
    EXPECT_TRUE(visible->hidden());

    camera->transform().set_rotation(engine::Quaternion::identity());
    runtime->Tick();
    runtime->Tick();
    EXPECT_FALSE(visible->hidden());
    EXPECT_TRUE(renderer->enabled());
}

}  // namespace
}  // namespace game::testing
