/*
 * Checks scene loading, object queries, prefabs and the transform hierarchy against a runtime with
 * two small registered scenes. A load request is answered at once with acceptance or refusal, but
 * the switch happens in a later Tick, so the tests tick before looking at the result. Marker
 * components carry numbers that identify which objects survived or were found. Assets and prefabs
 * live in registries reached through static calls, so the tests that use them clear them.
 */
#include <string>

#include "engine/core/assets.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "runtime_fixture.h"

namespace engine::testing {
namespace {

class Marker : public Behaviour {
public:
    int id = 0;
};

class SceneTest : public RuntimeTest {
protected:
    // Registration order sets the build index: Boot is 0 and Menu is 1. Between them the scenes
    // cover an object that outlives its scene (id 1), one that does not and carries the tag, an
    // ordinary one (id 2) and an inactive one (id 3).
    SceneTest() {
        runtime->AddScene("Boot", [](Scene&) {
            auto* go = GameObject::Create("Keeper");
            go->AddComponent<Marker>()->id = 1;
            DontDestroyOnLoad(go);
            GameObject::Create("BootOnly")->set_tag("Player");
        });
        runtime->AddScene("Menu", [](Scene&) {
            GameObject::Create("MenuRoot")->AddComponent<Marker>()->id = 2;
            auto* hidden = GameObject::Create("Hidden");
            hidden->AddComponent<Marker>()->id = 3;
            hidden->SetActive(false);
        });
    }
};

TEST_F(SceneTest, LoadByNameOrIndexAndRefuseUnknownScenes) {
    EXPECT_TRUE(SceneManager::LoadScene(0));
    runtime->Tick();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Boot");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(Logged("Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings"));
    // Two scenes are registered, so index 7 is out of range; it is refused just like an unknown
    // name.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_TRUE(SceneManager::LoadScene("Menu"));
    runtime->Tick();
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_EQ(GameObject::Find("BootOnly"), nullptr);
    ASSERT_NE(GameObject::Find("Keeper"), nullptr) << "DontDestroyOnLoad objects survive the switch";
}

// A single load lets go of the assets nothing else holds any more; an additive one keeps them.
TEST_F(SceneTest, ASingleLoadUnloadsTheAssetsNobodyHolds) {
    struct Note final : Object {};
    // The count below is exact, so assets left in the registry by earlier tests have to go first.
    Assets::Clear();
    // The shared pointer returned by Create dies at the end of this statement; afterwards the weak
    // pointer shows whether the registry still keeps the asset alive.
    std::weak_ptr<Note> dropped = Assets::Create<Note>("dropped");
    std::shared_ptr<Note> held = Assets::Create<Note>("held");
    SceneManager::LoadScene("Boot", LoadSceneMode::Additive);
    runtime->Tick();
    EXPECT_FALSE(dropped.expired());
    SceneManager::LoadScene("Menu");
    runtime->Tick();
    EXPECT_TRUE(dropped.expired());
    // Only the asset with an outside owner remains in the registry.
    EXPECT_EQ(Assets::LoadedCount(), 1u);
    EXPECT_EQ(held->name(), "held");
}

TEST_F(SceneTest, AsyncProgressStopsAtNineTenthsUntilActivationIsAllowed) {
    runtime->set_loadFrames(4);
    auto op = SceneManager::LoadSceneAsync("Menu");
    ASSERT_TRUE(op);
    // Set before any frame runs, so the load cannot activate on its own. Ten frames are well past
    // the four it needs, which leaves the flag as the only thing holding it back.
    op->allowSceneActivation = false;
    runtime->RunFrames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    op->allowSceneActivation = true;
    // The loading work is already finished, so one Tick is enough once activation is allowed.
    runtime->Tick();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    // An unknown scene gives a null operation, so callers must check before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneTest, QueriesFollowSceneOrderThenObjectOrderAndSkipInactiveUnlessAsked) {
    // Loads Boot and then Menu, so Keeper comes from a scene that is no longer loaded.
    SceneManager::LoadScene(0);
    runtime->Tick();
    SceneManager::LoadScene(1);
    runtime->Tick();
    auto active = FindObjectsOfType<Marker>();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0]->id, 1);  // the DontDestroyOnLoad scene comes first
    EXPECT_EQ(active[1]->id, 2);
    // Passing true adds the marker on the inactive object, id 3.
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 3u);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    // The tagged object belonged to Boot and was removed by the switch to Menu.
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
}

