#include "anim_fixture.h"
#include "engine/anim/humanoid_body.h"
#include "engine/core/transform.h"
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

}  // namespace
}  // namespace engine::testing
