/*
 * Drives an Animator frame by frame and checks what reaches the transforms: root motion on the
 * object, IK goals and look-at on the bones, target matching, and procedural poses blended across
 * transitions and layers. The tests use the fixture's runtime and locomotion controller, adding
 * states or IK passes before the controller is bound. Requests such as Play or a new goal show up
 * after a later Tick, so each measurement follows one. Small Behaviour classes stand in for game
 * code that answers the animator's callbacks.
 */
#include <cmath>
#include <vector>

#include "anim_fixture.h"
#include "engine/anim/two_bone_ik.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace engine::testing {
namespace {

using B = HumanBodyBones;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(AnimTest, RootMotionReportsDeltasAndMovesTheObjectWhenAsked) {
    auto c = Locomotion();
    // Walk moves 1.5 m/s along the object's own forward axis, so facing +x one frame gives 1.5 /
    // 60 = 0.025 m on x. The added 90 degrees a second gives 1.5 degrees a frame.
    c->layers[0].stateMachine->FindState("Locomotion.Walk")->rootRotation = 90;
    Animator* a = MakeAnimator(c);
    a->transform().set_rotation(Quaternion::Euler(0, 90, 0));  // facing +x
    a->SetFloat("Speed", 1);
    a->Play("Walk", 0, 0.0f);
    runtime->Tick();  // no time yet
    runtime->Tick();
    ExpectNear(a->deltaPosition(), {1.5f * kFrame, 0, 0}, 1e-5f);
    ExpectNear(a->velocity(), {1.5f, 0, 0}, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a->deltaRotation(), Quaternion::identity()), 90 * kFrame, 1e-3f);
    ExpectNear(a->angularVelocity(), {0, 90 * Mathf::Deg2Rad, 0}, 1e-2f);
    ExpectNear(a->transform().position(), Vector3::zero(), 1e-6f);  // applyRootMotion is off

    a->applyRootMotion = true;
    a->transform().set_rotation(Quaternion::identity());
    c->layers[0].stateMachine->FindState("Locomotion.Walk")->rootRotation = 0;
    a->set_runtimeAnimatorController(c);  // sees the edit
    a->SetFloat("Speed", 1);
    a->Play("Walk", 0, 0.0f);
    // The clock is already running here, so 60 frames are one full second and the object covers
    // 1.5 m. The earlier ticks had to leave it at the origin for this to hold.
    runtime->RunFrames(60);
    ExpectNear(a->transform().position(), {0, 0, 1.5f}, 1e-3f);
}

// Applies the reported delta twice over. Had the animator gone on moving the object as well, the
// total would be three times the motion, so the distance alone shows who did the moving.
class DoubleMover : public Behaviour {
public:
    int calls = 0;
    void OnAnimatorMove() override {
        ++calls;
        transform().set_position(transform().position() + GetComponent<Animator>()->deltaPosition() * 2);
    }
};

// A behaviour that does not override OnAnimatorMove. Its presence on the object must not count as
// taking root motion over.
class Bystander : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class Holder : public Behaviour {
public:
    int calls = 0;
    void OnAnimatorMove() override { ++calls; }  // takes root motion and keeps the object still
};

TEST_F(AnimTest, ABehaviourImplementingOnAnimatorMoveTakesRootMotionOver) {
    Animator* a = MakeAnimator(Locomotion());
    a->applyRootMotion = true;
    a->gameObject().AddComponent<Bystander>();
    a->SetFloat("Speed", 1);
    a->Play("Walk", 0, 0.0f);
    runtime->RunFrames(31);                                       // 30 frames of motion
    ExpectNear(a->transform().position(), {0, 0, 0.75f}, 1e-3f);  // moved by the animator itself

    auto* mover = a->gameObject().AddComponent<DoubleMover>();
    // 30 frames at 0.025 m make 0.75 m, and the mover doubles that to 1.5 m on top of the 0.75 m
    // already covered.
    runtime->RunFrames(30);
    EXPECT_EQ(mover->calls, 30);
    ExpectNear(a->transform().position(), {0, 0, 0.75f + 1.5f}, 1e-3f);  // twice the motion, not three times
    Destroy(mover);
    runtime->Tick();

    auto* holder = a->gameObject().AddComponent<Holder>();
    // Read after the tick that follows Destroy, so whatever that frame did without a handler is
    // not held against Holder.
    Vector3 before = a->transform().position();
    runtime->RunFrames(30);
    EXPECT_EQ(holder->calls, 30);
    ExpectNear(a->transform().position(), before, 1e-4f);  // it took the motion and did not use it
}

