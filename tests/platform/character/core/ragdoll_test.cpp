#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/joint.h"
#include "platform/character/ragdoll.h"
#include "platform/character/ragdoll_layout.h"
#include "platform/character/third_person_camera.h"
#include "tests/platform/character/core/character_fixture.h"

namespace platform::character::testing {
namespace {

using engine::HumanBodyBones;
using engine::Quaternion;
using engine::Vector3;

class RagdollTest : public CharacterScene {
protected:
    // A blow worth killing for, from a man standing at FROM.
    Damage LethalBlowFrom(const Vector3& from, const Vector3& at) {
        engine::GameObject* shooter = engine::GameObject::Create("Shooter");
        shooter->transform().set_position(from);
        Damage d(1000);
        d.sender = &shooter->transform();
        d.hitPosition = at + Vector3::up() * 1.3f;
        d.damageType = "Bullet";
        return d;
    }

    // How far below the street a limb may dip for a moment where a falling body lands on it, and
    // how far a hinge may be forced past its limit meanwhile (degrees).
    static constexpr float kLandingDip = 0.15f;
    static constexpr float kLandingOverbend = 20.0f;

    // The lowest point of a part's shape in the world (the collider's bounds are looser).
    static float LowestPoint(const engine::Collider& col) {
        const engine::ColliderShape s = col.shape();
        const engine::Transform& t = col.transform();
        const Vector3 c = t.TransformPoint(col.center());
        switch (s.kind) {
            case engine::ColliderShape::Kind::Sphere: return c.y - s.radius;
            case engine::ColliderShape::Kind::Capsule: {
                const Vector3 half = t.TransformDirection(Vector3::up()) * (s.height * 0.5f - s.radius);
                return std::min((c + half).y, (c - half).y) - s.radius;
            }
            default: {
                float low = c.y;
                for (int k = 0; k < 8; ++k) {
                    const Vector3 corner{(k & 1 ? 0.5f : -0.5f) * s.size.x, (k & 2 ? 0.5f : -0.5f) * s.size.y,
                                         (k & 4 ? 0.5f : -0.5f) * s.size.z};
                    low = std::min(low, t.TransformPoint(col.center() + corner).y);
                }
                return low;
            }
        }
    }

