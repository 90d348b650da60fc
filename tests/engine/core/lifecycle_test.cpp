/*
 * Steps a runtime frame by frame and checks when behaviours get their callbacks and when changes
 * to objects take effect. Recorder appends its callbacks to one shared journal as
 * "object.Callback", so a test compares a whole sequence at once and clears the journal to look at
 * the next stretch. Enabling and activation show at once, while Start waits for a tick and
 * destruction for the end of the frame; the tests on refs, activity and lookups build on that
 * timing.
 */
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "runtime_fixture.h"

namespace engine::testing {
namespace {

std::vector<std::string> journal;

class Recorder : public Behaviour {
public:
    int value = 0;
    // Stays -1 if Awake never ran; otherwise it shows whether value was set before Awake.
    int valueAtAwake = -1;
    bool throwInUpdate = false;
    void Awake() override {
        valueAtAwake = value;
        journal.push_back(gameObject().name() + ".Awake");
    }
    void OnEnable() override { journal.push_back(gameObject().name() + ".OnEnable"); }
    void Start() override { journal.push_back(gameObject().name() + ".Start"); }
    void Update() override {
        // Written before the throw, so the journal has the Update even when it fails.
        journal.push_back(gameObject().name() + ".Update");
        if (throwInUpdate) throw NullReference("nothing there");
    }
    void LateUpdate() override { journal.push_back(gameObject().name() + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(gameObject().name() + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(gameObject().name() + ".OnDestroy"); }
};

class Idle : public Behaviour {};

class LifecycleTest : public RuntimeTest {
protected:
    // The journal is global and googletest builds a new fixture per test, so each test starts with
    // it empty.
    LifecycleTest() { journal.clear(); }
};

TEST_F(LifecycleTest, CallbacksRunInTheEngineOrder) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    runtime->Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
    journal.clear();
    // Off and on again brings a new OnDisable and OnEnable, but no second Awake or Start.
    go->SetActive(false);
    go->SetActive(true);
    Destroy(go);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnDisable", "A.OnEnable"}));
    runtime->Tick();  // destroyed at the end of the frame, after its last Update
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate", "A.OnDisable",
                                                 "A.OnDestroy"}));
}

TEST_F(LifecycleTest, BuilderFieldsAreSetBeforeAwakeAndInactiveObjectsWaitForActivation) {
    runtime->AddScene("Boot", [](Scene&) {
        GameObject* go = GameObject::Create("Built");
        go->AddComponent<Recorder>()->value = 7;
        GameObject* hidden = GameObject::Create("Hidden");
        hidden->AddComponent<Recorder>();
        hidden->SetActive(false);
    });
    // The load is only requested here; the tick carries it out. Objects made by the builder are
    // not woken while it is still setting them up, which is why value is already 7 and Hidden,
    // switched off in time, has no Awake yet.
    ASSERT_TRUE(runtime->RequestLoad(0, LoadSceneMode::Single));
    runtime->Tick();
    auto* built = GameObject::Find("Built")->GetComponent<Recorder>();
    EXPECT_EQ(built->valueAtAwake, 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"Built.Awake", "Built.OnEnable"}));
    auto hidden = FindObjectsOfType<Recorder>(true);
    ASSERT_EQ(hidden.size(), 2u);
    journal.clear();
    // The search includes inactive objects, and index 1 relies on Hidden coming after Built in the
    // result.
    hidden[1]->gameObject().SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"Hidden.Awake", "Hidden.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentsAreNotUpdatedAndStartWaitsForEnable) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    r->set_enabled(false);
    // Start is not used up while disabled: two frames pass without it, and it runs in the first
    // tick after enabling.
    runtime->RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    journal.clear();
    r->set_enabled(true);
    runtime->Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, OnlyOverridingBehavioursAreTicked) {
    for (int i = 0; i < 100; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    GameObject::Create("busy")->AddComponent<Recorder>();
    runtime->Tick();
    RuntimeStats stats = runtime->Stats();
    // Recorder overrides Update and LateUpdate, which gives the two counts of 1. The hundred Idle
    // objects override nothing and must not add to these counts.
    EXPECT_EQ(stats.ticking[0], 1u);
    EXPECT_EQ(stats.ticking[1], 1u);
    EXPECT_EQ(stats.ticking[2], 0u);
}

TEST_F(LifecycleTest, AnExceptionInOneCallbackIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("Bad")->AddComponent<Recorder>()->throwInUpdate = true;
    GameObject::Create("Good")->AddComponent<Recorder>();
    runtime->Tick();
    EXPECT_TRUE(Logged("NullReference in Recorder.Update on 'Bad': nothing there"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Good.Update"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Bad.LateUpdate"), journal.end());
}

TEST_F(LifecycleTest, RefsReadEmptyOnceTheObjectIsDestroyed) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    Ref<Recorder> component(go->AddComponent<Recorder>());
    Destroy(go);
    EXPECT_TRUE(ref);  // destruction waits for the end of the frame
    runtime->Tick();
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(component == nullptr);
    // Going through an emptied ref throws instead of writing to an object that is gone.
    EXPECT_THROW(component->value = 1, NullReference);
    GameObject* reused = GameObject::Create("B");  // may take the same slot
    // Even if B sits in the slot A had, the old ref must not come alive and point to B.
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(Ref<GameObject>(reused));
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndDeactivatingAParentDisablesThem) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->AddComponent<Recorder>();
    journal.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays on; only the answer that takes its parents into account changes.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"C.OnDisable"}));
    Ref<GameObject> childRef(child);
    Destroy(parent);
    runtime->Tick();
    EXPECT_TRUE(childRef == nullptr);
    // OnDestroy also reaches a component that was disabled at the time.
    EXPECT_EQ(journal.back(), "C.OnDestroy");
}

