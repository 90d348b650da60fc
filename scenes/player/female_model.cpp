#include "scenes/player/female_model.h"

#include "scenes/player/wardrobe_pair.h"

#include <memory>
#include <string>

#include "engine/anim/humanoid_rig.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace game::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::HumanBodyBones;
using engine::Mesh;
using engine::Vector3;

// The palette an item index picks from: the same index looks alike across slots, so a "set"
// reads as one outfit.
const Color kPalette[kItemsPerSlot] = {
    {0.85f, 0.15f, 0.55f, 1}, {0.10f, 0.75f, 0.85f, 1}, {0.95f, 0.80f, 0.15f, 1},
    {0.35f, 0.85f, 0.30f, 1}, {0.55f, 0.35f, 0.90f, 1},
};

const char* kSlotNames[kWardrobeSlotCount] = {"Shirt", "Pants",  "Cap",   "Glasses", "Hair", "Shoes",
                                              "Bag",   "Gloves", "Watch", "Helmet",  "Mask"};

struct Shape {
    std::shared_ptr<Mesh> mesh;
    Vector3 offset;  // in the bone's frame
    Vector3 scale;
};

std::shared_ptr<engine::Material> Tint(const Color& c) {
    auto m = std::make_shared<engine::Material>();
    m->SetColor("_Color", c);
    m->SetColor("_EmissionColor", Color{c.r * 0.25f, c.g * 0.25f, c.b * 0.25f, 1});
    return m;
}

GameObject* Part(const std::string& name, engine::Transform& bone, const Shape& shape,
                 const std::shared_ptr<engine::Material>& material) {
    GameObject* go = GameObject::Create(name, &bone);
    go->transform().localPosition = shape.offset;
    go->transform().localScale = shape.scale;
    go->AddComponent<engine::MeshFilter>()->mesh = shape.mesh;
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
    return go;
}

}  // namespace

FemaleWardrobe BuildFemaleWardrobe(const engine::HumanoidRig& rig) {
    FemaleWardrobe wardrobe;
    auto box = Mesh::Box();
    auto ball = Mesh::Sphere(0.5f, 10);
    auto tube = Mesh::Cylinder(0.5f, 1.0f, 10);
    std::shared_ptr<engine::Material> tints[kItemsPerSlot];
    for (int i = 0; i < kItemsPerSlot; ++i) tints[i] = Tint(kPalette[i]);

    const float h = rig.height();
    auto item = [&](WardrobeSlot slot, int index, HumanBodyBones boneId, std::initializer_list<Shape> shapes) {
        engine::Transform* bone = rig.bone(boneId);
        const std::string name = std::string(kSlotNames[static_cast<int>(slot)]) + std::to_string(index);
        GameObject* root = GameObject::Create(name, bone);
        int part = 0;
        for (const Shape& s : shapes) Part(name + "_" + std::to_string(part++), root->transform(), s, tints[index]);
        wardrobe[slot].push_back(root);
        return root;
    };
    // Shoes and gloves come in pairs on two bones, but a slot item is one object: the right-hand
    // piece follows its own bone and mirrors the item's shown state.
    auto pair = [&](GameObject* left, HumanBodyBones rightBone, const Shape& shape, int index) {
        GameObject* right = GameObject::Create(left->name() + "_Right", rig.bone(rightBone));
        Part(right->name() + "_0", right->transform(), shape, tints[index]);
        left->AddComponent<WardrobePair>()->partner = right;
    };

    for (int i = 0; i < kItemsPerSlot; ++i) {
        const float v = 0.02f * static_cast<float>(i);  // items of one slot differ a little in cut
        item(WardrobeSlot::Shirt, i, HumanBodyBones::Chest,
             {{box, {0, 0.05f * h, 0}, {0.36f * h * 0.6f, 0.2f * h, 0.12f * h + v}}});
        item(WardrobeSlot::Pants, i, HumanBodyBones::Hips,
             {{box, {0, -0.02f * h, 0}, {0.2f * h, 0.08f * h + v, 0.12f * h}}});
        if (i == 0) item(WardrobeSlot::Cap, i, HumanBodyBones::Head, {});
        else
            item(WardrobeSlot::Cap, i, HumanBodyBones::Head,
                 {{tube, {0, 0.07f * h, 0.01f * h}, {0.13f * h, 0.03f * h, 0.13f * h}},
                  {box, {0, 0.06f * h, 0.07f * h}, {0.1f * h, 0.008f * h, 0.06f * h}}});
        item(WardrobeSlot::Glasses, i, HumanBodyBones::Head,
             {{box, {0, 0.02f * h, 0.06f * h}, {0.1f * h, 0.018f * h + v * 0.2f, 0.01f * h}}});
        item(WardrobeSlot::Hair, i, HumanBodyBones::Head,
             {{ball, {0, 0.03f * h, -0.02f * h}, {0.13f * h, 0.12f * h + v, 0.13f * h}},
              {box, {0, -0.03f * h, -0.05f * h}, {0.1f * h, 0.1f * h + 2 * v, 0.03f * h}}});
        const Shape shoe{box, {0, -0.01f * h, 0.03f * h}, {0.065f * h, 0.035f * h, 0.15f * h + v}};
        pair(item(WardrobeSlot::Shoes, i, HumanBodyBones::LeftFoot, {shoe}), HumanBodyBones::RightFoot, shoe, i);
        item(WardrobeSlot::Bag, i, HumanBodyBones::Chest,
             {{box, {0, 0.03f * h, -0.09f * h}, {0.14f * h, 0.16f * h, 0.06f * h + v}}});
        const Shape glove{ball, {0, -0.03f * h, 0}, {0.06f * h, 0.07f * h, 0.05f * h}};
        pair(item(WardrobeSlot::Gloves, i, HumanBodyBones::LeftHand, {glove}), HumanBodyBones::RightHand, glove, i);
        item(WardrobeSlot::Watch, i, HumanBodyBones::LeftLowerArm,
             {{tube, {0, -0.13f * h, 0}, {0.045f * h + v * 0.2f, 0.012f * h, 0.045f * h}}});
        if (i == 0) item(WardrobeSlot::Helmet, i, HumanBodyBones::Head, {});
        else
            item(WardrobeSlot::Helmet, i, HumanBodyBones::Head,
                 {{ball, {0, 0.04f * h, 0}, {0.17f * h, 0.16f * h, 0.18f * h}}});
        item(WardrobeSlot::Mask, i, HumanBodyBones::Head,
             {{box, {0, -0.01f * h, 0.065f * h}, {0.1f * h, 0.05f * h, 0.015f * h}}});
    }
    wardrobe.capHair = GameObject::Create("CapHair", rig.bone(HumanBodyBones::Head));
    Part("CapHair_0", wardrobe.capHair->transform(),
         {box, {0, -0.03f * h, -0.05f * h}, {0.1f * h, 0.05f * h, 0.03f * h}}, tints[0]);

    for (auto& items : wardrobe.slots)
        for (std::size_t k = 0; k < items.size(); ++k) {
            items[k]->SetActive(k == 0);
            if (auto* pairPart = items[k]->GetComponent<WardrobePair>(); pairPart && pairPart->partner)
                pairPart->partner->SetActive(k == 0);
        }
    wardrobe.capHair->SetActive(false);
    return wardrobe;
}

}  // namespace game::scenes
