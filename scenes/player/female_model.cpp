/*
 * Builds the female model's clothes from boxes, balls and tubes placed on rig bones. Slot() is the
 * catalogue: for one slot it returns five items, each a list of pieces. BuildFemaleWardrobe walks
 * the slots in enum order, turns each list into an object with BuildWardrobeItem and stores it at
 * the same index. That index also picks the tint and ends the object's name, so moving an item in
 * the catalogue changes all three. Once every slot is filled, ShowFirstItems sets the starting
 * look.
 */
#include "scenes/player/female_model.h"

#include <string>
#include <vector>

#include "scenes/player/wardrobe_pieces.h"

namespace game::scenes {
namespace female_cut {

using engine::Color;
using engine::HumanBodyBones;
using B = engine::HumanBodyBones;
using S = PieceShape;
using Item = std::vector<Piece>;

// The palette an item index picks from: the same index looks alike across slots, so a "set"
// reads as one outfit.
const Color kPalette[kItemsPerSlot] = {
    {0.85f, 0.15f, 0.55f, 1}, {0.10f, 0.75f, 0.85f, 1}, {0.95f, 0.80f, 0.15f, 1},
    {0.35f, 0.85f, 0.30f, 1}, {0.55f, 0.35f, 0.90f, 1},
};

// Indexed by the WardrobeSlot value, so the order must match the enum. A slot added there without
// a name here would leave a null last entry, from which no std::string can be built.
const char* kSlotNames[kWardrobeSlotCount] = {"Shirt", "Pants",  "Cap",   "Glasses", "Hair", "Shoes",
                                              "Bag",   "Gloves", "Watch", "Helmet",  "Mask"};

// A leg's two pieces from the hip down to LENGTH heights (a thigh is 0.233 long, a shin as much).
Item Legs(float length, float width) {
    Item legs;
    // The thigh takes the length first, up to its full 0.233. Each tube is centred half its length
    // below the bone, so its top stays at the joint: 0.1 gives a 0.1 thigh centred at -0.05.
    const float thigh = length < 0.233f ? length : 0.233f;
    for (B upper : {B::LeftUpperLeg, B::RightUpperLeg})
        legs.push_back({upper, S::Tube, {0, -thigh / 2, 0}, {width, thigh, width}});
    // Only what is left over goes to the shin, at 85% of the width: a length of 0.3 gives a 0.067
    // shin centred at -0.0335. The test is strict, so exactly 0.233 adds no zero-length piece.
    if (length > 0.233f) {
        const float shin = length - 0.233f;
        for (B lower : {B::LeftLowerLeg, B::RightLowerLeg})
            legs.push_back({lower, S::Tube, {0, -shin / 2, 0}, {width * 0.85f, shin, width * 0.85f}});
    }
    return legs;
}

Item With(Item base, const Item& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// Every slot's five items, each its own cut: the shapes tell them apart as well as the colours.
std::vector<Item> Slot(WardrobeSlot slot) {
    const Piece torso{B::Chest, S::Box, {0, 0.05f, 0}, {0.216f, 0.2f, 0.12f}};
    // Each case must list five items, because BuildFemaleWardrobe reads indices 0 to 4 without
    // checking the size. An empty list still counts as an item and keeps the later ones at their
    // index.
    switch (slot) {
        case WardrobeSlot::Shirt:
            // Offsets are from the bone, with +z to the front. Details stand just proud of the
            // body box: the hoodie is 0.135 deep, so its front is at 0.0675, and the pocket
            // centred at 0.068 reaches 0.073.
            return {
                // t-shirt: short sleeves
                {torso,
                 {B::LeftUpperArm, S::Tube, {0, -0.03f, 0}, {0.07f, 0.07f, 0.07f}},
                 {B::RightUpperArm, S::Tube, {0, -0.03f, 0}, {0.07f, 0.07f, 0.07f}}},
                // jacket with a collar and long sleeves
                {{B::Chest, S::Box, {0, 0.05f, 0}, {0.23f, 0.22f, 0.13f}},
                 {B::Chest, S::Box, {0, 0.16f, -0.01f}, {0.15f, 0.04f, 0.11f}},
                 {B::LeftUpperArm, S::Tube, {0, -0.075f, 0}, {0.068f, 0.155f, 0.068f}},
                 {B::RightUpperArm, S::Tube, {0, -0.075f, 0}, {0.068f, 0.155f, 0.068f}}},
                // tank top: narrow, with straps
                {{B::Chest, S::Box, {0, 0.03f, 0}, {0.19f, 0.17f, 0.115f}},
                 {B::Chest, S::Box, {-0.05f, 0.14f, 0}, {0.025f, 0.05f, 0.11f}},
                 {B::Chest, S::Box, {0.05f, 0.14f, 0}, {0.025f, 0.05f, 0.11f}}},
                // hoodie: hood behind the neck, front pocket
                {{B::Chest, S::Box, {0, 0.04f, 0}, {0.235f, 0.23f, 0.135f}},
                 {B::Chest, S::Ball, {0, 0.15f, -0.06f}, {0.13f, 0.08f, 0.08f}},
                 {B::Chest, S::Box, {0, -0.03f, 0.068f}, {0.12f, 0.05f, 0.01f}},
                 {B::LeftUpperArm, S::Tube, {0, -0.075f, 0}, {0.072f, 0.155f, 0.072f}},
                 {B::RightUpperArm, S::Tube, {0, -0.075f, 0}, {0.072f, 0.155f, 0.072f}}},
                // vest: chest pockets, bare arms
                {{B::Chest, S::Box, {0, 0.05f, 0}, {0.22f, 0.19f, 0.13f}},
                 {B::Chest, S::Box, {-0.05f, 0.08f, 0.067f}, {0.05f, 0.04f, 0.01f}},
                 {B::Chest, S::Box, {0.05f, 0.08f, 0.067f}, {0.05f, 0.04f, 0.01f}}},
            };
        case WardrobeSlot::Pants: {
            // Four of the five items share this seat, so a change here shows on all of them; the
            // skort has a wider, lower box of its own.
            const Piece seat{B::Hips, S::Box, {0, -0.02f, 0}, {0.2f, 0.08f, 0.12f}};
            // The long pants (0 and 1) get their trouser legs from the bare-legs builder, in their
            // colour; the short ones (2 to 4) show legs below them.
            return {
                {seat},  // trousers
                {seat,
                 {B::LeftUpperLeg, S::Box, {-0.05f, -0.12f, 0}, {0.02f, 0.06f, 0.06f}},
                 {B::RightUpperLeg, S::Box, {0.05f, -0.12f, 0}, {0.02f, 0.06f, 0.06f}}},               // cargo pants
                With({seat}, Legs(0.1f, 0.1f)),                                                        // shorts
                With({{B::Hips, S::Box, {0, -0.04f, 0}, {0.22f, 0.12f, 0.14f}}}, Legs(0.16f, 0.11f)),  // skort
                With({seat}, Legs(0.2f, 0.094f)),                                                      // cycling shorts
            };
        }
        case WardrobeSlot::Cap:
            // The crown's front is at z 0.075 (centre 0.01, radius 0.065), and the peak runs from
            // 0.048 to 0.108, so the two overlap and 0.033 of the peak sticks out.
            return {
                {},  // none
                {{B::Head, S::Tube, {0, 0.1f, 0.01f}, {0.13f, 0.03f, 0.13f}},
                 {B::Head, S::Box, {0, 0.09f, 0.078f}, {0.1f, 0.008f, 0.06f}}},  // baseball cap
                {{B::Head, S::Ball, {0, 0.1f, 0.0f}, {0.135f, 0.09f, 0.135f}}},  // beanie
                {{B::Head, S::Tube, {0, 0.09f, 0.0f}, {0.2f, 0.008f, 0.2f}},
                 {B::Head, S::Tube, {0, 0.12f, 0.0f}, {0.12f, 0.06f, 0.12f}}},  // wide-brim hat
                {{B::Head, S::Tube, {0, 0.1f, 0.01f}, {0.13f, 0.03f, 0.13f}},
                 {B::Head, S::Box, {0, 0.09f, -0.07f}, {0.1f, 0.008f, 0.06f}}},  // cap worn backwards
            };
        case WardrobeSlot::Glasses:
            // No item is empty in this slot, so a fresh model wears the visor shades.
            return {
                {{B::Head, S::Box, {0, 0.05f, 0.068f}, {0.1f, 0.018f, 0.01f}}},  // visor shades
                {{B::Head, S::Ball, {-0.025f, 0.05f, 0.07f}, {0.035f, 0.03f, 0.01f}},
                 {B::Head, S::Ball, {0.025f, 0.05f, 0.07f}, {0.035f, 0.03f, 0.01f}}},  // round lenses
                {{B::Head, S::Box, {-0.025f, 0.05f, 0.07f}, {0.04f, 0.022f, 0.01f}},
                 {B::Head, S::Box, {0.025f, 0.05f, 0.07f}, {0.04f, 0.022f, 0.01f}},
                 {B::Head, S::Box, {0, 0.06f, 0.071f}, {0.1f, 0.006f, 0.008f}}},   // square frames
                {{B::Head, S::Box, {0, 0.055f, 0.066f}, {0.11f, 0.035f, 0.02f}}},  // ski goggles
                {{B::Head, S::Box, {0, 0.045f, 0.07f}, {0.09f, 0.01f, 0.008f}}},   // slit shades
            };
        case WardrobeSlot::Hair:
            // The long, bun and ponytail styles share one ball as the scalp and differ in the
            // piece behind it. A change to that ball has to be made in all three.
            return {
                {{B::Head, S::Ball, {0, 0.06f, -0.02f}, {0.142f, 0.13f, 0.142f}},
                 {B::Head, S::Box, {0, 0.0f, -0.05f}, {0.1f, 0.1f, 0.03f}}},        // long straight
                {{B::Head, S::Ball, {0, 0.07f, -0.01f}, {0.138f, 0.11f, 0.138f}}},  // pixie cut
                {{B::Head, S::Ball, {0, 0.06f, -0.02f}, {0.142f, 0.13f, 0.142f}},
                 {B::Head, S::Ball, {0, 0.08f, -0.1f}, {0.06f, 0.06f, 0.06f}}},  // bun
                {{B::Head, S::Ball, {0, 0.06f, -0.02f}, {0.142f, 0.13f, 0.142f}},
                 {B::Head, S::Tube, {0, -0.03f, -0.075f}, {0.03f, 0.16f, 0.03f}}},  // ponytail
                {{B::Head, S::Ball, {0, 0.08f, -0.01f}, {0.16f, 0.14f, 0.16f}}},    // curls
            };
        case WardrobeSlot::Shoes: {
            // Copies the left shoe and changes only the bone, so the offset isn't mirrored. That
            // works because every shoe has x at 0; a piece set to one side would move the same way
            // on both feet.
            const auto pair = [](Piece left) {
                Piece right = left;
                right.bone = B::RightFoot;
                return Item{left, right};
            };
            return {
                pair({B::LeftFoot, S::Box, {0, -0.01f, 0.03f}, {0.065f, 0.048f, 0.15f}}),    // sneakers
                pair({B::LeftFoot, S::Box, {0, 0.01f, 0.02f}, {0.07f, 0.08f, 0.14f}}),       // boots
                pair({B::LeftFoot, S::Box, {0, -0.02f, 0.035f}, {0.062f, 0.045f, 0.148f}}),  // flats
                With(pair({B::LeftFoot, S::Box, {0, -0.01f, 0.03f}, {0.065f, 0.048f, 0.15f}}),
                     pair({B::LeftFoot, S::Tube, {0, 0.05f, 0}, {0.065f, 0.1f, 0.065f}})),  // high-tops
                pair({B::LeftFoot, S::Ball, {0, -0.005f, 0.03f}, {0.075f, 0.05f, 0.16f}}),  // chunky runners
            };
        }
        case WardrobeSlot::Bag:
            // The messenger bag is split over two bones: its pouch moves with the hips and its
            // strap with the chest.
            return {
                {{B::Chest, S::Box, {0, 0.03f, -0.09f}, {0.14f, 0.16f, 0.06f}}},  // backpack
                {{B::Chest, S::Box, {0, 0.05f, -0.085f}, {0.1f, 0.1f, 0.05f}}},   // mini backpack
                {{B::Hips, S::Box, {0.11f, -0.02f, 0}, {0.04f, 0.1f, 0.12f}},
                 {B::Chest, S::Box, {0, 0.06f, 0.065f}, {0.24f, 0.015f, 0.01f}}},  // messenger bag
                {{B::Hips, S::Box, {0, 0.02f, 0.07f}, {0.14f, 0.05f, 0.04f}}},     // belt bag
                {{B::Chest, S::Tube, {0, 0.12f, -0.09f}, {0.08f, 0.22f, 0.08f}}},  // sports tube bag
            };
        case WardrobeSlot::Gloves: {
            // The same copy as for the shoes, on the hand bones, and it too relies on x being 0.
            const auto pair = [](Piece left) {
                Piece right = left;
                right.bone = B::RightHand;
                return Item{left, right};
            };
            return {
                pair({B::LeftHand, S::Ball, {0, -0.03f, 0}, {0.06f, 0.07f, 0.05f}}),   // gloves
                pair({B::LeftHand, S::Box, {0, -0.02f, 0}, {0.055f, 0.05f, 0.045f}}),  // fingerless
                With(pair({B::LeftHand, S::Ball, {0, -0.03f, 0}, {0.06f, 0.07f, 0.05f}}),
                     pair({B::LeftHand, S::Tube, {0, 0.03f, 0}, {0.055f, 0.06f, 0.055f}})),  // gauntlets
                pair({B::LeftHand, S::Ball, {0, -0.04f, 0}, {0.08f, 0.09f, 0.07f}}),         // boxing-style
                pair({B::LeftHand, S::Tube, {0, 0.0f, 0}, {0.05f, 0.03f, 0.05f}}),           // wrist wraps
            };
        }
        case WardrobeSlot::Watch:
            return {
                {{B::LeftLowerArm, S::Tube, {0, -0.13f, 0}, {0.055f, 0.014f, 0.055f}}},  // band
                {{B::LeftLowerArm, S::Tube, {0, -0.13f, 0}, {0.055f, 0.012f, 0.055f}},
                 {B::LeftLowerArm, S::Tube, {0, -0.13f, 0.028f}, {0.03f, 0.02f, 0.008f}}},  // round face
                {{B::LeftLowerArm, S::Box, {0, -0.13f, 0}, {0.055f, 0.025f, 0.055f}}},      // smart watch
                {{B::LeftLowerArm, S::Tube, {0, -0.12f, 0}, {0.058f, 0.04f, 0.058f}}},      // cuff
                {{B::LeftLowerArm, S::Tube, {0, -0.13f, 0}, {0.053f, 0.008f, 0.053f}},
                 {B::LeftLowerArm, S::Tube, {0, -0.11f, 0}, {0.053f, 0.008f, 0.053f}}},  // two bangles
            };
        case WardrobeSlot::Helmet:
            // The visor helmet's shell ends at z 0.09, and its visor, centred at 0.088 and 0.02
            // deep, reaches 0.098 and so shows in front.
            return {
                {},                                                             // none
                {{B::Head, S::Ball, {0, 0.07f, 0.0f}, {0.17f, 0.16f, 0.18f}}},  // full helmet
                {{B::Head, S::Ball, {0, 0.09f, 0.0f}, {0.16f, 0.12f, 0.17f}},
                 {B::Head, S::Box, {0, 0.11f, 0.0f}, {0.02f, 0.04f, 0.17f}}},  // bike helmet with a ridge
                {{B::Head, S::Ball, {0, 0.07f, 0.0f}, {0.17f, 0.16f, 0.18f}},
                 {B::Head, S::Box, {0, 0.05f, 0.088f}, {0.12f, 0.05f, 0.02f}}},  // visor helmet
                {{B::Head, S::Tube, {0, 0.09f, 0.0f}, {0.17f, 0.1f, 0.17f}}},    // riot helmet
            };
        case WardrobeSlot::Mask:
            // Item 0 is a real piece here, unlike in the cap and helmet slots, so a fresh model
            // has the face mask on.
            return {
                {{B::Head, S::Box, {0, 0.02f, 0.073f}, {0.1f, 0.05f, 0.015f}}},    // face mask
                {{B::Head, S::Box, {0, 0.055f, 0.072f}, {0.11f, 0.03f, 0.012f}}},  // eye mask
                {{B::Head, S::Ball, {0, 0.005f, 0.063f}, {0.1f, 0.06f, 0.04f}}},   // respirator
                {{B::Head, S::Box, {0, 0.03f, 0.072f}, {0.11f, 0.1f, 0.012f}}},    // full face plate
                {{B::Head, S::Tube, {0, -0.01f, 0.0f}, {0.13f, 0.05f, 0.13f}}},    // neck gaiter
            };
        case WardrobeSlot::kCount: break;
    }
    // Reached for kCount, which is a count and not a slot. The loop in BuildFemaleWardrobe stops
    // before it, as indexing this empty list would be out of range.
    return {};
}

}  // namespace female_cut

FemaleWardrobe BuildFemaleWardrobe(const engine::HumanoidRig& rig) {
    using namespace female_cut;
    FemaleWardrobe wardrobe;
    std::shared_ptr<engine::Material> tints[kItemsPerSlot];
    // One tint per index, made once and handed to that item in every slot, so five tints serve all
    // 55 items.
    for (int i = 0; i < kItemsPerSlot; ++i) tints[i] = WardrobeTint(kPalette[i]);
    std::vector<std::vector<engine::GameObject*>*> slots;
    for (int s = 0; s < kWardrobeSlotCount; ++s) {
        const auto slot = static_cast<WardrobeSlot>(s);
        const std::vector<Item> items = Slot(slot);
        for (int i = 0; i < kItemsPerSlot; ++i)
            wardrobe[slot].push_back(BuildWardrobeItem(rig, std::string(kSlotNames[s]) + std::to_string(i),
                                                       items[static_cast<std::size_t>(i)], tints[i]));
        // Points into the wardrobe's own array, so the pointers hold only while this local stays
        // put; they are used below, before it is returned.
        slots.push_back(&wardrobe[slot]);
    }
    // The same place, width and depth as the back piece of the long straight hair, at half its
    // height (0.05 against 0.1).
    wardrobe.capHair = BuildWardrobeItem(rig, "CapHair", {{B::Head, S::Box, {0, 0.0f, -0.05f}, {0.1f, 0.05f, 0.03f}}},
                                         tints[0]);
    ShowFirstItems(slots);
    // The cap hair is not in the slots list, so ShowFirstItems is not given it and it has to be
    // hidden here.
    wardrobe.capHair->SetActive(false);
    return wardrobe;
}

}  // namespace game::scenes
