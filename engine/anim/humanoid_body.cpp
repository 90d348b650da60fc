/*
 * Walks a fixed table of parts and hangs one mesh object under each listed bone the rig has. A
 * limb takes its length and direction from the rig's rest positions, while boxes and balls carry
 * their own offset. Parts are placed once in the bone's local space and follow it as children, so
 * the rig needs its bones before Build runs.
 */
#include "engine/anim/humanoid_body.h"

#include <memory>

#include "engine/anim/humanoid_rig.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shared_meshes.h"

namespace engine {
namespace {

using B = HumanBodyBones;

struct Part {
    B bone;
    B towards;  // the part spans from BONE to this bone's rest position; LastBone for none
    enum Shape { Limb, Box, Ball } shape;
    Vector3 size;    // box size; x is the radius for limbs and balls (for a 1.8 m body)
    Vector3 offset;  // from the bone, for boxes and balls
};

// In a limb row TOWARDS has to be a direct child of BONE, because Build reads that child's rest
// position as the vector from this bone. The shoulder bones have no row.
constexpr Part kParts[] = {
    {B::Hips, B::LastBone, Part::Box, {0.3f, 0.14f, 0.18f}, {0, 0.02f, 0}},
    {B::Spine, B::Chest, Part::Limb, {0.09f, 0, 0}, {}},
    {B::Chest, B::LastBone, Part::Box, {0.36f, 0.26f, 0.2f}, {0, 0.1f, 0}},
    {B::Neck, B::Head, Part::Limb, {0.045f, 0, 0}, {}},
    {B::Head, B::LastBone, Part::Ball, {0.11f, 0, 0}, {0, 0.1f, 0.01f}},
    {B::LeftUpperArm, B::LeftLowerArm, Part::Limb, {0.05f, 0, 0}, {}},
    {B::RightUpperArm, B::RightLowerArm, Part::Limb, {0.05f, 0, 0}, {}},
    {B::LeftLowerArm, B::LeftHand, Part::Limb, {0.042f, 0, 0}, {}},
    {B::RightLowerArm, B::RightHand, Part::Limb, {0.042f, 0, 0}, {}},
    {B::LeftHand, B::LastBone, Part::Ball, {0.045f, 0, 0}, {0, -0.05f, 0}},
    {B::RightHand, B::LastBone, Part::Ball, {0.045f, 0, 0}, {0, -0.05f, 0}},
    {B::LeftUpperLeg, B::LeftLowerLeg, Part::Limb, {0.075f, 0, 0}, {}},
    {B::RightUpperLeg, B::RightLowerLeg, Part::Limb, {0.075f, 0, 0}, {}},
    {B::LeftLowerLeg, B::LeftFoot, Part::Limb, {0.06f, 0, 0}, {}},
    {B::RightLowerLeg, B::RightFoot, Part::Limb, {0.06f, 0, 0}, {}},
    {B::LeftFoot, B::LastBone, Part::Box, {0.1f, 0.07f, 0.24f}, {0, -0.02f, 0.06f}},
    {B::RightFoot, B::LastBone, Part::Box, {0.1f, 0.07f, 0.24f}, {0, -0.02f, 0.06f}},
};

}  // namespace

int HumanoidBody::Build(const HumanoidRig& rig, const Color& bodyColor) {
    // Table values follow the rig's height: at 0.9 m the factor is 0.5, so the 0.3 wide hips box
    // becomes 0.15.
    const float scale = rig.height() / 1.8f;
    auto material = std::make_shared<Material>("Lit");
    material->set_color(bodyColor);
    int made = 0;
    for (const Part& part : kParts) {
        Transform* bone = rig.bone(part.bone);
        if (!bone) continue;
        // The suffix keeps a part's name different from its bone's, so HumanoidRig::Bind, which
        // compares whole names, does not take a part for a bone.
        GameObject* go = GameObject::Create(std::string(HumanBoneName(part.bone)) + "Mesh", bone);
        Transform& t = go->transform();
        std::shared_ptr<Mesh> mesh;
        if (part.shape == Part::Limb) {
            // Along the segment to the next joint, which in the rest pose is where the child sits.
            const Vector3 span = rig.restPosition(part.towards);
            const float length = span.magnitude();
            // Centred halfway along the segment: on a built 1.8 m rig the upper arm spans (0,
            // -0.28, 0), so its mesh sits at (0, -0.14, 0). The span is already in the rig's own
            // lengths and is not scaled again.
            t.localPosition = span * 0.5f;
            t.localRotation = Quaternion::FromToRotation(Vector3::up(), span);
            mesh = SharedMeshes::Capsule(part.size.x * scale, length + part.size.x * scale, 8);
        } else if (part.shape == Part::Box) {
            t.localPosition = part.offset * scale;
            mesh = SharedMeshes::Box(part.size * scale);
        } else {
            t.localPosition = part.offset * scale;
            mesh = SharedMeshes::Sphere(part.size.x * scale, 10);
        }
        go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
        go->AddComponent<MeshRenderer>()->set_sharedMaterial(material);
        ++made;
    }
    return made;
}

}  // namespace engine
