/*
 * Builds wardrobe items out of simple meshes on a rig's bones and sets which item of each slot is
 * visible at first. BuildWardrobeItem makes one holder object per bone used, links the holders
 * through WardrobePair in the order their bones first appear, and hangs each piece under its
 * holder. ShowFirstItems later walks those same links, so both functions depend on the chain
 * having no gaps.
 */
#include "scenes/player/wardrobe_pieces.h"

#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/player/wardrobe_pair.h"

namespace game::scenes {
namespace {

using engine::GameObject;

// The three meshes are made on the first call and then shared by all pieces, so altering one in
// place would alter every piece of that shape. Size belongs in the piece's scale instead.
std::shared_ptr<engine::Mesh> MeshOf(PieceShape shape) {
    static const auto box = engine::Mesh::Box();
    static const auto ball = engine::Mesh::Sphere(0.5f, 12);
    static const auto tube = engine::Mesh::Cylinder(0.5f, 1.0f, 12);
    switch (shape) {
        case PieceShape::Box: return box;
        case PieceShape::Ball: return ball;
        case PieceShape::Tube: return tube;
    }
    // Reached only by a value outside the enum.
    return box;
}

void AddPiece(GameObject& holder, const std::string& name, const Piece& piece, float h,
              const std::shared_ptr<engine::Material>& material) {
    GameObject* go = GameObject::Create(name, &holder.transform());
    // Offset and size are fractions of the wearer's height: 0.1 on a rig 1.8 tall becomes 0.18 in
    // the holder's frame.
    go->transform().localPosition = piece.offset * h;
    go->transform().localScale = piece.size * h;
    go->AddComponent<engine::MeshFilter>()->mesh = MeshOf(piece.shape);
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
}

}  // namespace

std::shared_ptr<engine::Material> WardrobeTint(const engine::Color& c) {
    auto m = std::make_shared<engine::Material>();
    m->SetColor("_Color", c);
    // The glow is a quarter of the tint with alpha fixed at 1; the alpha of the tint goes into the
    // base colour alone.
    m->SetColor("_EmissionColor", engine::Color{c.r * 0.25f, c.g * 0.25f, c.b * 0.25f, 1});
    return m;
}

GameObject* BuildWardrobeItem(const engine::HumanoidRig& rig, const std::string& name, const std::vector<Piece>& pieces,
                              const std::shared_ptr<engine::Material>& material) {
    const float h = rig.height();
    const engine::HumanBodyBones home = pieces.empty() ? engine::HumanBodyBones::Head : pieces.front().bone;
    GameObject* root = GameObject::Create(name, rig.bone(home));
    GameObject* last = root;
    // For pieces on the left foot, right foot and left foot again, the root sits on the left foot,
    // the second piece opens NAME_Part1 on the right foot, and the third finds the root here and
    // makes no new holder.
    std::vector<std::pair<engine::HumanBodyBones, GameObject*>> holders = {{home, root}};
    int part = 0;
    for (const Piece& piece : pieces) {
        GameObject* holder = nullptr;
        for (auto& [bone, object] : holders)
            if (bone == piece.bone) holder = object;
        if (!holder) {
            // A piece on another bone: the next link of the item's chain of partners.
            holder = GameObject::Create(name + "_Part" + std::to_string(holders.size()), rig.bone(piece.bone));
            // The link goes on the newest holder, not on the root, so no object carries more than
            // one WardrobePair and switching the root passes down the chain.
            last->AddComponent<WardrobePair>()->partner = holder;
            last = holder;
            holders.emplace_back(piece.bone, holder);
        }
        // Numbered across the whole item, not per holder, so piece names stay unique within it.
        AddPiece(*holder, name + "_" + std::to_string(part++), piece, h, material);
    }
    return root;
}

void ShowFirstItems(const std::vector<std::vector<GameObject*>*>& slots) {
    for (auto* items : slots)
        for (std::size_t k = 0; k < items->size(); ++k) {
            GameObject* item = (*items)[k];
            // Partners go with the item whatever its state was, so set them down the chain too.
            for (GameObject* link = item; link;) {
                link->SetActive(k == 0);
                auto* pair = link->GetComponent<WardrobePair>();
                // The walk ends at the first link that has no pair or whose partner is empty.
                link = pair && pair->partner ? pair->partner.Get() : nullptr;
            }
        }
}

}  // namespace game::scenes