    // The part's turn about the parent part's x axis, degrees, as Quaternion::AngleAxis turns.
    static float HingeTurn(const engine::Rigidbody& part, const engine::Rigidbody& parent) {
        const Quaternion rel = Quaternion::Inverse(parent.transform().rotation()) * part.transform().rotation();
        float angle = 0;
        Vector3 axis;
        rel.ToAngleAxis(angle, axis);
        if (angle > 180) angle -= 360;
        return axis.x < 0 ? -angle : angle;
    }
};

// Killed, the body falls limp: its parts stay joined at every step, knees and elbows never bend
// the wrong way, nothing goes through the street, and within a few seconds it lies still and
// sleeps, and then stays exactly where it lies.
TEST_F(RagdollTest, KilledCharacterFallsJoinedComesToRestAndSleeps) {
    Character* c = MakeCharacter<Ragdoll>({0, 0, 0});
    Steps(20);
    c->SetMoveInput({0, 0, 1});
    Steps(30);
    c->ApplyDamage(LethalBlowFrom({0, 1.5f, 6}, c->transform().position()));
    auto* ragdoll = c->gameObject().GetComponent<Ragdoll>();
    ASSERT_TRUE(ragdoll->isActive);
    ASSERT_NE(ragdoll->PartsRoot(), nullptr);
    const auto& layout = RagdollLayout();
    engine::Animator* animator = c->animator.Get();

    int asleepAt = -1;
    for (int step = 0; step < 300 && asleepAt < 0; ++step) {
        Steps(1);
        for (int i = 1; i < kRagdollPartCount; ++i) {
            const RagdollPartPlan& plan = layout[i];
            engine::Rigidbody* part = ragdoll->PartBody(plan.bone);
            engine::Rigidbody* parent = ragdoll->PartBody(layout[plan.parent].bone);
            ASSERT_TRUE(part && parent);
            // Where the part holds its bone against where the chain from the hips puts it.
            const Vector3 held = part->transform().TransformPoint(part->GetComponent<engine::Joint>()->anchor);
            const Vector3 bone = animator->GetBoneTransform(plan.bone)->position();
            EXPECT_LT(Vector3::Distance(held, bone), 0.05f) << engine::HumanBoneName(plan.bone) << " step " << step;
            if (plan.joint == engine::JointKind::Hinge) {
                const float turn = HingeTurn(*part, *parent);
                EXPECT_GE(turn, plan.limitA - kLandingOverbend) << engine::HumanBoneName(plan.bone) << " step " << step;
                EXPECT_LE(turn, plan.limitB + kLandingOverbend) << engine::HumanBoneName(plan.bone) << " step " << step;
            }
        }
        for (engine::Collider* col : ragdoll->PartsRoot()->GetComponentsInChildren<engine::Collider>())
            EXPECT_GT(LowestPoint(*col), -kLandingDip) << col->gameObject().name() << " step " << step;
        for (int b = 0; b < engine::kHumanBoneCount; ++b)
            EXPECT_GT(animator->GetBoneTransform(static_cast<HumanBodyBones>(b))->position().y, -0.02f);
        if (ragdoll->IsAsleep()) asleepAt = step;
    }
    ASSERT_GE(asleepAt, 0) << "the body never went to sleep in 6 s";
    for (engine::Collider* col : ragdoll->PartsRoot()->GetComponentsInChildren<engine::Collider>())
        EXPECT_GT(LowestPoint(*col), -0.02f) << col->gameObject().name() << " rests on the street, not in it";
    for (int i = 1; i < kRagdollPartCount; ++i) {
        const RagdollPartPlan& plan = layout[i];
        if (plan.joint != engine::JointKind::Hinge) continue;
        const float turn = HingeTurn(*ragdoll->PartBody(plan.bone), *ragdoll->PartBody(layout[plan.parent].bone));
        EXPECT_GE(turn, plan.limitA - 5.0f) << engine::HumanBoneName(plan.bone) << " at rest";
        EXPECT_LE(turn, plan.limitB + 5.0f) << engine::HumanBoneName(plan.bone) << " at rest";
    }
    EXPECT_LT(animator->GetBoneTransform(HumanBodyBones::Hips)->position().y, 0.35f) << "it lies down";
    EXPECT_LT(animator->GetBoneTransform(HumanBodyBones::Head)->position().y, 0.35f) << "it lies down";

    std::vector<Vector3> resting;
    for (int b = 0; b < engine::kHumanBoneCount; ++b)
        resting.push_back(animator->GetBoneTransform(static_cast<HumanBodyBones>(b))->position());
    Seconds(2);
    EXPECT_TRUE(ragdoll->IsAsleep());
    for (int b = 0; b < engine::kHumanBoneCount; ++b)
        EXPECT_LT(Vector3::Distance(resting[b], animator->GetBoneTransform(static_cast<HumanBodyBones>(b))->position()),
                  1e-4f);
}

// The killing blow pushes the body away from whoever struck it.
TEST_F(RagdollTest, FallsAwayFromTheBlow) {
    struct Case {
        Vector3 from;  // where the shooter stands, from the victim
    };
    const Case cases[] = {{{0, 1.5f, 8}}, {{0, 1.5f, -8}}, {{8, 1.5f, 0}}, {{-8, 1.5f, 0}}};
    std::vector<Character*> victims;
    for (int k = 0; k < 4; ++k) victims.push_back(MakeCharacter<Ragdoll>({6.0f * static_cast<float>(k) - 9, 0, 0}));
    Steps(20);
    for (int k = 0; k < 4; ++k) {
        const Vector3 at = victims[k]->transform().position();
        victims[k]->ApplyDamage(LethalBlowFrom(at + cases[k].from, at));
    }
    Seconds(3);
    for (int k = 0; k < 4; ++k) {
        const Vector3 feet = victims[k]->transform().position();
        const Vector3 head = victims[k]->animator->GetBoneTransform(HumanBodyBones::Head)->position();
        Vector3 away = -cases[k].from;
        away.y = 0;
        EXPECT_GT(Vector3::Dot(head - feet, away.normalized()), 0.5f) << "case " << k;
    }
}

// The camera keeps the fallen body in view: it follows the hips where the body landed, not the
// spot the character stood on when it died.
TEST_F(RagdollTest, TheCameraFollowsTheBodyWhereItLies) {
    Character* c = MakeCharacter<Ragdoll>({0, 0, 0});
    engine::GameObject* lens = engine::GameObject::Create("Camera");
    auto* cam = lens->AddComponent<ThirdPersonCamera<engine::Behaviour>>();
    cam->SetMainTarget(&c->transform());
    Steps(20);
    c->SetMoveInput({0, 0, 1});
    Steps(40);
    c->ApplyDamage(LethalBlowFrom(c->transform().position() + Vector3{0, 1.5f, -6}, c->transform().position()));
    Seconds(3);
    const Vector3 hips = c->animator->GetBoneTransform(HumanBodyBones::Hips)->position();
    const Vector3 stood = c->transform().position();
    ASSERT_GT(Vector3::Distance({hips.x, 0, hips.z}, {stood.x, 0, stood.z}), 0.5f) << "the body fell forward";
    EXPECT_LT(Vector3::Distance({cam->followPoint.x, 0, cam->followPoint.z}, {hips.x, 0, hips.z}), 0.15f);
    EXPECT_NEAR(cam->followPoint.y, 0.0f, 0.15f);
}

// A character hidden (its body switched off) takes its parts out of the world; destroying it
// destroys them.
TEST_F(RagdollTest, PartsGoWithTheCharacter) {
    Character* c = MakeCharacter<Ragdoll>({0, 0, 0});
    Steps(5);
    c->ApplyDamage(Damage(1000));
    auto* ragdoll = c->gameObject().GetComponent<Ragdoll>();
    engine::Ref<engine::GameObject> parts = ragdoll->PartsRoot();
    ASSERT_TRUE(parts);
    Steps(5);
    c->animator->GetBoneTransform(HumanBodyBones::Hips)->gameObject().SetActive(false);
    Steps(1);
    EXPECT_FALSE(parts->activeSelf());
    c->animator->GetBoneTransform(HumanBodyBones::Hips)->gameObject().SetActive(true);
    Steps(1);
    EXPECT_TRUE(parts->activeSelf());
    engine::Destroy(&c->gameObject());
    Steps(2);
    EXPECT_FALSE(parts);
}

// A body with nothing under it (it died over a hole in the world) is put away once it has fallen
// far, with one warning, instead of falling for ever.
TEST_F(RagdollTest, ABodyFallingOutOfTheWorldIsPutAway) {
    Character* c = MakeCharacter<Ragdoll>({30, 0, 0});  // past the ground's edge: it falls at once
    Steps(1);
    c->ApplyDamage(Damage(1000));
    auto* ragdoll = c->gameObject().GetComponent<Ragdoll>();
    ASSERT_TRUE(ragdoll->PartsRoot());
    Seconds(5);  // about 120 m of fall
    EXPECT_FALSE(ragdoll->PartsRoot()->activeSelf());
    int warnings = 0;
    for (const engine::LogLine& line : engine::Logger::Captured())
        warnings += line.text.find("fell out of the world") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace platform::character::testing
