/*
 * Runs frames of a real runtime around a camera and checks which renderers count as seen and how
 * often their objects are told. Each prop pairs a renderer, whose isVisible() is polled, with a
 * behaviour that counts the callbacks, so state and notification are checked against each other.
 * The visibility tests change the scene, run a frame and only then read the result. The last test
 * uses the same fixture to check that editing one renderer's material leaves the shared one alone.
 */
#include <vector>

#include "engine/core/reflection.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/visibility.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

// Counts the callbacks its object receives.
class Watcher : public Behaviour {
public:
    int shown = 0, hidden = 0;
    void OnBecameVisible() override { ++shown; }
    void OnBecameInvisible() override { ++hidden; }
};

class VisibilityTest : public RenderTest {
protected:
    // Plain pointers that own nothing: they are of no use once the object is destroyed or the
    // runtime is reset.
    struct Prop {
        MeshRenderer* renderer;
        Watcher* watcher;
    };
    // The default argument is evaluated on each call, so props made without a mesh argument each
    // call Mesh::Box() anew.
    Prop MakeProp(const Vector3& position, std::shared_ptr<Mesh> mesh = Mesh::Box()) {
        GameObject* go = GameObject::Create("Prop");
        go->transform().localPosition = position;
        go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
        Watcher* w = go->AddComponent<Watcher>();
        return {go->AddComponent<MeshRenderer>(), w};
    }
};

TEST_F(VisibilityTest, CallbacksFireOncePerChangeAsTheCameraTurns) {
    Camera* camera = MakeCamera();
    Prop ahead = MakeProp({0, 0, 10});
    Prop behind = MakeProp({0, 0, -10});
    // Nothing moves during these three frames, so a count of 1 rather than 3 shows that the
    // callback follows a change and not the frame.
    runtime->RunFrames(3);
    EXPECT_TRUE(ahead.renderer->isVisible());
    EXPECT_FALSE(behind.renderer->isVisible());
    EXPECT_EQ(ahead.watcher->shown, 1);
    EXPECT_EQ(behind.watcher->shown + behind.watcher->hidden, 0);  // never seen: nothing to report

    // A half turn swaps the two props: the one at z = 10 leaves the view and the one at z = -10
    // enters it, one callback each although two frames run.
    camera->transform().localRotation = Quaternion::Euler(0, 180, 0);
    runtime->RunFrames(2);
    EXPECT_EQ(ahead.watcher->hidden, 1);
    EXPECT_EQ(behind.watcher->shown, 1);
    EXPECT_TRUE(behind.renderer->isVisible());
    EXPECT_EQ(ahead.watcher->shown, 1);
}

TEST_F(VisibilityTest, BoundsReachingIntoTheViewCountAsVisible) {
    MakeCamera();
    // 45 degrees each side: at z = 10 the edge is x = 20 (the 2:1 screen). A wide box centred
    // outside but reaching in is seen; the same box farther out is not.
    Prop reaching = MakeProp({21.5f, 0, 10}, Mesh::Box({4, 1, 1}));
    // The box reaches 2 to each side of its centre. The first one therefore starts at x = 19.5,
    // inside the edge at 20, while this one starts at x = 28, outside even the 21 that the view
    // reaches at the box's back face, z = 10.5.
    Prop outside = MakeProp({30, 0, 10}, Mesh::Box({4, 1, 1}));
    runtime->Tick();
    EXPECT_TRUE(reaching.renderer->isVisible());
    EXPECT_FALSE(outside.renderer->isVisible());
}

TEST_F(VisibilityTest, HiddenWhenDisabledInactiveMeshlessBeyondDrawDistanceOrWithoutMainCamera) {
    Camera* camera = MakeCamera();
    Prop prop = MakeProp({0, 0, 50});
    runtime->Tick();
    ASSERT_TRUE(prop.renderer->isVisible());

    // Each show has to undo its hide completely, because the next step starts from a visible prop.
    struct Step {
        const char* what;
        std::function<void()> hide, show;
    };
    // Held here because the "no mesh" step clears the filter and needs the same mesh to put back.
    std::shared_ptr<Mesh> mesh = prop.renderer->mesh();
    // The prop stands at z = 50, so a draw distance of 30 and a far plane of 20 both fall short of
    // it. Setting the draw distance to 0 brings the prop back, so zero means no limit.
    const std::vector<Step> steps = {
        {"renderer disabled", [&] { prop.renderer->set_enabled(false); }, [&] { prop.renderer->set_enabled(true); }},
        {"object inactive", [&] { prop.renderer->gameObject().SetActive(false); },
         [&] { prop.renderer->gameObject().SetActive(true); }},
        {"no mesh", [&] { prop.renderer->GetComponent<MeshFilter>()->mesh = nullptr; },
         [&] { prop.renderer->GetComponent<MeshFilter>()->mesh = mesh; }},
        {"beyond draw distance", [&] { RenderSettings::drawDistance = 30; }, [&] { RenderSettings::drawDistance = 0; }},
        {"beyond far plane", [&] { camera->farClipPlane = 20; }, [&] { camera->farClipPlane = 1000; }},
        {"no main camera", [&] { camera->gameObject().set_tag("Untagged"); },
         [&] { camera->gameObject().set_tag("MainCamera"); }},
    };
    // The first Tick above has already shown the prop once. After the first step the counts are 2
    // shown and 1 hidden, after the sixth 7 and 6.
    int expectedChanges = 1;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.hide();
        runtime->Tick();
        EXPECT_FALSE(prop.renderer->isVisible());
        s.show();
        runtime->Tick();
        EXPECT_TRUE(prop.renderer->isVisible());
        ++expectedChanges;
        // Every hide and show is one callback, including for the inactive object's own behaviours.
        EXPECT_EQ(prop.watcher->shown, expectedChanges);
        EXPECT_EQ(prop.watcher->hidden, expectedChanges - 1);
    }
}

