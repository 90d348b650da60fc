/*
 * Holds the wardrobe as reflected fields, one item list per slot. Assign fills them with
 * references to the built objects through Slot(), which maps each enum value to its field, and
 * Reflect registers the same fields by name. A new slot therefore has to be added to Slot() and
 * Reflect as well as to the class.
 */
#include "scenes/player/female_model_component.h"

namespace game::scenes {

FemaleModel::Items& FemaleModel::Slot(WardrobeSlot slot) {
    switch (slot) {
        case WardrobeSlot::Shirt: return shirtsFemale;
        case WardrobeSlot::Pants: return pantsFemale;
        case WardrobeSlot::Cap: return capsFemale;
        case WardrobeSlot::Glasses: return glassesFemale;
        case WardrobeSlot::Hair: return hairsFemale;
        case WardrobeSlot::Shoes: return shoesFemale;
        case WardrobeSlot::Bag: return bagsFemale;
        case WardrobeSlot::Gloves: return glovesFemale;
        case WardrobeSlot::Watch: return watchesFemale;
        case WardrobeSlot::Helmet: return helmetsFemale;
        case WardrobeSlot::Mask: return masksFemale;
        case WardrobeSlot::kCount: break;
    }
    // kCount or an out-of-range value ends up here: the return type is a reference, so some array
    // must be given back, and it is the shirts.
    return shirtsFemale;
}

void FemaleModel::Assign(const FemaleWardrobe& wardrobe) {
    for (int s = 0; s < kWardrobeSlotCount; ++s) {
        Items& items = Slot(static_cast<WardrobeSlot>(s));
        // Cleared first so that a second wardrobe replaces the items; appended after the old ones,
        // they would no longer sit at their own index.
        items.clear();
        for (engine::GameObject* go : wardrobe.slots[static_cast<std::size_t>(s)]) items.emplace_back(go);
    }
    capHairs = wardrobe.capHair;
}

void FemaleModel::Reflect(engine::TypeBuilder<FemaleModel>& t) {
    t.Base<engine::Behaviour>()
        .Field("shirtsFemale", &FemaleModel::shirtsFemale)
        .Field("pantsFemale", &FemaleModel::pantsFemale)
        .Field("capsFemale", &FemaleModel::capsFemale)
        .Field("glassesFemale", &FemaleModel::glassesFemale)
        .Field("hairsFemale", &FemaleModel::hairsFemale)
        .Field("shoesFemale", &FemaleModel::shoesFemale)
        .Field("bagsFemale", &FemaleModel::bagsFemale)
        .Field("glovesFemale", &FemaleModel::glovesFemale)
        .Field("watchesFemale", &FemaleModel::watchesFemale)
        .Field("helmetsFemale", &FemaleModel::helmetsFemale)
        .Field("masksFemale", &FemaleModel::masksFemale)
        .Field("capHairs", &FemaleModel::capHairs);
}

}  // namespace game::scenes
