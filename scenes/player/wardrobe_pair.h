#pragma once
// WardrobePair: the second piece of a paired wardrobe item (the right shoe, the right glove) sits
// on its own bone but is shown and hidden with the item object that carries this component.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game::scenes {

class WardrobePair : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> partner;

    void OnEnable() override {
        if (partner) partner->SetActive(true);
    }
    void OnDisable() override {
        if (partner) partner->SetActive(false);
    }

    static void Reflect(engine::TypeBuilder<WardrobePair>& t) {
        t.Base<engine::Behaviour>().Field("partner", &WardrobePair::partner);
    }
};

}  // namespace game::scenes
