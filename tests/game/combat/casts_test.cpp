/*
 * Checks that the ray, sphere, box and capsule casts keep one shared contract, then the points
 * that belong to a single class. Kinds() wraps each class in a pair of functions, so a test can
 * loop over the rows, build a probe with make and launch it with fire without knowing its type. A
 * plain shot along +z meets Near at 4.5; when Near is dropped it meets Far at 9.5. Probes keep
 * their last result in fields, so several tests cast twice on one object to see the old result
 * cleared. The remaining tests cover closest-hit selection, the layer-judging sphere casts and the
 * overlap sphere.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "engine/physics/collider.h"
#include "game/combat/physics/hox_box_cast.h"
#include "game/combat/physics/hox_capsule_cast.h"
#include "game/combat/physics/hox_overlap_sphere.h"
#include "game/combat/physics/hox_ray_cast.h"
#include "game/combat/physics/hox_sphere_cast.h"

namespace game::testing {
namespace {

using engine::Collider;
using engine::QueryTriggerInteraction;
using engine::Vector3;
using Tags = std::vector<std::string>;

constexpr Vector3 kForward{0, 0, 1};
constexpr int kAll = engine::Physics::AllLayers;
constexpr QueryTriggerInteraction kIgnore = QueryTriggerInteraction::Ignore;

// Returning true drops the collider, the reverse of a keep-if filter; that is why a probe given
// dropNear goes on to Far.
class DropNamed final : public IHOXColliderFilter {
public:
    explicit DropNamed(std::string n) : name(std::move(n)) {}
    bool FilterCollider(Collider& other) override { return name.empty() || other.gameObject().name() == name; }
    std::string name;  // empty: drop everything
};

// One row per probe kind: how to build it at ORIGIN and how to fire it (world or local form,
// with or without tags). Every kind reports the distance from its origin to the near face.
struct ProbeKind {
    const char* name;
    std::function<std::unique_ptr<krHOXCast>(Vector3 origin, float maxDistance, float backOff)> make;
    // A null transform selects the world form and a null tag list the overload without tags. The
    // probe must come from the same row's make, because each function casts it down to its own
    // class unchecked.
    std::function<bool(krHOXCast&, const engine::Transform*, Vector3, const Tags*, int, IHOXColliderFilter*)> fire;
};

std::vector<ProbeKind> Kinds() {
    return {
        {"ray", [](Vector3 o, float m, float b) { return std::make_unique<krHOXRayCast>(o, m, b); },
         [](krHOXCast& p, const engine::Transform* t, Vector3 d, const Tags* tags, int mask, IHOXColliderFilter* f) {
             auto& r = static_cast<krHOXRayCast&>(p);
             if (t)
                 return tags ? r.Cast(*t, d, *tags, mask, kIgnore, f, false) : r.Cast(*t, d, mask, kIgnore, f, false);
             return tags ? r.Cast(d, *tags, mask, kIgnore, f, false) : r.Cast(d, mask, kIgnore, f, true);
         }},
        {"sphere", [](Vector3 o, float m, float b) { return std::make_unique<krHOXSphereCast>(o, 0.3f, m, b); },
         [](krHOXCast& p, const engine::Transform* t, Vector3 d, const Tags* tags, int mask, IHOXColliderFilter* f) {
             auto& s = static_cast<krHOXSphereCast&>(p);
             if (t)
                 return tags ? s.Cast(*t, d, *tags, mask, kIgnore, f, false) : s.Cast(*t, d, mask, kIgnore, f, false);
             return tags ? s.Cast(d, *tags, mask, kIgnore, f, false, 1.0f, false) : s.Cast(d, mask, kIgnore, f, true);
         }},
        {"box",
         [](Vector3 o, float m, float b) {
             // The extent along the sweep is only 0.01, so the box's own depth stays within
             // kSweepTolerance.
             return std::make_unique<krHOXBoxCast>(o, Vector3{1, 0.1f, 0.01f}, m, b);
         },
         [](krHOXCast& p, const engine::Transform* t, Vector3 d, const Tags* tags, int mask, IHOXColliderFilter* f) {
             auto& x = static_cast<krHOXBoxCast&>(p);
             const auto q = engine::Quaternion::identity();
             const Vector3 scale{3, 3, 3};  // has no effect
             if (t)
                 return tags ? x.Cast(*t, d, q, scale, *tags, mask, kIgnore, f, false)
                             : x.Cast(*t, d, q, scale, mask, kIgnore, f, false);
             return tags ? x.Cast(d, q, scale, *tags, mask, kIgnore, f, false)
                         : x.Cast(d, q, scale, mask, kIgnore, f, true);
         }},
        {"capsule",
         [](Vector3 o, float m, float b) {
             // The end points sit 0.5 below and above the origin, so a sweep along +z leads with
             // the capsule's side, 0.2 ahead of the origin.
             return std::make_unique<krHOXCapsuleCast>(o + Vector3{0, -0.5f, 0}, o + Vector3{0, 0.5f, 0}, 0.2f, m, b);
         },
         [](krHOXCast& p, const engine::Transform* t, Vector3 d, const Tags* tags, int mask, IHOXColliderFilter* f) {
             auto& c = static_cast<krHOXCapsuleCast&>(p);
             if (t)
                 return tags ? c.Cast(*t, d, *tags, mask, kIgnore, f, false) : c.Cast(*t, d, mask, kIgnore, f, false);
             return tags ? c.Cast(d, *tags, mask, kIgnore, f, false) : c.Cast(d, mask, kIgnore, f, true);
         }},
    };
}

// Sweeps are exact to about a centimetre, so a rounded distance may land one step off.
constexpr float kSweepTolerance = 0.011f;

// GoogleTest builds a new fixture object for each test, so a test may move Near or turn it into a
// trigger without disturbing the others. Within one test all kinds share the scene, so the loops
// over Kinds() must leave the walls as they are.
class Casts : public CombatScene {};

TEST_F(Casts, EveryKindHitsMissesAndBacksOff) {
    for (const ProbeKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto probe = kind.make({0, 0, 0}, 20, 0);
        EXPECT_TRUE(kind.fire(*probe, nullptr, kForward, nullptr, kAll, nullptr));
        // The sphere's centre has travelled only 4.2 when its surface touches the wall, yet 4.5 is
        // expected: the probe's own size has to be counted in.
        EXPECT_NEAR(probe->distance, 4.5f, kSweepTolerance);
        EXPECT_EQ(probe->hit.collider->gameObject().name(), "Near");

        // Pointing away: nothing, and the earlier result is gone.
        EXPECT_FALSE(kind.fire(*probe, nullptr, -kForward, nullptr, kAll, nullptr));
        EXPECT_EQ(probe->distance, 0);
        EXPECT_EQ(probe->hit.collider, nullptr);

        // Backing off starts the sweep a unit behind but still reports from the origin.
        auto backed = kind.make({0, 0, 0}, 20, 1);
        EXPECT_TRUE(kind.fire(*backed, nullptr, kForward, nullptr, kAll, nullptr));
        // From z = -1 the face is 5.5 away; taking the unit of back-off off again gives 4.5.
        EXPECT_NEAR(backed->distance, 4.5f, kSweepTolerance);
        // The sweep length counts from the backed-off start: 5 - 1 leaves the wall out of reach.
        auto shortReach = kind.make({0, 0, 0}, 5, 1);
        // The sweep runs from z = -1 to z = 4, and even the sphere's radius of 0.3 only brings it
        // to 4.3, short of the face at 4.5.
        EXPECT_FALSE(kind.fire(*shortReach, nullptr, kForward, nullptr, kAll, nullptr));

        // The local forms place the origin in the transform's space.
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        // Holder has no collider, so those left from earlier rounds of the loop cannot be hit. It
        // carries the origin to z = 1, which leaves 4.5 - 1 = 3.5 to the face.
        holder->transform().set_position({0, 0, 1});
        EXPECT_TRUE(kind.fire(*probe, &holder->transform(), kForward, nullptr, kAll, nullptr));
        EXPECT_NEAR(probe->distance, 3.5f, kSweepTolerance);
    }
}

TEST_F(Casts, UseCastOffClearsADetection) {
    for (const ProbeKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto probe = kind.make({0, 0, 0}, 20, 0);
        // The detection has to come first, or the empty fields checked below could simply be
        // untouched ones.
        ASSERT_TRUE(kind.fire(*probe, nullptr, kForward, nullptr, kAll, nullptr));
        probe->useCast = false;
        EXPECT_FALSE(kind.fire(*probe, nullptr, kForward, nullptr, kAll, nullptr));
        EXPECT_FALSE(probe->isDetected);
        EXPECT_EQ(probe->distance, 0);
        EXPECT_EQ(probe->hit.collider, nullptr);
    }
}

TEST_F(Casts, StartingInsideSkipsToTheNextCollider) {
    for (const ProbeKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // z = 5 is the middle of Near, which spans 4.5 to 5.5. Far's face is 9.5 - 5 = 4.5 away,
        // the same number as a hit on Near from the origin, so the name check is what tells the
        // two apart.
        auto probe = kind.make({0, 0, 5}, 20, 0);
        ASSERT_TRUE(kind.fire(*probe, nullptr, kForward, nullptr, kAll, nullptr));
        EXPECT_EQ(probe->hit.collider->gameObject().name(), "Far");
        EXPECT_NEAR(probe->distance, 4.5f, kSweepTolerance);
    }
}

TEST_F(Casts, TagsFiltersAndLayersDropColliders) {
    DropNamed dropNear("Near");
    DropNamed dropAll("");
    const Tags crates{"Crate"};
    for (const ProbeKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto probe = kind.make({0, 0, 0}, 20, 0);
        // Listed tags exclude: Crate removes Near, and the probe goes on to Far.
        ASSERT_TRUE(kind.fire(*probe, nullptr, kForward, &crates, kAll, nullptr));
        EXPECT_EQ(probe->hit.collider->gameObject().name(), "Far");
        ASSERT_TRUE(kind.fire(*probe, nullptr, kForward, nullptr, kAll, &dropNear));
        EXPECT_EQ(probe->hit.collider->gameObject().name(), "Far");
        // The mask has every bit set but that of Near's layer; Far on layer 0 stays in.
        ASSERT_TRUE(kind.fire(*probe, nullptr, kForward, nullptr, ~(1 << kNearLayer), nullptr));
        EXPECT_EQ(probe->hit.collider->gameObject().name(), "Far");
        EXPECT_NEAR(probe->distance, 9.5f, kSweepTolerance);

        // The probe still holds the hit on Far here, so the checks below show that dropping every
        // candidate wipes it.
        EXPECT_FALSE(kind.fire(*probe, nullptr, kForward, nullptr, kAll, &dropAll));
        EXPECT_EQ(probe->hit.collider, nullptr);
        EXPECT_EQ(probe->distance, 0);
    }
}

TEST_F(Casts, DistanceIsRoundedToTwoDecimals) {
    struct Case {
        float face;
        float expected;
    };
    // The first two faces lie 0.0025 to either side of the midpoint 4.455, so they must round
    // apart. No case sits on a midpoint, where float error would decide the result.
    for (const Case c : {Case{4.4575f, 4.46f}, Case{4.4525f, 4.45f}, Case{3.0012f, 3.0f}}) {
        // The wall is 1 deep, so its centre goes half a unit behind the wanted face: 4.4575 needs
        // a centre at 4.9575.
        near->transform().set_position({0, 0, c.face + 0.5f});
        runtime->Tick();
        krHOXRayCast ray({0, 0, 0}, 20);
        ASSERT_TRUE(ray.Cast(kForward, kAll, kIgnore, nullptr, false));
        EXPECT_FLOAT_EQ(ray.distance, c.expected) << c.face;
    }
}

TEST_F(Casts, ClosestHitTakesTheNearestAndTheEarlierOfATie) {
    Collider* n = near->GetComponent<Collider>();
    Collider* f = far->GetComponent<Collider>();
    krHOXRayCast probe;
    // The hits are written by hand and no cast runs; the third value is the distance and the
    // fourth the collider.
    std::array<engine::RaycastHit, 4> hits{};
    hits[0] = {{}, {}, 3, f, nullptr, nullptr};
    hits[1] = {{}, {}, 0, n, nullptr, nullptr};  // overlapped at the start
    hits[2] = {{}, {}, 2, n, nullptr, nullptr};
    hits[3] = {{}, {}, 2, f, nullptr, nullptr};
    engine::RaycastHit out;
    // The entry at distance 0 is skipped, which leaves three. Two of them tie at distance 2, and
    // index 2 with Near's collider wins over index 3.
    EXPECT_EQ(probe.GetClosestHit(4, nullptr, hits, out), 3);
    EXPECT_EQ(out.collider, n);
    // Only the first entries count; a count beyond the buffer is cut to it.
    EXPECT_EQ(probe.GetClosestHit(1, nullptr, hits, out), 1);
    EXPECT_EQ(out.collider, f);
    // 99 is cut to four entries. The Crate tag then removes both of Near's, leaving Far's at 3 and
    // 2.
    EXPECT_EQ(probe.GetClosestHit(99, Tags{"Crate"}, nullptr, hits, out), 2);
    EXPECT_EQ(out.collider, f);
    EXPECT_FLOAT_EQ(out.distance, 2);
    // out still holds Far's collider from the call above, so the null below shows that an empty
    // range resets it.
    EXPECT_EQ(probe.GetClosestHit(0, nullptr, hits, out), 0);
    EXPECT_EQ(out.collider, nullptr);
}

// CastOnly uses its mask to judge the first collider met, not to choose what is swept, whereas
// Cast passes through layers outside its mask.
TEST_F(Casts, SphereCastOnlyAcceptsTheFirstHitByLayer) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    krHOXSphereCast sphere({0, 0, 0}, 0.3f, 20);
    // The near wall is in the way and not a target: it hides the far one.
    EXPECT_FALSE(sphere.CastOnly(holder->transform(), kForward, 1 << 0, false));
    EXPECT_EQ(sphere.hit.collider, nullptr);
    EXPECT_TRUE(sphere.CastOnly(holder->transform(), kForward, 1 << kNearLayer, false, 2.0f, true));
    EXPECT_NEAR(sphere.distance, 4.5f, kSweepTolerance);
    // Near is on the accepted layer but carries an excluded tag, so the cast fails.
    EXPECT_FALSE(sphere.CastOnly(holder->transform(), kForward, Tags{"Crate"}, 1 << kNearLayer, false));
    // Excepting the near layer sweeps through it to the far wall.
    EXPECT_TRUE(sphere.CastOnlyExcept(holder->transform(), kForward, 1 << 0, 1 << kNearLayer, false));
    EXPECT_EQ(sphere.hit.collider->gameObject().name(), "Far");
    // Near is excepted by layer and Far is excluded by tag, so nothing remains.
    EXPECT_FALSE(sphere.CastOnlyExcept(holder->transform(), kForward, Tags{"Wall"}, 1 << 0, 1 << kNearLayer, false));
    // CastOnlyExcept never sees triggers.
    near->GetComponent<Collider>()->set_isTrigger(true);
    // No layer is excepted here, so only its trigger state keeps Near out of the way.
    EXPECT_TRUE(sphere.CastOnlyExcept(holder->transform(), kForward, kAll, 0, false));
    EXPECT_EQ(sphere.hit.collider->gameObject().name(), "Far");
    sphere.useCast = false;
    EXPECT_FALSE(sphere.CastOnly(holder->transform(), kForward, kAll, false));
    EXPECT_EQ(sphere.distance, 0);
}

TEST_F(Casts, OverlapListsTheKeptColliders) {
    // Crate2 spans z = 5.1 to 5.3, inside both Near and the sphere of 0.5 around z = 5, and it
    // shares Near's tag.
    Box("Crate2", {0, 0, 5.2f}, {0.2f, 0.2f, 0.2f})->set_tag("Crate");
    krHOXOverlapSphere overlap({0, 0, 5}, 0.5f, 8);
    EXPECT_TRUE(overlap.Overlap(kAll, kIgnore, nullptr, false));
    EXPECT_EQ(overlap.resultList.size(), 2u);
    EXPECT_EQ(overlap.distance, 0);
    DropNamed dropNear("Near");
    EXPECT_TRUE(overlap.Overlap(kAll, kIgnore, &dropNear, false));
    ASSERT_EQ(overlap.resultList.size(), 1u);
    EXPECT_EQ(overlap.resultList[0]->gameObject().name(), "Crate2");
    EXPECT_FALSE(overlap.Overlap(Tags{"Crate"}, kAll, kIgnore, nullptr, false));
    EXPECT_TRUE(overlap.resultList.empty());

    // A buffer of one holds one overlap.
    krHOXOverlapSphere small({0, 0, 5}, 0.5f, 1);
    EXPECT_TRUE(small.Overlap(kAll, kIgnore, nullptr, false));
    // Two colliders touch the sphere, but the test does not settle which of them fills the buffer.
    EXPECT_EQ(small.resultList.size(), 1u);
    // Local form: the origin moves with the transform.
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->transform().set_position({0, 0, 10});
    // Built without an origin, it is centred on the transform, here at z = 10 in the middle of
    // Far.
    krHOXOverlapSphere local(0.2f, 4);
    EXPECT_TRUE(local.Overlap(holder->transform(), kAll, kIgnore, nullptr, false));
    ASSERT_EQ(local.resultList.size(), 1u);
    EXPECT_EQ(local.resultList[0]->gameObject().name(), "Far");

    // The list still holds Far and the holder has not moved, so only this switch can empty it.
    local.useCast = false;
    EXPECT_FALSE(local.Overlap(holder->transform(), Tags{}, kAll, kIgnore, nullptr, false));
    EXPECT_TRUE(local.resultList.empty());
    // An empty buffer reports nothing and does not fail.
    krHOXOverlapSphere none({0, 0, 5}, 0.5f, -3);
    EXPECT_FALSE(none.Overlap(kAll, kIgnore, nullptr, false));
}

}  // namespace
}  // namespace game::testing
