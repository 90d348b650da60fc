#include "game/flow/tutorial/destroy_this_object.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace game {

void DestroyThisObject::CustomDestroy() {
    // A broken delay from scene data removes the object now rather than never.
    const float seconds = std::isfinite(delay) && delay > 0 ? delay : 0.0f;
    engine::Destroy(&gameObject(), seconds);
    onDestroy.Invoke();
}

void DestroyThisObject::Reflect(engine::TypeBuilder<DestroyThisObject>& t) {
    t.Base<engine::Behaviour>()
        .Field("delay", &DestroyThisObject::delay)
        .Listeners("onDestroy", &DestroyThisObject::onDestroy)
        .Operation("CustomDestroy", &DestroyThisObject::CustomDestroy);
}

}  // namespace game