// Records each layer it is called for but sets goals only during layer 0, so a later layer's pass
// does not set them again. The test changes its public fields between ticks, and the next callback
// picks them up.
class IKProbe : public Behaviour {
public:
    std::vector<int> layers;
    float weight = 1;
    Vector3 hand;
    bool look = false;
    Vector3 lookAt;
    void OnAnimatorIK(int layer) override {
        layers.push_back(layer);
        if (layer != 0) return;
        Animator* a = GetComponent<Animator>();
        a->SetIKPosition(AvatarIKGoal::RightHand, hand);
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, weight);
        if (look) {
            a->SetLookAtPosition(lookAt);
            a->SetLookAtWeight(1, 0, 1, 0, 0);
        }
    }
};

TEST_F(AnimTest, OnAnimatorIKRunsPerLayerWithAnIKPassAndTheLimbReachesTheGoal) {
    auto c = Locomotion();
    c->layers[0].iKPass = true;
    // The new layer lands at index 2, after Base Layer and Upper. Upper has no IK pass, so the
    // callback is expected for 0 and 2 and must skip 1.
    c->AddLayer("Props").iKPass = true;
    c->layers[2].stateMachine->AddState("Hold");
    Animator* a = MakeAnimator(c, true);
    ASSERT_TRUE(a->isHuman());
    auto* probe = a->gameObject().AddComponent<IKProbe>();
    Transform* hand = a->GetBoneTransform(B::RightHand);
    Transform* elbow = a->GetBoneTransform(B::RightLowerArm);
    Transform* shoulder = a->GetBoneTransform(B::RightUpperArm);
    ASSERT_TRUE(hand && elbow && shoulder);
    // The first tick runs with no IK weight, so the bone lengths and the hand position taken below
    // come from the plain pose.
    probe->weight = 0;
    runtime->Tick();
    const float upperLen = Vector3::Distance(shoulder->position(), elbow->position());
    const float lowerLen = Vector3::Distance(elbow->position(), hand->position());
    const Vector3 restHand = hand->position();

    // In front of the chest, well within reach.
    probe->hand = shoulder->position() + Vector3{-0.1f, 0.05f, 0.35f};
    probe->weight = 1;
    probe->layers.clear();
    runtime->Tick();
    EXPECT_EQ(probe->layers, (std::vector<int>{0, 2}));
    ExpectNear(hand->position(), probe->hand, 2e-3f);
    // The solver has to reach the goal by turning the joints. Comparing both bone lengths with the
    // earlier ones catches a solution that stretches the arm.
    EXPECT_NEAR(Vector3::Distance(shoulder->position(), elbow->position()), upperLen, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(elbow->position(), hand->position()), lowerLen, 1e-4f);
    ExpectNear(a->GetIKPosition(AvatarIKGoal::RightHand), probe->hand, 1e-6f);

    // Out of reach: the arm points straight at it.
    probe->hand = shoulder->position() + Vector3{0, 0, 2};
    runtime->Tick();
    // The goal is 2 m ahead, too far to reach, so the direction from shoulder to hand is compared
    // instead of the position. A dot product above 0.999 allows about 2.5 degrees.
    const Vector3 armDir = (hand->position() - shoulder->position()).normalized();
    EXPECT_GT(Vector3::Dot(armDir, Vector3::forward()), 0.999f);

    // Half weight lands between the pose and the goal; zero weight leaves the pose alone.
    probe->hand = shoulder->position() + Vector3{-0.1f, 0.05f, 0.35f};
    probe->weight = 0;
    runtime->Tick();
    ExpectNear(hand->position(), restHand, 0.03f);  // idle breathes a little
    probe->weight = 0.5f;
    runtime->Tick();
    // The hand must be at least 5 cm short of the goal and at least 5 cm nearer to it than at
    // rest. That proves a partial blend without fixing the exact curve.
    const float toGoal = Vector3::Distance(hand->position(), probe->hand);
    EXPECT_GT(toGoal, 0.05f);
    EXPECT_LT(toGoal, Vector3::Distance(restHand, probe->hand) - 0.05f);

    // Looking: the head turns to face a point off to the right.
    probe->weight = 0;
    probe->look = true;
    Transform* head = a->GetBoneTransform(B::Head);
    // Equal offsets on x and z put the point 45 degrees to the side, far more than the one degree
    // of error allowed below.
    probe->lookAt = head->position() + Vector3{3, 0, 3};
    runtime->Tick();
    EXPECT_LT(Vector3::Angle(head->forward(), probe->lookAt - head->position()), 1.0f);
}