TEST_F(SceneTest, PrefabsBuildTheirTreeBeforeAwake) {
    struct Part : public Behaviour {
        int seenAtAwake = -1;
        int size = 0;
        // Copies the size as it stands when Awake runs. Had Awake run inside AddComponent, before
        // the builder set the size to 3, this would record 0; the initial -1 means it never ran.
        void Awake() override { seenAtAwake = size; }
    };
    Prefabs::Register("Crate", [](GameObject& root) {
        root.AddComponent<Part>()->size = 3;
        GameObject::Create("Lid", &root.transform());
    });
    GameObject* crate = Instantiate("Crate", Vector3{1, 2, 3});
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->name(), "Crate(Clone)");
    EXPECT_EQ(crate->GetComponent<Part>()->seenAtAwake, 3);
    EXPECT_NE(crate->transform().Find("Lid"), nullptr);
    EXPECT_FLOAT_EQ(crate->transform().position().y, 2.0f);
    // Instantiates from a live object instead of a registered name; the size set by the builder
    // must be present in the copy as well.
    GameObject* copy = Instantiate(*crate, Vector3{}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Part>()->size, 3);
    EXPECT_EQ(Instantiate("Nothing"), nullptr);
    EXPECT_TRUE(Logged("no prefab named 'Nothing'"));
    // Removes the builder registered above, so later tests start without it.
    Prefabs::Clear();
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseAndFollowsTheParentsScene) {
    GameObject* a = GameObject::Create("A");
    a->transform().localPosition = Vector3{10, 0, 0};
    GameObject* b = GameObject::Create("B");
    b->transform().localPosition = Vector3{12, 1, 0};
    b->transform().SetParent(&a->transform());
    // World x is 12 and the new parent stands at 10, so the local x becomes 2 while the world
    // position stays put.
    EXPECT_FLOAT_EQ(b->transform().localPosition.x, 2.0f);
    EXPECT_FLOAT_EQ(b->transform().position().x, 12.0f);
    DontDestroyOnLoad(a);
    // Only the parent was passed, yet its child moves to the same scene.
    EXPECT_EQ(b->scene(), &runtime->dontDestroyScene());
    // Refused with a log line, because the object now has a parent.
    DontDestroyOnLoad(b);
    EXPECT_TRUE(Logged("DontDestroyOnLoad only works for root GameObjects"));
}

// A remembered world matrix answers for its stamp only: a new stamp sees a parent that moved.
TEST_F(SceneTest, StampedWorldMatricesFollowTheParentsUnderANewStamp) {
    GameObject* arm = GameObject::Create("Arm");
    GameObject* hand = GameObject::Create("Hand", &arm->transform());
    hand->transform().localPosition = Vector3{0, 1, 0};
    arm->transform().localRotation = Quaternion::Euler({0, 0, 90});
    // Sends the origin through the matrix, which gives the world position it encodes.
    auto origin = [](const Matrix4x4& m) { return m.MultiplyPoint3x4(Vector3::zero()); };
    const Vector3 first = origin(hand->transform().WorldMatrixFor(7));
    EXPECT_LT(Vector3::Distance(first, hand->transform().position()), 1e-5f);
    // Moves the parent after its matrix was computed for stamp 7. Asking with 7 again must return
    // the old position, while 8 must show the shift of 5 along x.
    arm->transform().localPosition = Vector3{5, 0, 0};
    EXPECT_LT(Vector3::Distance(origin(hand->transform().WorldMatrixFor(7)), first), 1e-5f);  // same pass
    EXPECT_LT(Vector3::Distance(origin(hand->transform().WorldMatrixFor(8)), hand->transform().position()), 1e-5f);
    // Stamp 0 must match the current position too.
    EXPECT_LT(Vector3::Distance(origin(hand->transform().WorldMatrixFor(0)), hand->transform().position()), 1e-5f);
}

}  // namespace
}  // namespace engine::testing
