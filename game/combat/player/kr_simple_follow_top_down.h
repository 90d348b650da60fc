#pragma once
// krSimpleFollowTopDown: a camera or marker hovering straight above a target, its height zoomed
// by the scroll wheel. The zoom step is per frame, not scaled by frame time (a wheel notch is a
// notch whatever the frame rate).

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/combat/util/hox_min_max.h"
#include "platform/character/generic_input.h"

namespace engine {
class Transform;
}

namespace game {

class krSimpleFollowTopDown : public engine::Behaviour {
public:
    platform::character::GenericInput cameraZoomInput{"Mouse ScrollWheel", "", ""};
    float zoomSpeed = 100;
    HOXMinMaxFloat height{10, 300, 0};
    engine::Ref<engine::Transform> target;

    void Update() override;
    void CameraZoomInput();

    static void Reflect(engine::TypeBuilder<krSimpleFollowTopDown>& t);
};

}  // namespace game
