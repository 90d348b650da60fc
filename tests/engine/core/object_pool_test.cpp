// The object pool: what it takes back (room, consent of the object's own components, not being
// destroyed), how it lends out again (placed, switched on, then told), and that objects destroyed
// while waiting are never lent.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object_pool.h"
#include "engine/core/transform.h"
#include "runtime_fixture.h"

namespace engine::testing {
namespace {

// Agrees to be pooled while `ready`; records whether it was switched on when told of its reuse.
class Reusable : public Behaviour, public IReusable {
public:
    // True by default, so a new object agrees to be pooled; a test clears it to act out a
    // component that is still busy.
    bool ready = true;
    // Gains one entry per OnReuse call, so a single comparison checks both how often the component
    // was told and whether it was already enabled at that moment.
    std::vector<bool> reusedWhileEnabled;
    bool ReadyForReuse() const override { return ready; }
    void OnReuse() override { reusedWhileEnabled.push_back(isActiveAndEnabled()); }
};

class ObjectPoolTest : public RuntimeTest {
protected:
    // Builds a root with one child, "APart" under "A" for instance, so a test can see that
    // switching the root on reaches its child too. The component sits on the root.
    static Reusable* Make(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        GameObject::Create(name + "Part", &go->transform());
        return go->AddComponent<Reusable>();
    }
};

TEST_F(ObjectPoolTest, TakesBackWhatItHasRoomForAndItsComponentsAgreeTo) {
    ObjectPool pool(2);
    Reusable* a = Make("A");
    Reusable* b = Make("B");
    Reusable* c = Make("C");
    Reusable* busy = Make("Busy");
    busy->ready = false;
    Reusable* dying = Make("Dying");
    runtime->Tick();
    // No Tick follows, so the object can still be handed to the pool while its destruction is
    // pending.
    Destroy(&dying->gameObject());

    EXPECT_FALSE(pool.Return(busy->gameObject()));
    // A refusal must leave the object as it was, still switched on.
    EXPECT_TRUE(busy->gameObject().activeSelf());
    EXPECT_FALSE(pool.Return(dying->gameObject()));
    EXPECT_TRUE(pool.Return(a->gameObject()));
    // One of the two places is still free here, so the refusal comes from the duplicate and not
    // from a lack of room.
    EXPECT_FALSE(pool.Return(a->gameObject())) << "taken twice";
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(pool.Return(b->gameObject()));
    EXPECT_FALSE(pool.Return(c->gameObject())) << "beyond its capacity";
    EXPECT_TRUE(c->gameObject().activeSelf());
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_TRUE(pool.Holds(a->gameObject()));
    EXPECT_FALSE(pool.Holds(c->gameObject()));
}

TEST_F(ObjectPoolTest, LendsOutPlacedAndSwitchedOnThenTellsTheComponents) {
    ObjectPool pool;
    GameObject* parent = GameObject::Create("Container");
    Reusable* a = Make("A");
    runtime->Tick();
    ASSERT_TRUE(pool.Return(a->gameObject()));
    EXPECT_FALSE(a->isActiveAndEnabled());

    const Quaternion facing = Quaternion::Euler(0, 90, 0);
    // Position and rotation are checked below as world values, with the parent left at its default
    // pose.
    GameObject* lent = pool.Take({3, 0, -4}, facing, &parent->transform());
    ASSERT_EQ(lent, &a->gameObject());
    EXPECT_TRUE(lent->activeInHierarchy());
    EXPECT_TRUE(lent->transform().GetChild(0)->gameObject().activeInHierarchy());
    EXPECT_EQ(lent->transform().parent(), &parent->transform());
    EXPECT_LT(Vector3::Distance(lent->transform().position(), {3, 0, -4}), 1e-5f);
    EXPECT_LT(Quaternion::Angle(lent->transform().rotation(), facing), 0.01f);
    // Exactly one entry holding true: told once, and only after being switched on.
    EXPECT_EQ(a->reusedWhileEnabled, std::vector<bool>{true});
    // The only pooled object is out on loan; an empty pool answers null instead of making a new
    // object.
    EXPECT_EQ(pool.Take({}, Quaternion::identity()), nullptr) << "empty";
}

TEST_F(ObjectPoolTest, ObjectsDestroyedWhileWaitingAreNeverLent) {
    ObjectPool pool;
    Reusable* a = Make("A");
    Reusable* b = Make("B");
    runtime->Tick();
    ASSERT_TRUE(pool.Return(a->gameObject()));
    ASSERT_TRUE(pool.Return(b->gameObject()));
    // The Tick after this carries out the destruction, and the size falls from 2 to 1 without any
    // call to the pool in between.
    Destroy(&b->gameObject());
    runtime->Tick();
    EXPECT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool.Take({}, Quaternion::identity()), &a->gameObject());
    EXPECT_EQ(pool.Take({}, Quaternion::identity()), nullptr);
}

}  // namespace
}  // namespace engine::testing
