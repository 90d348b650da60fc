// Head tracking: the head turns towards what the AI looks at when it is within the tracker's angle
// limit (and no further than the neck goes), stays at rest for what is outside it, and eases back
// to rest, not snapping there, when the target goes. Bad settings leave the weight in [0, 1].
#include <cmath>
#include <ostream>
#include <string>

#include "ai_fixture.h"
#include "platform/character/ai_headtrack.h"

namespace platform::character::testing {
namespace {

using engine::Vector3;

class HeadtrackTest : public AIScene {
protected:
    HeadtrackTest() {
        Bake();
        // It stands still facing +z and looks for nobody, so only the tracker turns the head.
        ai = MakeAI<Walker>({0, 0, 0}, false, [](Walker& w) {
            w.wander = false;
            w.chaseTargets = false;
            w.detectionTags = {"Player"};
            w.lockMovement = w.lockRotation = true;
        });
        head = ai->gameObject().AddComponent<AIHeadtrack>();
        headBone = ai->animator->GetBoneTransform(engine::HumanBodyBones::Head);
    }
    // Something tagged "Player" DEGREES round from the body's forward (positive to its right), 5 m off.
    static engine::Transform* LookPoint(float degrees) {
        const float r = degrees * 3.14159265f / 180.0f;
        return &Target({5 * std::sin(r), 0, 5 * std::cos(r)})->transform();
    }
    // How far the head is turned from the body's forward round the vertical, in degrees.
    float HeadYaw() const {
        const Vector3 f = headBone->forward();
        const Vector3 b = ai->transform().forward();
        return Vector3::SignedAngle({b.x, 0, b.z}, {f.x, 0, f.z}, Vector3::up());
    }

    Walker* ai = nullptr;
    AIHeadtrack* head = nullptr;
    engine::Transform* headBone = nullptr;
};

struct AngleCase {
    const char* name;
    friend void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }
    float degrees;   // where the target stands
    float maxAngle;  // the tracker's limit
    float yaw;       // where the head ends up
    float slack;
};

class HeadAngleTest : public HeadtrackTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(HeadAngleTest, TurnsTowardsATargetWithinItsLimitAndNoFurther) {
    const AngleCase& c = GetParam();
    Steps(5);
    ASSERT_NEAR(HeadYaw(), 0, 1.0f) << "the rest pose looks ahead";
    head->maxAngle = c.maxAngle;
    head->target = LookPoint(c.degrees);
    Steps(50);
    EXPECT_NEAR(HeadYaw(), c.yaw, c.slack);
    EXPECT_FLOAT_EQ(head->currentWeight, c.yaw == 0 ? 0.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadAngleTest,
                         ::testing::Values(AngleCase{"Right", 45, 80, 45, 1.5f}, AngleCase{"Left", -60, 80, -60, 1.5f},
                                           AngleCase{"JustInsideTheLimit", 75, 80, 75, 1.5f},
                                           AngleCase{"JustPastTheLimit", 85, 80, 0, 1.0f},
                                           AngleCase{"Behind", 180, 80, 0, 1.0f},
                                           AngleCase{"PastANarrowLimit", 45, 30, 0, 1.0f},
                                           // A limit wider than the neck: the head stops at about 90 degrees.
                                           AngleCase{"PastWhatTheNeckTurns", 135, 150, 90, 6.0f}),
                         [](const ::testing::TestParamInfo<AngleCase>& i) { return std::string(i.param.name); });

// However the target goes, the head eases back to rest from where it looked.
struct TargetGoneCase {
    const char* name;
    friend void PrintTo(const TargetGoneCase& c, std::ostream* os) { *os << c.name; }
    bool viaController;  // the controller's current target, not the tracker's own
    void (*lose)(engine::Transform& target, AIHeadtrack& head, IAIController& ai);
};

class HeadRestTest : public HeadtrackTest, public ::testing::WithParamInterface<TargetGoneCase> {};

TEST_P(HeadRestTest, EasesInAndBackToRestWhenTheTargetGoes) {
    const TargetGoneCase& c = GetParam();
    engine::Transform* target = LookPoint(60);
    if (c.viaController) ai->SetCurrentTarget(target);
    else head->target = target;
    Steps(1);
    EXPECT_LT(HeadYaw(), 30) << "snapped round at once";
    Steps(50);
    ASSERT_NEAR(HeadYaw(), 60, 1.5f);

    c.lose(*target, *head, *ai);
    Steps(2);  // a destroyed object goes at the end of the frame
    EXPECT_GT(HeadYaw(), 30) << "snapped back at once";
    Steps(25);
    EXPECT_NEAR(HeadYaw(), 0, 1.0f);
    EXPECT_EQ(head->currentWeight, 0.0f);
    EXPECT_EQ(head->LookTarget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadRestTest,
    ::testing::Values(
        TargetGoneCase{"Destroyed", false,
                       [](engine::Transform& t, AIHeadtrack&, IAIController&) { engine::Destroy(&t.gameObject()); }},
        TargetGoneCase{"Cleared", false, [](engine::Transform&, AIHeadtrack& h, IAIController&) { h.target.Reset(); }},
        TargetGoneCase{"ControllerForgetsIt", true,
                       [](engine::Transform&, AIHeadtrack&, IAIController& c) { c.SetCurrentTarget(nullptr); }},
        TargetGoneCase{"ControllerTargetDestroyed", true,
                       [](engine::Transform& t, AIHeadtrack&, IAIController&) { engine::Destroy(&t.gameObject()); }}),
    [](const ::testing::TestParamInfo<TargetGoneCase>& i) { return std::string(i.param.name); });

// A weight or rate that is not a sensible number does not stop the head for good.
struct BadSetting {
    const char* name;
    friend void PrintTo(const BadSetting& c, std::ostream* os) { *os << c.name; }
    void (*spoil)(AIHeadtrack& head);
};

class HeadBadSettingTest : public HeadtrackTest, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(HeadBadSettingTest, TheHeadStillTracksAndTheWeightStaysWithinRange) {
    GetParam().spoil(*head);
    head->target = LookPoint(45);
    Steps(50);
    EXPECT_GE(head->currentWeight, 0.0f);
    EXPECT_LE(head->currentWeight, 1.0f);
    EXPECT_NEAR(HeadYaw(), 45, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadBadSettingTest,
    ::testing::Values(BadSetting{"BlendSpeedNotANumber", [](AIHeadtrack& h) { h.blendSpeed = std::nanf(""); }},
                      BadSetting{"BlendSpeedNegative", [](AIHeadtrack& h) { h.blendSpeed = -3; }},
                      BadSetting{"WeightNotANumber", [](AIHeadtrack& h) { h.currentWeight = std::nanf(""); }},
                      BadSetting{"WeightAboveOne", [](AIHeadtrack& h) { h.currentWeight = 7; }}),
    [](const ::testing::TestParamInfo<BadSetting>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace platform::character::testing
