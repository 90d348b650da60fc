#include "anim_fixture.h"
#include "engine/anim/humanoid_body.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace engine::testing {
namespace {

TEST_F(AnimTest, TheGreyboxBodyFollowsTheAnimatedBones) {
    GameObject* hero = GameObject::Create("Hero");
    HumanoidRig rig = HumanoidRig::Build(hero->transform(), 1.8f);
    EXPECT_EQ(HumanoidBody::Build(rig, Color::red()), 17);
    Animator* a = hero->AddComponent<Animator>();
    ASSERT_TRUE(a->isHuman());
    a->set_runtimeAnimatorController(Locomotion());
    Transform* foot = rig.bone(HumanBodyBones::LeftFoot);
    Transform* footMesh = foot->Find("LeftFootMesh");
    ASSERT_NE(footMesh, nullptr);
    ASSERT_NE(footMesh->GetComponent<MeshRenderer>(), nullptr);
    runtime->Tick();
    EXPECT_NEAR(foot->position().y, 0.05f, 0.02f);  // standing on the ground
    const Vector3 standing = footMesh->position();
    a->Play("Run", 0, 0.0f);
    runtime->RunFrames(9);  // a quarter of the half-second stride
    EXPECT_GT(Vector3::Distance(footMesh->position(), standing), 0.15f);
}

TEST_F(AnimTest, ARigBuiltWithABadHeightFallsBackAndBindingFindsExistingBones) {
    GameObject* go = GameObject::Create("Odd");
    HumanoidRig rig = HumanoidRig::Build(go->transform(), -3);
    EXPECT_FLOAT_EQ(rig.height(), 1.8f);
    EXPECT_EQ(CountLogged("HumanoidRig: height"), 1);
    HumanoidRig bound = HumanoidRig::Bind(go->transform());
    EXPECT_EQ(bound.bone(HumanBodyBones::Head), rig.bone(HumanBodyBones::Head));
    EXPECT_NEAR(bound.height(), 1.8f, 1e-3f);
    EXPECT_EQ(bound.bone(HumanBodyBones::LastBone), nullptr);
}

// Off screen a culling animator keeps its states and root motion but lays the pose only every
// few steps; back on screen it poses every step again. The default animates regardless.
TEST_F(AnimTest, ACullingAnimatorPosesRarelyWhileNoPartIsSeen) {
    GameObject* eye = GameObject::Create("Eye");
    eye->set_tag("MainCamera");
    eye->AddComponent<Camera>();
    eye->transform().set_position({0, 1, -6});  // looking along +z at the hero
    GameObject* hero = GameObject::Create("Hero");
    HumanoidRig rig = HumanoidRig::Build(hero->transform(), 1.8f);
    HumanoidBody::Build(rig, Color::red());
    Animator* a = hero->AddComponent<Animator>();
    a->set_runtimeAnimatorController(Locomotion());
    a->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    a->applyRootMotion = true;
    a->Play("Run", 0, 0.0f);
    Transform* foot = rig.bone(HumanBodyBones::LeftFoot);
    runtime->RunFrames(3);

    auto posedSteps = [&](int frames) {
        int posed = 0;
        for (int i = 0; i < frames; ++i) {
            // Where the foot is on the body, whatever root motion did to the body.
            const Vector3 before = hero->transform().InverseTransformPoint(foot->position());
            runtime->Tick();
            if (Vector3::Distance(hero->transform().InverseTransformPoint(foot->position()), before) > 1e-4f) ++posed;
        }
        return posed;
    };
    EXPECT_EQ(posedSteps(16), 16);
    eye->transform().set_rotation(Quaternion::Euler({0, 180, 0}));  // looking away
    runtime->Tick();                                                // the pass that finds it unseen
    const float z = hero->transform().position().z;
    EXPECT_EQ(posedSteps(2 * Animator::kCulledPoseInterval), 2);
    EXPECT_GT(hero->transform().position().z - z, 0.4f);  // still running on root motion
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    eye->transform().set_rotation(Quaternion::identity());
    runtime->Tick();
    EXPECT_EQ(posedSteps(8), 8);

    a->cullingMode = AnimatorCullingMode::AlwaysAnimate;
    eye->transform().set_rotation(Quaternion::Euler({0, 180, 0}));
    runtime->Tick();
    EXPECT_EQ(posedSteps(8), 8);
}

}  // namespace
}  // namespace engine::testing
