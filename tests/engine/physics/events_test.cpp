/*
 * Moves, disables, deactivates and destroys objects between fixed steps and checks which enter,
 * stay and exit callbacks result. EventLog components on both sides of a contact record what they
 * hear, and the assertions read those records after stepping. Tests of zones share one trigger and
 * one hand-moved probe, while tests of falling crates turn gravity on first, since the test class
 * starts without it. The last test runs no steps and only asks behaviours which kinds of callback
 * they listen for.
 */
#include <algorithm>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

class Events : public PhysicsTest {
protected:
    // The base constructor has already reset the settings, so this zero gravity holds until a test
    // sets its own.
    Events() { Physics::set_gravity({0, 0, 0}); }

    // A static trigger zone at the origin, and a kinematic probe that the test moves by hand.
    void MakeZoneAndProbe() {
        zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<BoxCollider>()->set_isTrigger(true);
        zoneLog = zone->AddComponent<EventLog>();
        // The zone reaches from x = -1 to 1 and the ball from -5.25 to -4.75, so nothing touches
        // until a test moves the probe.
        probe = Ball("Probe", {-5, 0, 0}, 0.25f);
        probe->AddComponent<Rigidbody>()->set_isKinematic(true);
        probeLog = probe->AddComponent<EventLog>();
    }

    GameObject* zone = nullptr;
    GameObject* probe = nullptr;
    EventLog* zoneLog = nullptr;
    EventLog* probeLog = nullptr;
};

TEST_F(Events, TriggerEnterStayExitOverSteps) {
    MakeZoneAndProbe();
    Steps(2);
    // The two steps before this log nothing. Of the three steps at the origin the first gives
    // Enter and the others one Stay each; after the move to x = 5 the first step gives Exit and
    // the second adds nothing.
    probe->transform().set_position({0, 0, 0});
    Steps(3);
    probe->transform().set_position({5, 0, 0});
    Steps(2);
    const std::vector<std::string> expected{"Enter:Probe", "Stay:Probe", "Stay:Probe", "Exit:Probe"};
    // Comparing the whole list also catches extra, missing or reordered events, which counts alone
    // would not.
    EXPECT_EQ(zoneLog->lines, expected);
    EXPECT_EQ(probeLog->lines.front(), "Enter:Zone");
    EXPECT_EQ(probeLog->lines.back(), "Exit:Zone");
}

TEST_F(Events, DisablingOrDestroyingInsideProducesOneExit) {
    MakeZoneAndProbe();
    probe->transform().set_position({0, 0, 0});
    Steps(2);
    probe->GetComponent<SphereCollider>()->set_enabled(false);
    EXPECT_EQ(zoneLog->lines.back(), "Exit:Probe");  // heard at once, not a step later
    // Two more steps with the collider off must not report the same exit a second time.
    Steps(2);
    EXPECT_EQ(zoneLog->Count("Exit:Probe"), 1);

    // The probe has not moved, yet switching its collider on again counts as a fresh entry.
    probe->GetComponent<SphereCollider>()->set_enabled(true);
    Steps(2);
    EXPECT_EQ(zoneLog->Count("Enter:Probe"), 2);
    Destroy(probe);
    runtime->Tick();  // destruction happens at the end of this frame
    Steps(2);
    // Counts run over the whole test: one exit from disabling the collider and one from destroying
    // the object.
    EXPECT_EQ(zoneLog->Count("Exit:Probe"), 2);
    EXPECT_EQ(zoneLog->lines.back(), "Exit:Probe");
}

TEST_F(Events, DeactivatingTheObjectEndsItsContacts) {
    MakeZoneAndProbe();
    probe->transform().set_position({0, 0, 0});
    Steps(1);
    probe->SetActive(false);
    Steps(2);
    EXPECT_EQ(zoneLog->Count("Exit:Probe"), 1);
    // Reactivation in place must start a new contact, so the log then holds two entries around the
    // single exit.
    probe->SetActive(true);
    Steps(1);
    EXPECT_EQ(zoneLog->Count("Enter:Probe"), 2);
}

TEST_F(Events, StaticTriggerAndStaticColliderNeverMeet) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->set_isTrigger(true);
    auto* log = zone->AddComponent<EventLog>();
    // The wall lies wholly inside the zone, but neither object has a Rigidbody, so the overlap
    // must stay silent.
    Box("Wall", {0, 0, 0}, {1, 1, 1});
    Steps(3);
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(Events, CollisionEnterCarriesTheOthersLayerVelocityAndContacts) {
    Physics::set_gravity({0, -9.81f, 0});
    GameObject* water = Ground();
    water->set_layer(LayerMask::NameToLayer("Water"));
    auto* groundLog = water->AddComponent<EventLog>();
    // The crate's underside starts at y = 1.5 and the ground's top is at 0. A free fall of 1.5
    // ends at about 5.4 units per second, well over the 3 asked for below.
    GameObject* crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>();
    auto* crateLog = crate->AddComponent<EventLog>();
    Steps(100);
    // This has to stop the test on failure, because collisions is filled only by enter events and
    // front() on an empty vector is undefined.
    ASSERT_EQ(crateLog->Count("CollisionEnter:Ground"), 1);
    EXPECT_EQ(groundLog->Count("CollisionEnter:Crate"), 1);
    EXPECT_GT(crateLog->Count("CollisionStay:Ground"), 10);

    const Collision& hit = crateLog->collisions.front();
    EXPECT_EQ(hit.collider, water->GetComponent<Collider>());
    // The ground carries no Rigidbody, so the crate is told of a collider without a body; the
    // ground's own record names the crate's body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject->layer(), 4);
    EXPECT_GT(hit.relativeVelocity.y, 3.0f);  // the ground comes up at the falling crate
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);  // from the ground towards the crate
    // Each side receives the normal pointing towards itself, so the two records of one contact
    // have opposite signs.
    EXPECT_NEAR(groundLog->collisions.front().contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(groundLog->collisions.front().rigidbody, crate->GetComponent<Rigidbody>());
}

