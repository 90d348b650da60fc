/*
 * Detaches an object from its parent and then notifies listeners.
 */
#include "game/combat/util/remove_parent.h"

#include "engine/core/transform.h"

namespace game {

void krRemoveParent::RemoveParent() {
    transform().SetParent(nullptr, true);
    // Invoked after the detach, so listeners find the object already without a parent.
    OnRemoved.Invoke();
}

void krRemoveParent::Reflect(engine::TypeBuilder<krRemoveParent>& t) {
    t.Base<engine::Behaviour>()
        .Listeners("OnRemoved", &krRemoveParent::OnRemoved)
        .Operation("RemoveParent", &krRemoveParent::RemoveParent);
}

}  // namespace game
