#include "scenes/player/bare_legs.h"

#include <memory>
#include <string>

#include "engine/anim/humanoid_rig.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shared_meshes.h"
#include "scenes/player/wardrobe_pair.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using engine::HumanBodyBones;

struct LegSegment {
    HumanBodyBones bone, towards;
    float radius;  // the body's own, at 1.8 m
};
constexpr LegSegment kLegSegments[] = {
    {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, 0.075f},
    {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, 0.075f},
    {HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot, 0.06f},
    {HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot, 0.06f},
};

// Four leg pieces a little wider than the body's, shown as SHOWN; the first is the one to show and
// hide, the others follow it through a WardrobePair chain. Null when the rig has no legs.
GameObject* LegPieces(const engine::HumanoidRig& rig, const std::string& name, float widen,
                      const std::shared_ptr<engine::Material>& material, bool shown) {
    const float scale = rig.height() / 1.8f;
    GameObject* first = nullptr;
    GameObject* previous = nullptr;
    int index = 0;
    for (const LegSegment& segment : kLegSegments) {
        engine::Transform* bone = rig.bone(segment.bone);
        if (!bone) continue;
        GameObject* piece = GameObject::Create(first ? name + "_" + std::to_string(index) : name, bone);
        ++index;
        const engine::Vector3 span = rig.restPosition(segment.towards);
        piece->transform().localPosition = span * 0.5f;
        piece->transform().localRotation = engine::Quaternion::FromToRotation(engine::Vector3::up(), span);
        const float radius = segment.radius * scale * widen;
        piece->AddComponent<engine::MeshFilter>()->mesh = engine::SharedMeshes::Capsule(radius,
                                                                                        span.magnitude() + radius, 8);
        piece->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
        if (previous) previous->AddComponent<WardrobePair>()->partner = piece;
        else first = piece;
        previous = piece;
        // Each piece set as well: a chain whose head starts hidden has never been switched off.
        piece->SetActive(shown);
    }
    return first;
}

std::shared_ptr<engine::Material> ItemMaterial(GameObject& item) {
    for (engine::Transform* child : item.transform().children())
        if (auto* renderer = child->gameObject().GetComponent<engine::MeshRenderer>())
            return renderer->sharedMaterial();
    return nullptr;
}

}  // namespace

GameObject* BuildBareLegs(const engine::HumanoidRig& rig, FemaleWardrobe& wardrobe, engine::Color skin) {
    auto& pants = wardrobe[WardrobeSlot::Pants];
    for (int i = 0; i < kFirstShortPants && i < static_cast<int>(pants.size()); ++i) {
        GameObject* item = pants[static_cast<std::size_t>(i)];
        std::shared_ptr<engine::Material> cloth = item ? ItemMaterial(*item) : nullptr;
        if (!cloth) continue;
        // The trouser legs go on and off with their pants.
        if (GameObject* legs = LegPieces(rig, item->name() + "_Legs", 1.2f, cloth, item->activeSelf()))
            item->AddComponent<WardrobePair>()->partner = legs;
    }
    auto skinMaterial = std::make_shared<engine::Material>("Lit");
    skinMaterial->set_color(skin);
    return LegPieces(rig, "LegsMesh", 1.08f, skinMaterial, false);
}

}  // namespace game::scenes
