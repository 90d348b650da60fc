#include "engine/audio/listener_point.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {

void ListenerPoint::Reflect(TypeBuilder<ListenerPoint>& t) { t.Base<Behaviour>(); }

ListenerPose CurrentListenerPose() {
    for (ListenerPoint* point : FindObjectsOfType<ListenerPoint>()) {
        if (!point->isActiveAndEnabled()) continue;
        ListenerPose pose;
        pose.present = true;
        pose.position = point->transform().position();
        pose.right = point->transform().right();
        return pose;
    }
    return {};
}

}  // namespace engine