TEST_F(AnimTest, IKGoalsSetOutsideTheIKPassWarnAndAreDropped) {
    auto c = Locomotion();
    c->layers[0].iKPass = true;
    Animator* a = MakeAnimator(c, true);
    runtime->Tick();
    const Vector3 before = a->GetBoneTransform(B::LeftHand)->position();
    // Both setters are called between frames, yet one warning is expected for the pair. The weight
    // read after the next tick must be 0, so neither value is kept for a later pass.
    a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
    a->SetIKPosition(AvatarIKGoal::LeftHand, {0, 3, 3});
    EXPECT_EQ(CountLogged("inside OnAnimatorIK"), 1);
    runtime->Tick();
    ExpectNear(a->GetBoneTransform(B::LeftHand)->position(), before, 0.03f);
    EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0);
}

TEST_F(AnimTest, TwoBoneIKBendsTheKneeForwardFromAStraightLeg) {
    GameObject* hip = GameObject::Create("Hip");
    GameObject* knee = GameObject::Create("Knee", &hip->transform());
    GameObject* foot = GameObject::Create("Foot", &knee->transform());
    // Two 0.5 m bones hang straight down from a hip at the origin. With the foot pulled up to 0.8
    // m, half the distance is 0.4 m, so the knee sits sqrt(0.25 - 0.16) = 0.3 m off the line. A
    // straight leg has no bend direction of its own, so the forward hint has to supply it.
    knee->transform().localPosition = {0, -0.5f, 0};
    foot->transform().localPosition = {0, -0.5f, 0};
    SolveTwoBoneIK(hip->transform(), knee->transform(), foot->transform(), {0, -0.8f, 0}, Vector3::forward(), 1);
    ExpectNear(foot->transform().position(), {0, -0.8f, 0}, 1e-4f);
    EXPECT_GT(knee->transform().position().z, 0.2f);  // bent towards the hint
    EXPECT_NEAR(knee->transform().position().magnitude(), 0.5f, 1e-4f);
}

TEST_F(AnimTest, MatchTargetPutsTheBodyPartOnTheTargetAtTheEndTime) {
    auto c = Locomotion();
    AnimatorState& climb = c->layers[0].stateMachine->AddState("Climb");
    climb.loop = false;
    Animator* a = MakeAnimator(c, true);
    a->Play("Climb", 0, 0.0f);
    runtime->Tick();
    runtime->Tick();
    const Vector3 ledge{0.4f, 2.3f, 1.2f};
    const Quaternion facing = Quaternion::Euler(0, 30, 0);
    // The two ticks before this leave Climb at 1/60 of its one second. Six more frames bring it to
    // 7/60, about 0.117, which is short of the 0.2 start, so the object may not have moved yet.
    // The mask gives rotation no weight, so only the hand's position is checked.
    a->MatchTarget(ledge, facing, AvatarTarget::RightHand, MatchTargetWeightMask({1, 1, 1}, 0), 0.2f, 0.6f);
    EXPECT_TRUE(a->isMatchingTarget());
    runtime->RunFrames(6);  // still before the start time
    ExpectNear(a->transform().position(), Vector3::zero(), 1e-6f);
    runtime->RunFrames(12);  // about half way from 0.2 to 0.6
    const float halfWay = Vector3::Distance(a->GetBoneTransform(B::RightHand)->position(), ledge);
    EXPECT_TRUE(a->isMatchingTarget());
    EXPECT_GT(halfWay, 0.05f);
    int frames = 0;
    while (a->isMatchingTarget() && frames < 60) runtime->Tick(), ++frames;
    EXPECT_GE(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f);
    // The match may end at most two frames past 0.6, and the frame cap on the loop keeps a match
    // that never ends from hanging the test.
    EXPECT_LT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f + 2 * kFrame);
    ExpectNear(a->GetBoneTransform(B::RightHand)->position(), ledge, 1e-3f);

    // The root alone, rotation included, and an interrupted match completed on the spot.
    a->Play("Climb", 0, 0.0f);
    runtime->Tick();
    a->MatchTarget({2, 0, 5}, facing, AvatarTarget::Root, MatchTargetWeightMask(), 0, 0.9f);
    runtime->RunFrames(3);
    // Only three frames of a match that runs to 0.9 have passed. Passing true makes the rest of
    // the move happen at once, with no tick in between.
    a->InterruptMatchTarget(true);
    EXPECT_FALSE(a->isMatchingTarget());
    ExpectNear(a->transform().position(), {2, 0, 5}, 1e-4f);
    EXPECT_LT(Quaternion::Angle(a->transform().rotation(), facing), 0.01f);
    // The end time lies before the start time, so no match may begin.
    a->MatchTarget({2, 0, 5}, facing, AvatarTarget::Root, MatchTargetWeightMask(), 0.5f, 0.2f);
    EXPECT_FALSE(a->isMatchingTarget());
}

