#pragma once
// krRemoveParent: detaches its object from its parent where it stands (world pose kept), then
// tells listeners through OnRemoved, e.g. a dropped weapon leaving the hand.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace game {

class krRemoveParent : public engine::Behaviour {
public:
    engine::Event<> OnRemoved;

    void RemoveParent();

    static void Reflect(engine::TypeBuilder<krRemoveParent>& t);
};

}  // namespace game