TEST_F(VisibilityTest, APassHookIsInstalledOncePerRuntimeEvenAtAReusedAddress) {
    MakeCamera();
    Prop prop = MakeProp({0, 0, 10});
    MakeProp({0, 0, 12});
    EXPECT_TRUE(Visibility::Installed(*runtime));
    runtime->Tick();
    EXPECT_EQ(prop.watcher->shown, 1);

    // The old runtime is freed before the new one is allocated, so the new one may land at the
    // same address. Assigning directly would build the new one while the old still exists, and the
    // two addresses could never match.
    runtime.reset();
    runtime = std::make_unique<Runtime>(std::make_unique<SimulatedClock>());
    // A new runtime starts without the hook, whatever its address; by the time the camera and prop
    // below exist, it is there.
    EXPECT_FALSE(Visibility::Installed(*runtime));
    MakeCamera();
    Prop again = MakeProp({0, 0, 10});
    EXPECT_TRUE(Visibility::Installed(*runtime));
    runtime->Tick();
    EXPECT_EQ(again.watcher->shown, 1);
}

TEST_F(VisibilityTest, ACallbackThatDestroysOrAddsRenderersDoesNotDisturbThePass) {
    class Spawner : public Behaviour {
    public:
        // Points at a vector in the test body, so the references survive the spawner, which
        // destroys its own object.
        std::vector<Ref<GameObject>>* spawned = nullptr;
        // Changes the set of renderers from inside the callback: twenty are added and the one
        // being reported is destroyed, which would upset a pass that walked a live list.
        void OnBecameVisible() override {
            for (int i = 0; i < 20; ++i) {
                GameObject* go = GameObject::Create("Spawned");
                go->AddComponent<MeshFilter>()->mesh = Mesh::Box();
                go->AddComponent<MeshRenderer>();
                spawned->push_back(go);
            }
            Destroy(&gameObject());
        }
    };
    std::vector<Ref<GameObject>> spawned;
    MakeCamera();
    Prop prop = MakeProp({0, 0, 10});
    Prop neighbour = MakeProp({0, 0, 12});
    // A Ref rather than a plain pointer, because it can still be tested after the object is
    // destroyed, as the check after the Tick does.
    Ref<GameObject> spawner = &prop.renderer->gameObject();
    prop.renderer->gameObject().AddComponent<Spawner>()->spawned = &spawned;
    runtime->Tick();
    ASSERT_EQ(spawned.size(), 20u);
    EXPECT_FALSE(spawner);
    // The neighbour still gets its callback, so the pass went on after the destruction.
    EXPECT_EQ(neighbour.watcher->shown, 1);
    runtime->Tick();
    for (const Ref<GameObject>& go : spawned) {
        ASSERT_TRUE(go);
        EXPECT_TRUE(go->GetComponent<MeshRenderer>()->isVisible());
    }
}

TEST_F(VisibilityTest, WorldBoundsFollowTheTransformAndAreReflected) {
    Prop prop = MakeProp({5, 1, 2}, Mesh::Box({2, 2, 2}));
    prop.renderer->transform().localScale = {3, 1, 1};
    prop.renderer->transform().localRotation = Quaternion::Euler(0, 90, 0);
    // The half size of 1 becomes 3 along the local x axis, and the quarter turn lays that axis
    // along world z. World x gets the unscaled local z, so the extents are 1 in x and 3 in z.
    const Bounds b = prop.renderer->bounds();
    EXPECT_NEAR(b.center.x, 5, 1e-4f);
    EXPECT_NEAR(b.extents.x, 1, 1e-4f);
    EXPECT_NEAR(b.extents.z, 3, 1e-4f);
    const FieldInfo* field = TypeOf<MeshRenderer>().FindField("isVisible");
    ASSERT_NE(field, nullptr);
    // Starts as true so that the false below must come from the field. No frame has run, so the
    // renderer has not been seen yet.
    bool visible = true;
    ASSERT_TRUE(field->get(*prop.renderer).ToBool(visible));
    EXPECT_FALSE(visible);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

using MaterialInstanceTest = RenderTest;

TEST_F(MaterialInstanceTest, MaterialIsARendererOwnCopyOfTheSharedOne) {
    auto shared = std::make_shared<Material>();
    shared->set_color(Color::red());
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    MeshRenderer* ra = a->AddComponent<MeshRenderer>();
    MeshRenderer* rb = b->AddComponent<MeshRenderer>();
    ra->set_sharedMaterial(shared);
    rb->set_sharedMaterial(shared);
    // The first call makes the copy and later calls return the same one, so a colour set through
    // it stays on this renderer while the shared material and the other renderer keep red.
    Material* own = ra->material();
    own->set_color(Color::green());
    EXPECT_EQ(ra->material(), own);  // made once
    EXPECT_EQ(shared->color(), Color::red());
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::red());
    // This adds a second renderer to the object, one that was never given a shared material.
    EXPECT_EQ(b->AddComponent<MeshRenderer>()->material()->color(), Color::white());  // none shared: a default
}

}  // namespace
}  // namespace engine::testing
