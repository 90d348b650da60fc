/*
 * Checks rays, sweeps and overlap tests against a known row of walls, comparing what was hit, how
 * far away and with which normal. Filters by layer and by trigger are tried on the same row. Tests
 * that need other shapes place them well away from it, so the walls do not answer for them. Most
 * tests query straight after building the scene; those that move colliders tick the runtime first
 * and then look in the new place.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry/mesh.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

// A row of walls along +z, one unit thick at z = 5, 10, 15: the middle one is a trigger, the
// last is on the "Ignore Raycast" layer.
class Queries : public PhysicsTest {
protected:
    // The walls fill z from 4.5 to 5.5, 9.5 to 10.5 and 14.5 to 15.5; the expected distances in
    // the tests are measured to the first number of each pair.
    Queries() {
        near = Box("Near", {0, 0, 5}, {4, 4, 1});
        trigger = Box("Trigger", {0, 0, 10}, {4, 4, 1});
        trigger->GetComponent<BoxCollider>()->set_isTrigger(true);
        far = Box("Far", {0, 0, 15}, {4, 4, 1});
        far->set_layer(2);
    }
    GameObject* near;
    GameObject* trigger;
    GameObject* far;
};

TEST_F(Queries, RaycastTable) {
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float maxDistance;
        // Bit n admits layer n, so 1 << 2 leaves only the far wall.
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // nullptr: a miss
        // Distance from the origin to the wall's front face: 5 - 0.5 = 4.5 from z = 0, 10 - 0.5 -
        // 6 = 3.5 from z = 6. The direction of length 7 must also give 4.5, so distance counts
        // world units and not multiples of the direction. Rows that expect a miss do not use it.
        float distance;
    } cases[] = {
        {"straight at the near wall",
         {0, 0, 0},
         {0, 0, 1},
         100,
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         "Near",
         4.5f},
        {"short of it",
         {0, 0, 0},
         {0, 0, 1},
         4,
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         nullptr,
         0},
        {"away from everything",
         {0, 0, 0},
         {0, 0, -1},
         100,
         Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal,
         nullptr,
         0},
        {"past the near wall, triggers hit",
         {0, 0, 6},
         {0, 0, 1},
         100,
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::Collide,
         "Trigger",
         3.5f},
        {"past the near wall, triggers ignored",
         {0, 0, 6},
         {0, 0, 1},
         100,
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::Ignore,
         nullptr,
         0},
        {"ignore-raycast layer with all layers",
         {0, 0, 11},
         {0, 0, 1},
         100,
         Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal,
         "Far",
         3.5f},
        {"mask of layer 2 only skips the default layer",
         {0, 0, 0},
         {0, 0, 1},
         100,
         1 << 2,
         QueryTriggerInteraction::Collide,
         "Far",
         14.5f},
        {"unnormalised direction",
         {0, 0, 0},
         {0, 0, 7},
         100,
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         "Near",
         4.5f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        // After a miss nothing in hit is read, since there is no collider to ask for a name.
        if (!c.expected) {
            EXPECT_FALSE(got) << c.what;
            continue;
        }
        ASSERT_TRUE(got) << c.what;
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        // The rays that hit all travel along +z, so the face they meet looks back along -z.
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f) << c.what;
        EXPECT_EQ(hit.transform, &hit.collider->transform()) << c.what;
    }
}

TEST_F(Queries, GlobalTriggerSettingAppliesToUseGlobal) {
    RaycastHit hit;
    Physics::queriesHitTriggers = false;
    // From z = 6 the near wall is behind the ray and the far wall is on a layer the default mask
    // leaves out, so the trigger alone decides the answer.
    EXPECT_FALSE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, hit));
    Physics::queriesHitTriggers = true;
    EXPECT_TRUE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, hit));
}

TEST_F(Queries, RaycastAllAndNonAllocAreSortedAndTruncated) {
    const Ray ray({0, 0, 0}, {0, 0, 1});
    auto all = Physics::RaycastAll(ray, 100, Physics::AllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject().name(), "Near");
    EXPECT_EQ(all[2].collider->gameObject().name(), "Far");
    // Two slots for three hits: the nearest two must be kept in order and the far wall dropped.
    std::array<RaycastHit, 2> two;
    ASSERT_EQ(Physics::RaycastNonAlloc(ray, two, 100, Physics::AllLayers), 2);
    EXPECT_EQ(two[0].collider->gameObject().name(), "Near");
    EXPECT_EQ(two[1].collider->gameObject().name(), "Trigger");
}

TEST_F(Queries, HitsRigidbodyChildrenAndMeshes) {
    GameObject* car = GameObject::Create("Car");
    car->transform().set_position({20, 0, 0});
    auto* rb = car->AddComponent<Rigidbody>();
    rb->set_isKinematic(true);
    GameObject* door = Box("Door", {20, 0, 3}, {1, 1, 1});
    // Parenting keeps the world position, so the door stays at z = 3 and its near face at 2.5,
    // which is 12.5 from the ray's start at z = -10.
    door->transform().SetParent(&car->transform());
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform().set_position({40, 0, 0});
    ramp->AddComponent<MeshCollider>()->sharedMesh = Mesh::Plane(4, 4);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 0, -10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, door->GetComponent<Collider>());
    // The body sits on the car and not on the door, so the hit has to find it through the parent.
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 12.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({40, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ramp");
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
}

TEST_F(Queries, DisabledCollidersAreNotHit) {
    near->GetComponent<Collider>()->set_enabled(false);
    RaycastHit hit;
    // With the near wall off, triggers ignored and the far wall's layer masked out, nothing is
    // left to hit.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore) == false);
    near->GetComponent<Collider>()->set_enabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(Queries, CastsHitAlongTheWayAndFromInsideAtZero) {
    std::array<RaycastHit, 4> hits;
    // Holds the direction of the sweeps, +z; a sweep that starts inside reports the opposite as
    // its normal.
    const Vector3 down{0, 0, 1};
    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, so each one spells out
        // its own sizes and filters and is handed the buffer.
        int (*cast)(const Vector3& origin, std::span<RaycastHit> out);
    } cases[] = {
        {"sphere",
         [](const Vector3& o, std::span<RaycastHit> out) {
             return Physics::SphereCastNonAlloc(o, 0.5f, {0, 0, 1}, out, 100, Physics::DefaultRaycastLayers,
                                                QueryTriggerInteraction::Ignore);
         }},
        {"box",
         [](const Vector3& o, std::span<RaycastHit> out) {
             // The second argument is half extents, so this box is one unit on each side and
             // reaches 0.5 ahead, like the sphere.
             return Physics::BoxCastNonAlloc(o, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, out, Quaternion::identity(), 100,
                                             Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore);
         }},
        {"capsule",
         [](const Vector3& o, std::span<RaycastHit> out) {
             // The two points are the centres of the end spheres, which makes the capsule two
             // units tall but still only 0.5 deep along the sweep.
             return Physics::CapsuleCastNonAlloc(o + Vector3{0, -0.5f, 0}, o + Vector3{0, 0.5f, 0}, 0.5f, {0, 0, 1},
                                                 out, 100, Physics::DefaultRaycastLayers,
                                                 QueryTriggerInteraction::Ignore);
         }},
    };
    for (const Case& c : cases) {
        // Exactly one hit, because the filters leave out both the trigger and the far wall.
        ASSERT_EQ(c.cast({0, 0, 0}, hits), 1) << c.what;
        EXPECT_EQ(hits[0].collider->gameObject().name(), "Near") << c.what;
        EXPECT_NEAR(hits[0].distance, 4.0f, 1e-2f) << c.what;  // the near face is at 4.5, the shape half a unit deep
        EXPECT_NEAR(hits[0].normal.z, -1, 1e-2f) << c.what;

        const Vector3 inside{0, 0, 5};
        // Starting at the wall's centre must still count as a hit, at distance zero, with the
        // sweep's own origin as the point. These values are compared exactly.
        ASSERT_EQ(c.cast(inside, hits), 1) << c.what;
        EXPECT_EQ(hits[0].distance, 0) << c.what;
        EXPECT_EQ(hits[0].point, inside) << c.what;
        EXPECT_EQ(hits[0].normal, -down) << c.what;
    }
}

// A character's head-room probe starts touching the floor it stands on: the single sweep must
// look past what it starts in and find the ceiling.
TEST_F(Queries, SingleSphereCastSkipsWhatItStartsIn) {
    // The floor's top is at y = -10 and the sphere starts at -10.1, so it is already in the floor
    // when the sweep begins.
    Box("Floor", {0, -10.5f, 0}, {10, 1, 10});
    Box("Ceiling", {0, -8.0f, 0}, {10, 1, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, -10.1f, 0}, 0.3f, {0, 1, 0}, hit, 5));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ceiling");
    EXPECT_NEAR(hit.distance, 1.3f, 1e-2f);  // from -10.1 to the ceiling's underside at -8.5, less the radius
    // The ceiling is 1.3 away, so a sweep of 1.0 ends short of it, and the floor it starts in must
    // not be reported instead.
    EXPECT_FALSE(Physics::SphereCast({0, -10.1f, 0}, 0.3f, {0, 1, 0}, hit, 1.0f));
}

// A car looks ahead from inside its own nose: its body (every collider on it, the one it starts in
// and the one it would sweep through) is passed over; another body's colliders are still hit.
TEST_F(Queries, ASphereCastPassesOverTheBodyItIsToldTo) {
    // Builds a body with two colliders: the hull spans z - 2 to z + 2 and the cabin z + 2.5 to z +
    // 3.5. Own therefore has surfaces between -2 and 3.5, and Other's rear face is at 10.
    auto car = [](const char* name, float z) {
        GameObject* go = Box(name, {30, 0, z}, {2, 1, 4});
        GameObject* cabin = Box("Cabin", {30, 0, z + 3}, {2, 1, 1});
        cabin->transform().SetParent(&go->transform());
        auto* body = go->AddComponent<Rigidbody>();
        body->set_isKinematic(true);
        return body;
    };
    Rigidbody* own = car("Own", 0);
    car("Other", 12);
    std::array<RaycastHit, 8> hits;
    // Each call overwrites the shared hits, so the results of one cast must be checked before the
    // next.
    auto cast = [&](const Rigidbody* passOver) {
        return Physics::SphereCastNonAlloc({30, 0, 1}, 0.4f, {0, 0, 1}, hits, 20, Physics::DefaultRaycastLayers,
                                           QueryTriggerInteraction::Ignore, passOver);
    };
    int n = cast(nullptr);
    // Both of Own's colliders and at least Other's hull lie on the way. Unlike the single
    // SphereCast above, this form also reports the collider it starts in.
    ASSERT_GE(n, 3);
    EXPECT_EQ(hits[0].rigidbody, own) << "started inside it";
    EXPECT_EQ(hits[0].distance, 0);
    n = cast(own);
    ASSERT_GE(n, 1);
    // Checks the whole result, since Own's cabin could turn up behind the first hit.
    for (int i = 0; i < n; ++i) EXPECT_NE(hits[static_cast<std::size_t>(i)].rigidbody, own);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Other");
    EXPECT_NEAR(hits[0].distance, 12 - 2 - 1 - 0.4f, 1e-2f);  // its rear face at 10, from 1, less the radius
}

TEST_F(Queries, OverlapTruncatesToTheBufferAndCheckSphereAgrees) {
    // The pebbles lie from x = 30 to 30.4, so all five are within the query sphere of radius 1.
    for (int i = 0; i < 5; ++i) Ball("Pebble" + std::to_string(i), {30.0f + i * 0.1f, 0, 0}, 0.2f);
    // Starting from null pointers lets the loop below prove that each slot was filled.
    std::array<Collider*, 3> three{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({30, 0, 0}, 1, three), 3);
    for (Collider* c : three) EXPECT_NE(c, nullptr);
    std::array<Collider*, 8> eight{};
    // With room to spare the return value is the number found and not the size of the buffer.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({30, 0, 0}, 1, eight), 5);
    EXPECT_TRUE(Physics::CheckSphere({30, 0, 0}, 1));
    EXPECT_FALSE(Physics::CheckSphere({30, 10, 0}, 1));
    // At z = 10 the probe reaches only the trigger wall, so the two calls differ by the trigger
    // option alone.
    EXPECT_FALSE(
        Physics::CheckSphere({0, 0, 10}, 0.5f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_TRUE(
        Physics::CheckSphere({0, 0, 10}, 0.5f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide));
}

// A body's colliders are tested one by one: a probe that reaches only one of them finds only
// that one, the filter picks among them by layer, and a near miss outside the box is no overlap.
TEST_F(Queries, OverlapOpensABodyAndTestsEachColliderOnItsOwn) {
    GameObject* cart = GameObject::Create("Cart");
    cart->transform().set_position({60, 0, 0});
    // The cart has a body but no collider of its own; everything found belongs to the two
    // children.
    cart->AddComponent<Rigidbody>()->set_isKinematic(true);
    GameObject* front = Box("Front", {60, 0, 2}, {1, 1, 1});
    front->transform().SetParent(&cart->transform());
    GameObject* back = Box("Back", {60, 0, -2}, {1, 1, 1});
    back->transform().SetParent(&cart->transform());
    back->set_layer(9);
    // Front spans z from 1.5 to 2.5 and Back from -2.5 to -1.5. From the middle a radius of 1.6
    // reaches 0.1 into both, and the mask then picks Back, or nothing when neither child is on the
    // layer.
    struct Case {
        Vector3 at;
        float radius;
        int mask;
        std::vector<std::string> found;
    } cases[] = {
        {{60, 0, 2}, 0.2f, Physics::AllLayers, {"Front"}},
        {{60, 0, 0}, 1.6f, Physics::AllLayers, {"Front", "Back"}},
        {{60, 0, 0}, 1.6f, 1 << 9, {"Back"}},
        {{60, 0, 0}, 1.6f, 1 << 4, {}},
        {{60, 0, 3.3f}, 1.0f, Physics::AllLayers, {"Front"}},  // 0.2 inside the front face
        {{60, 0, 3.3f}, 0.75f, Physics::AllLayers, {}},        // 0.05 short of it
    };
    for (const Case& c : cases) {
        std::array<Collider*, 4> out{};
        const int n = Physics::OverlapSphereNonAlloc(c.at, c.radius, out, c.mask);
        std::vector<std::string> names;
        // Only the first n slots are results; the rest are still null and must not be followed.
        for (int i = 0; i < n; ++i) names.push_back(out[i]->gameObject().name());
        // The order of overlap results is not part of what is tested, so both lists are sorted
        // before comparing.
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = c.found;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << "at z " << c.at.z << " radius " << c.radius << " mask " << c.mask;
    }
}

// A collider on a bone moves inside its body every frame; queries find it where it is now.
TEST_F(Queries, AColliderMovedInsideItsBodyIsFoundWhereItNowIs) {
    GameObject* rider = GameObject::Create("Rider");
    rider->transform().set_position({80, 0, 0});
    rider->AddComponent<Rigidbody>()->set_isKinematic(true);
    GameObject* arm = Box("Arm", {80, 0, 0}, {0.5f, 0.5f, 0.5f});
    arm->transform().SetParent(&rider->transform());
    GameObject* torso = Box("Torso", {80, 0, 0}, {0.5f, 0.5f, 0.5f});
    torso->transform().SetParent(&rider->transform());
    // On its own layer the torso cannot answer the queries meant for the arm, although both start
    // at the same place.
    torso->set_layer(9);
    RaycastHit hit;
    for (float x : {1.0f, 2.0f, -1.5f}) {
        // The offset is local to the rider at x = 80, so -1.5 puts the arm at 78.5. Its top is at
        // 3 + 0.25 = 3.25, where the downward ray must land.
        arm->transform().localPosition = {x, 3, 0};
        // The tick comes between the move and the queries so that the new placement can reach
        // them.
        runtime->Tick();
        ASSERT_TRUE(Physics::Raycast({80 + x, 10, 0}, {0, -1, 0}, hit, 20, 1 << 0)) << x;
        EXPECT_EQ(hit.collider->gameObject().name(), "Arm");
        EXPECT_NEAR(hit.point.y, 3.25f, 1e-3f);
        EXPECT_TRUE(Physics::CheckSphere({80 + x, 3, 0}, 0.1f, 1 << 0)) << x;
        EXPECT_TRUE(Physics::CheckSphere({80, 0, 0}, 0.1f, 1 << 9)) << x;  // the torso stays put
    }
    // A collider on the body's own object moves with its centre.
    auto* own = rider->AddComponent<BoxCollider>();
    own->set_size({0.5f, 0.5f, 0.5f});
    own->set_center({0, -3, 0});
    runtime->Tick();
    EXPECT_TRUE(Physics::CheckSphere({80, -3, 0}, 0.1f, 1 << 0));
    own->set_center({0, -6, 0});
    runtime->Tick();
    // The old place has to be empty as well; finding the box at -6 alone would not rule out a
    // stale copy at -3.
    EXPECT_FALSE(Physics::CheckSphere({80, -3, 0}, 0.1f, 1 << 0));
    EXPECT_TRUE(Physics::CheckSphere({80, -6, 0}, 0.1f, 1 << 0));
}

// A collider with no body is placed again only when it or a parent moved; every way of moving it
// must still reach the queries.
TEST_F(Queries, AStillColliderIsFoundWhereverItOrItsParentsAreMoved) {
    GameObject* block = GameObject::Create("Block");
    // Block and group both start at the origin, so the crate's local position equals its world
    // position until something moves.
    GameObject* group = GameObject::Create("Group", &block->transform());
    GameObject* crate = Box("Crate", {100, 0, 0}, {1, 1, 1});
    crate->transform().SetParent(&group->transform());
    // The moves add up, each starting where the last one ended. The half turn about y maps (100,
    // 0, 6) to (-100, 0, -6), and the centre's local +2 in z then points the other way, giving -8.
    struct Move {
        const char* what;
        // The moves capture the objects by reference, which a plain function pointer could not
        // hold.
        std::function<void()> apply;
        Vector3 expected;
    } moves[] = {
        {"nothing", [] {}, {100, 0, 0}},
        {"its own position",
         [&] {
             crate->transform().localPosition += Vector3{0, 0, 3};
         },
         {100, 0, 3}},
        {"its parent",
         [&] {
             group->transform().localPosition += Vector3{0, 0, 3};
         },
         {100, 0, 6}},
        {"its grandparent turning",
         [&] {
             block->transform().localRotation = Quaternion::Euler({0, 180, 0});
         },
         {-100, 0, -6}},
        {"its centre",
         [&] {
             crate->GetComponent<BoxCollider>()->set_center({0, 0, 2});
         },
         {-100, 0, -8}},
    };
    for (const Move& m : moves) {
        m.apply();
        runtime->Tick();
        // Nothing moves before this second tick, so the placement must also survive a frame in
        // which the collider stays still.
        runtime->Tick();
        // The crate reaches 0.5 from its centre and the probe 0.2, while each real move is at
        // least 2, so a collider left at its old place fails here.
        EXPECT_TRUE(Physics::CheckSphere(m.expected, 0.2f)) << m.what;
    }
}

TEST_F(Queries, ZeroDirectionAndEmptyBuffersWarnOnceAndAnswerNothing) {
    RaycastHit hit;
    std::array<RaycastHit, 4> hits;
    // A default span has no elements. The ray and the overlap sphere that use empty buffers both
    // point at the near wall, so their zero results come from the buffer and not from a miss.
    std::span<RaycastHit> none;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero(), hit));
        EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.5f, Vector3::zero(), hits), 0);
        EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), none), 0);
        EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 5}, 1, std::span<Collider*>()), 0);
    }
    int warnings = 0;
    for (const LogLine& line : Logger::Captured()) warnings += line.level == LogLevel::Warning;
    // The loop makes four kinds of call three times each. Twelve warnings would mean one per call;
    // at most four means that repeats stay quiet.
    EXPECT_LE(warnings, 4);
    EXPECT_TRUE(Logged("direction is zero"));
    EXPECT_TRUE(Logged("buffer is empty"));
}

}  // namespace
}  // namespace engine::testing
