#pragma once
// FemaleModel: the wardrobe item arrays of the female player model, one array per slot, as the
// wardrobe screens and the in-play unlocks switch them (one-of-n by index).

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "scenes/player/female_model.h"

namespace game::scenes {

class FemaleModel : public engine::Behaviour {
public:
    using Items = std::vector<engine::Ref<engine::GameObject>>;
    Items shirtsFemale, pantsFemale, capsFemale, glassesFemale, hairsFemale, shoesFemale, bagsFemale, glovesFemale,
        watchesFemale, helmetsFemale, masksFemale;
    engine::Ref<engine::GameObject> capHairs;

    void Assign(const FemaleWardrobe& wardrobe);
    Items& Slot(WardrobeSlot slot);

    static void Reflect(engine::TypeBuilder<FemaleModel>& t);
};

}  // namespace game::scenes