// Activity is remembered per object, so every way the answer can change must reach the whole
// subtree: the parent's flag, moving under an inactive parent and back out, a child made later.
TEST_F(LifecycleTest, ActivityInTheHierarchyFollowsFlagsAndReparenting) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", &root->transform());
    GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->SetActive(false);

    mid->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    root->SetActive(false);
    mid->SetActive(true);
    EXPECT_FALSE(leaf->activeInHierarchy());  // the root still holds it down
    root->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());

    mid->transform().SetParent(&shelf->transform());
    EXPECT_FALSE(mid->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
    // Late is born inside an inactive subtree and has to take that over at creation; moving mid
    // out then wakes leaf and Late together.
    GameObject* late = GameObject::Create("Late", &leaf->transform());
    EXPECT_FALSE(late->activeInHierarchy());
    mid->transform().SetParent(nullptr);
    EXPECT_TRUE(late->activeInHierarchy());
    EXPECT_TRUE(leaf->activeInHierarchy());
}

// Lookups are remembered per object: an answer, even "none", must change as soon as a component
// joins, is destroyed, or leaves at the end of the frame.
TEST_F(LifecycleTest, ComponentLookupsFollowComponentsJoiningAndLeaving) {
    class Other : public Behaviour {};
    GameObject* go = GameObject::Create("Holder");
    // Asked before anything is there, so that a remembered "none" would show up as a wrong answer
    // in the next lookup.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    auto* first = go->AddComponent<Recorder>();
    EXPECT_EQ(go->GetComponent<Recorder>(), first);
    EXPECT_EQ(go->GetComponent<Behaviour>(), first);
    auto* second = go->AddComponent<Recorder>();
    auto* other = go->AddComponent<Other>();
    Destroy(first);
    EXPECT_EQ(go->GetComponent<Recorder>(), second);  // a doomed one is no longer found
    runtime->Tick();
    EXPECT_EQ(go->GetComponent<Recorder>(), second);
    // Lookup by the base type gives the earliest added component that is left: first, then second,
    // then other.
    EXPECT_EQ(go->GetComponent<Behaviour>(), second);
    Destroy(second);
    runtime->Tick();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<Behaviour>(), other);
}

TEST_F(LifecycleTest, ComponentsAddedDuringAFrameStartOnTheNext) {
    class Spawner : public Behaviour {
    public:
        bool spawned = false;
        void Update() override {
            // Late is made in the middle of a frame. It wakes at once but gets no Start, Update or
            // even LateUpdate until the next tick.
            if (!spawned) GameObject::Create("Late")->AddComponent<Recorder>();
            spawned = true;
        }
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    runtime->Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
    runtime->Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"Late.Awake", "Late.OnEnable", "Late.Start", "Late.Update",
                                                 "Late.LateUpdate"}));
}

}  // namespace
}  // namespace engine::testing