// Destroys the other object and switches itself off from inside its callbacks.
class Wrecker final : public Behaviour {
public:
    static inline int calls = 0;  // the wrecker itself is gone by the time the test looks
    void OnCollisionEnter(const Collision& c) override {
        ++calls;
        Destroy(c.gameObject);
        // With the collider off, no later contact can raise the count. The delayed Destroy below
        // keeps the wrecker around for a while, so the test does exercise this.
        gameObject().GetComponent<Collider>()->set_enabled(false);
        Destroy(&gameObject(), 0.1f);
    }
    // Here the wrecker itself stays alive and enabled; only the object that entered is destroyed.
    void OnTriggerEnter(Collider& other) override {
        ++calls;
        Destroy(&other.gameObject());
    }
};

TEST_F(Events, DestroyingAndDisablingInsideCallbacksIsSafe) {
    Physics::set_gravity({0, -9.81f, 0});
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<EventLog>();
    GameObject* crates[3];
    for (int i = 0; i < 3; ++i) {
        // The crates stand at x = 0, 3 and 6 and are one unit wide, so they fall side by side
        // without touching each other.
        crates[i] = Box("Crate" + std::to_string(i), {i * 3.0f, 1, 0}, {1, 1, 1});
        crates[i]->AddComponent<Rigidbody>();
    }
    // The counter is static and outlives each test, so it has to start from zero here.
    Wrecker::calls = 0;
    crates[0]->AddComponent<Wrecker>();
    // A Ref tests false once its object is destroyed, whereas the raw pointers would dangle and
    // must not be used after the steps.
    Ref<GameObject> groundRef = ground;
    Ref<GameObject> wreck = crates[0];
    Steps(100);
    EXPECT_EQ(Wrecker::calls, 1) << "one enter, then the collider is off";
    EXPECT_FALSE(groundRef);
    EXPECT_FALSE(wreck);
    (void)groundLog;
    EXPECT_LT(crates[1]->transform().position().y, -5);  // the ground is gone for everyone
}

TEST_F(Events, TriggerVictimDestroyedInCallbackStopsHearing) {
    MakeZoneAndProbe();
    // The zone now has both an EventLog and a Wrecker, so the entry that destroys the probe is
    // also logged, and the destruction must still produce its one exit.
    zone->AddComponent<Wrecker>();
    Ref<GameObject> probeRef = probe;
    probe->transform().set_position({0, 0, 0});
    Steps(3);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(zoneLog->Count("Enter:Probe"), 1);
    EXPECT_EQ(zoneLog->Count("Exit:Probe"), 1);
}

// Contacts (and visibility changes and IK passes) reach only the behaviours that implement a
// callback of their kind, wherever in a class chain it is implemented; the rest are never asked.
TEST_F(Events, OnlyBehavioursImplementingACallbackOfTheKindAreListeners) {
    struct Deaf : Behaviour {};
    struct TriggerOnly : Behaviour {
        void OnTriggerStay(Collider&) override {}
    };
    struct Middle : Behaviour {
        void OnCollisionExit(const Collision&) override {}
    };
    // Heir overrides nothing itself, so its hearing collisions can only come from the override in
    // Middle.
    struct Heir : Middle {};
    GameObject* go = GameObject::Create("Listeners");
    auto* deaf = go->AddComponent<Deaf>();
    auto* trigger = go->AddComponent<TriggerOnly>();
    auto* heir = go->AddComponent<Heir>();
    struct Watcher : Behaviour {
        void OnBecameInvisible() override {}
        void OnAnimatorIK(int) override {}
    };
    auto* watcher = go->AddComponent<Watcher>();
    EXPECT_FALSE(deaf->hearsCollisions() || deaf->hearsTriggers() || deaf->hearsVisibility() ||
                 deaf->hearsAnimatorIK());
    EXPECT_TRUE(watcher->hearsVisibility() && watcher->hearsAnimatorIK());
    EXPECT_FALSE(watcher->hearsCollisions() || trigger->hearsVisibility());
    EXPECT_TRUE(trigger->hearsTriggers());
    EXPECT_FALSE(trigger->hearsCollisions());
    EXPECT_TRUE(heir->hearsCollisions());
    EXPECT_FALSE(heir->hearsTriggers());
}

}  // namespace
}  // namespace engine::testing
