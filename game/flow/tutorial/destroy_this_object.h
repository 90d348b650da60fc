#pragma once
// DestroyThisObject: CustomDestroy raises onDestroy at once and removes its own object `delay`
// scaled seconds later (an effect's tail, a pick-up's sparkle).

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace game {

class DestroyThisObject : public engine::Behaviour {
public:
    float delay = 3.0f;
    engine::Event<> onDestroy;

    void CustomDestroy();
    static void Reflect(engine::TypeBuilder<DestroyThisObject>& t);
};

}  // namespace game