TEST_F(AnimTest, ProceduralPosesMoveTheRigAndBlendAcrossTransitionsAndLayers) {
    auto c = Locomotion();
    // The state gets a name and nothing more, yet the leg is expected to bend about 70 degrees in
    // it.
    c->layers[0].stateMachine->AddState("Crouch");
    Animator* a = MakeAnimator(c, true);
    Transform* leftLeg = a->GetBoneTransform(B::LeftUpperLeg);
    Transform* rightArm = a->GetBoneTransform(B::RightUpperArm);
    ASSERT_TRUE(leftLeg && rightArm);
    a->SetFloat("Speed", 1);
    a->Play("Walk", 0, 0.0f);
    runtime->Tick();
    runtime->RunFrames(16);  // a quarter of the stride: the left leg is at its furthest forward
    const Quaternion walkLeg = leftLeg->localRotation;
    EXPECT_GT(Quaternion::Angle(walkLeg, Quaternion::identity()), 20.0f);
    // The angle above has no sign. Turning the down vector by the leg's rotation shows that the
    // leg swings forward, not back.
    EXPECT_GT((leftLeg->rotation() * Vector3::down()).z, 0.3f);

    // Half way through a blend from a held crouch to Idle the leg is half way back.
    a->SetFloat("Speed", 0);
    a->Play("Crouch", 0, 0.0f);
    runtime->Tick();
    const float crouched = Quaternion::Angle(leftLeg->localRotation, Quaternion::identity());
    EXPECT_NEAR(crouched, 70, 1);
    a->CrossFadeInFixedTime("Idle", 0.5f, 0);
    runtime->RunFrames(15);  // of the blend's 30
    EXPECT_NEAR(Quaternion::Angle(leftLeg->localRotation, Quaternion::identity()), crouched / 2, 2);
    // 15 and 20 frames make 35, past the blend's 30, so Idle is now the current state.
    runtime->RunFrames(20);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_LT(Quaternion::Angle(leftLeg->localRotation, Quaternion::identity()), 0.5f);

    // The upper layer poses the arms by its weight and leaves the legs alone.
    const Quaternion idleArm = rightArm->localRotation;
    a->Play("Aim", 1, 0.0f);
    // Full weight is measured first, because its angle from the idle arm is the yardstick for the
    // half weight below.
    a->SetLayerWeight(1, 1);
    runtime->Tick();
    const float full = Quaternion::Angle(rightArm->localRotation, idleArm);
    EXPECT_GT(full, 60.0f);
    EXPECT_GT((rightArm->rotation() * Vector3::down()).z, 0.9f);  // pointing ahead
    a->SetLayerWeight(1, 0.5f);
    runtime->Tick();
    EXPECT_NEAR(Quaternion::Angle(rightArm->localRotation, idleArm), full / 2, 3.0f);
    a->SetLayerWeight(1, 0);
    runtime->Tick();
    // At zero weight the arm must return to the base layer's pose. The leg is checked as well,
    // since Upper's bone mask lists arm bones only.
    EXPECT_LT(Quaternion::Angle(rightArm->localRotation, idleArm), 0.5f);
    EXPECT_LT(Quaternion::Angle(leftLeg->localRotation, Quaternion::identity()), 0.5f);
}

}  // namespace
}  // namespace engine::testing
