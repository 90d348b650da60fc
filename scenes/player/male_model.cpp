/*
 * Turns lists of simple shapes pinned to humanoid bones into the male character's selectable
 * clothing. BuildMaleWardrobe walks the slots by number, asks Slot for that slot's piece lists and
 * hands them, with a name and a tint, to BuildWardrobeItem. The item index ties it together: it
 * picks the piece list, the colour and the digit at the end of the name. ShowFirstItems runs last,
 * once the lists are filled.
 */
#include "scenes/player/male_model.h"

#include <string>

#include "scenes/player/wardrobe_pieces.h"

namespace game::scenes {
namespace male_cut {

using B = engine::HumanBodyBones;
using S = PieceShape;
using Item = std::vector<Piece>;

// Colours go by item index, not by slot: item 1 is orange among the shirts, the shoes and the bags
// alike.
const engine::Color kPalette[kItemsPerSlot] = {
    {0.20f, 0.28f, 0.45f, 1}, {0.95f, 0.45f, 0.10f, 1}, {0.10f, 0.60f, 0.55f, 1},
    {0.80f, 0.12f, 0.15f, 1}, {0.85f, 0.85f, 0.90f, 1},
};

// Read by the slot's number, so the order has to follow WardrobeSlot; a swap would name objects
// after another slot.
const char* kSlotNames[kWardrobeSlotCount] = {"MaleShirt", "MalePants",  "MaleCap", "MaleGlasses",
                                              "MaleHair",  "MaleShoes",  "MaleBag", "MaleGloves",
                                              "MaleWatch", "MaleHelmet", ""};

// Copies the left piece and changes the bone alone. The offset is not mirrored, so this suits
// pieces centred on their bone, with x at 0, as the ones passed in below are.
Item Pair(Piece left, B rightBone) {
    Piece right = left;
    right.bone = rightBone;
    return {left, right};
}

Item Join(Item a, const Item& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The centre goes half the length down the bone, so a sleeve starts at the joint whatever its
// length: 0.15 puts the centre at -0.075 and the cloth from 0 to -0.15.
Item Sleeves(float length, float width) {
    return Pair({B::LeftUpperArm, S::Tube, {0, -length / 2, 0}, {width, length, width}}, B::RightUpperArm);
}

// Thigh and shin hang from their joints in the same way, at about half their length. The shin gets
// 85% of the width, so 0.1 at the thigh becomes 0.085.
Item Legs(float width) {
    return Join(
        Pair({B::LeftUpperLeg, S::Tube, {0, -0.116f, 0}, {width, 0.233f, width}}, B::RightUpperLeg),
        Pair({B::LeftLowerLeg, S::Tube, {0, -0.1f, 0}, {width * 0.85f, 0.2f, width * 0.85f}}, B::RightLowerLeg));
}

// Returns one piece list per item. The caller reads kItemsPerSlot entries without checking the
// size, so a case with fewer would be read past its end. Positive z is her front in these offsets,
// as on the face for glasses; bags on the back use negative z.
std::vector<Item> Slot(WardrobeSlot slot) {
    const Piece torso{B::Chest, S::Box, {0, 0.05f, 0}, {0.25f, 0.21f, 0.13f}};
    const Piece seat{B::Hips, S::Box, {0, -0.02f, 0}, {0.22f, 0.08f, 0.13f}};
    switch (slot) {
        // The vest's zip is 0.005 deep and centred at z 0.07, so its back lies at 0.0675, exactly
        // the front face of the 0.135 deep vest. A deeper vest needs the strip moved forward as
        // well.
        case WardrobeSlot::Shirt:
            return {Join({torso}, Sleeves(0.07f, 0.072f)),  // tee
                    Join({torso, {B::Chest, S::Box, {0, 0.15f, 0.0f}, {0.17f, 0.03f, 0.12f}}},
                         Sleeves(0.15f, 0.07f)),                                                              // bomber
                    Join({{B::Chest, S::Box, {0, 0.04f, 0}, {0.27f, 0.24f, 0.15f}}}, Sleeves(0.15f, 0.07f)),  // puffer
                    {{B::Chest, S::Box, {0, 0.05f, 0}, {0.24f, 0.2f, 0.135f}},
                     {B::Chest, S::Box, {0, 0.05f, 0.07f}, {0.02f, 0.2f, 0.005f}}},  // zipped vest
                    Join({torso, {B::Chest, S::Box, {0, 0.17f, 0}, {0.08f, 0.05f, 0.1f}}},
                         Sleeves(0.15f, 0.07f))};  // turtleneck
        case WardrobeSlot::Pants:
            return {Join({seat}, Legs(0.1f)),
                    Join({seat}, Pair({B::LeftUpperLeg, S::Tube, {0, -0.07f, 0}, {0.11f, 0.14f, 0.11f}},
                                      B::RightUpperLeg)),  // board shorts
                    Join({seat}, Legs(0.115f)),            // cargo
                    Join({seat, {B::Hips, S::Box, {0, 0.02f, 0}, {0.23f, 0.02f, 0.14f}}}, Legs(0.098f)),  // belted
                    Join({seat}, Legs(0.095f))};                                                          // slim
        // The empty first list has to stay, or the other caps would change number and colour. The
        // snapback's brim reaches z 0.118 (0.083 plus half of 0.07), well past the crown's edge at
        // 0.07.
        case WardrobeSlot::Cap:
            return {{},
                    {{B::Head, S::Tube, {0, 0.105f, 0.0f}, {0.14f, 0.04f, 0.14f}},
                     {B::Head, S::Box, {0, 0.095f, 0.083f}, {0.11f, 0.01f, 0.07f}}},  // snapback
                    {{B::Head, S::Ball, {0, 0.11f, 0.0f}, {0.14f, 0.1f, 0.14f}}},     // beanie
                    {{B::Head, S::Tube, {0, 0.1f, 0.0f}, {0.2f, 0.01f, 0.2f}},
                     {B::Head, S::Box, {0, 0.13f, 0.0f}, {0.12f, 0.06f, 0.12f}}},      // fedora
                    {{B::Head, S::Tube, {0, 0.09f, 0.0f}, {0.145f, 0.02f, 0.145f}}}};  // headband
        // Both lenses hang on the one head bone, so Pair is no use and x is mirrored by hand.
        // Round lenses 0.038 wide at 0.027 either side leave a gap of 0.016 for the bridge.
        case WardrobeSlot::Glasses:
            return {{{B::Head, S::Box, {0, 0.05f, 0.07f}, {0.11f, 0.02f, 0.01f}}},
                    {{B::Head, S::Ball, {-0.027f, 0.05f, 0.072f}, {0.038f, 0.032f, 0.01f}},
                     {B::Head, S::Ball, {0.027f, 0.05f, 0.072f}, {0.038f, 0.032f, 0.01f}}},
                    {{B::Head, S::Box, {0, 0.06f, 0.071f}, {0.11f, 0.012f, 0.01f}}},
                    {{B::Head, S::Box, {0, 0.055f, 0.068f}, {0.12f, 0.04f, 0.02f}}},
                    {{B::Head, S::Box, {-0.028f, 0.05f, 0.071f}, {0.045f, 0.025f, 0.01f}},
                     {B::Head, S::Box, {0.028f, 0.05f, 0.071f}, {0.045f, 0.025f, 0.01f}}}};
        case WardrobeSlot::Hair:
            return {{{B::Head, S::Ball, {0, 0.08f, -0.01f}, {0.135f, 0.09f, 0.135f}}},  // crew cut
                    {{B::Head, S::Box, {0, 0.11f, 0.0f}, {0.03f, 0.06f, 0.12f}}},       // mohawk
                    {{B::Head, S::Ball, {0, 0.09f, 0.0f}, {0.15f, 0.11f, 0.15f}}},      // afro
                    {{B::Head, S::Ball, {0, 0.08f, 0.01f}, {0.14f, 0.1f, 0.14f}},
                     {B::Head, S::Box, {0, 0.12f, 0.058f}, {0.1f, 0.03f, 0.05f}}},  // quiff
                    {{B::Head, S::Ball, {0, 0.07f, -0.02f}, {0.14f, 0.12f, 0.14f}},
                     {B::Head, S::Box, {0, -0.01f, -0.06f}, {0.1f, 0.07f, 0.03f}}}};  // mullet
        // The fourth pair is a boot: its shaft, 0.1 high and centred 0.05 up, starts right at the
        // foot bone.
        case WardrobeSlot::Shoes:
            return {Pair({B::LeftFoot, S::Box, {0, -0.01f, 0.03f}, {0.07f, 0.05f, 0.16f}}, B::RightFoot),
                    Pair({B::LeftFoot, S::Box, {0, 0.015f, 0.025f}, {0.075f, 0.09f, 0.15f}}, B::RightFoot),
                    Pair({B::LeftFoot, S::Box, {0, -0.015f, 0.035f}, {0.065f, 0.046f, 0.16f}}, B::RightFoot),
                    Join(Pair({B::LeftFoot, S::Box, {0, -0.01f, 0.03f}, {0.07f, 0.05f, 0.16f}}, B::RightFoot),
                         Pair({B::LeftFoot, S::Tube, {0, 0.05f, 0}, {0.07f, 0.1f, 0.07f}}, B::RightFoot)),
                    Pair({B::LeftFoot, S::Ball, {0, 0.0f, 0.03f}, {0.08f, 0.055f, 0.17f}}, B::RightFoot)};
        case WardrobeSlot::Bag:
            return {{{B::Chest, S::Box, {0, 0.03f, -0.1f}, {0.16f, 0.18f, 0.07f}}},
                    {{B::Chest, S::Box, {0, 0.02f, -0.095f}, {0.2f, 0.22f, 0.06f}}},
                    {{B::Hips, S::Box, {0.12f, -0.02f, 0}, {0.045f, 0.11f, 0.13f}}},
                    {{B::Hips, S::Box, {0, 0.02f, 0.075f}, {0.15f, 0.05f, 0.045f}}},
                    {{B::Chest, S::Tube, {0, 0.12f, -0.1f}, {0.09f, 0.24f, 0.09f}}}};
        case WardrobeSlot::Gloves:
            return {Pair({B::LeftHand, S::Ball, {0, -0.03f, 0}, {0.065f, 0.075f, 0.055f}}, B::RightHand),
                    Pair({B::LeftHand, S::Box, {0, -0.02f, 0}, {0.06f, 0.05f, 0.05f}}, B::RightHand),
                    Join(Pair({B::LeftHand, S::Ball, {0, -0.03f, 0}, {0.065f, 0.075f, 0.055f}}, B::RightHand),
                         Pair({B::LeftHand, S::Tube, {0, 0.03f, 0}, {0.06f, 0.06f, 0.06f}}, B::RightHand)),
                    Pair({B::LeftHand, S::Ball, {0, -0.04f, 0}, {0.085f, 0.09f, 0.075f}}, B::RightHand),
                    Pair({B::LeftHand, S::Tube, {0, 0.0f, 0}, {0.055f, 0.03f, 0.055f}}, B::RightHand)};
        // Worn on the left arm alone, so without Pair. The fourth watch has a dial centred at z
        // 0.03, just outside the strap's radius of 0.029.
        case WardrobeSlot::Watch:
            return {{{B::LeftLowerArm, S::Tube, {0, -0.13f, 0}, {0.058f, 0.015f, 0.058f}}},
                    {{B::LeftLowerArm, S::Box, {0, -0.13f, 0}, {0.058f, 0.03f, 0.058f}}},
                    {{B::LeftLowerArm, S::Tube, {0, -0.12f, 0}, {0.062f, 0.045f, 0.062f}}},
                    {{B::LeftLowerArm, S::Tube, {0, -0.13f, 0}, {0.058f, 0.012f, 0.058f}},
                     {B::LeftLowerArm, S::Tube, {0, -0.13f, 0.03f}, {0.035f, 0.02f, 0.01f}}},
                    {{B::LeftLowerArm, S::Tube, {0, -0.13f, 0}, {0.056f, 0.008f, 0.056f}}}};
        case WardrobeSlot::Helmet:
            return {{},
                    {{B::Head, S::Ball, {0, 0.07f, 0.0f}, {0.18f, 0.17f, 0.19f}}},
                    {{B::Head, S::Ball, {0, 0.09f, 0.0f}, {0.17f, 0.12f, 0.18f}},
                     {B::Head, S::Box, {0, 0.11f, 0.0f}, {0.02f, 0.045f, 0.18f}}},
                    {{B::Head, S::Ball, {0, 0.07f, 0.0f}, {0.18f, 0.17f, 0.19f}},
                     {B::Head, S::Box, {0, 0.05f, 0.093f}, {0.13f, 0.05f, 0.02f}}},
                    {{B::Head, S::Tube, {0, 0.09f, 0.0f}, {0.18f, 0.11f, 0.18f}}}};
        // Both end in the empty result, which must not be indexed; BuildMaleWardrobe passes over
        // Mask before asking.
        case WardrobeSlot::Mask:
        case WardrobeSlot::kCount: break;
    }
    return {};
}

}  // namespace male_cut

MaleWardrobe BuildMaleWardrobe(const engine::HumanoidRig& rig) {
    using namespace male_cut;
    MaleWardrobe wardrobe;
    std::shared_ptr<engine::Material> tints[kItemsPerSlot];
    for (int i = 0; i < kItemsPerSlot; ++i) tints[i] = WardrobeTint(kPalette[i]);
    // Points at the lists inside the local wardrobe, so it has to be used before the return.
    // Adding items to a list does not move the list itself.
    std::vector<std::vector<engine::GameObject*>*> slots;
    for (int s = 0; s < kWardrobeSlotCount; ++s) {
        const auto slot = static_cast<WardrobeSlot>(s);
        // Has to come before the Slot call, whose empty answer would be indexed in the loop below.
        if (slot == WardrobeSlot::Mask) continue;
        const std::vector<Item> items = Slot(slot);
        for (int i = 0; i < kItemsPerSlot; ++i)
            wardrobe[slot].push_back(BuildWardrobeItem(rig, std::string(kSlotNames[s]) + std::to_string(i),
                                                       items[static_cast<std::size_t>(i)], tints[i]));
        slots.push_back(&wardrobe[slot]);
    }
    ShowFirstItems(slots);
    return wardrobe;
}

}  // namespace game::scenes
