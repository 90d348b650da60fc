/*
 * Places its own transform directly above the target on each update, at a height the zoom input
 * changes. The zoom is read before the move, so a scroll shows in the same frame; without a target
 * neither happens.
 */
#include "game/combat/player/kr_simple_follow_top_down.h"

#include "engine/core/transform.h"

namespace game {

void krSimpleFollowTopDown::Update() {
    engine::Transform* followed = target.Get();
    if (!followed) return;
    CameraZoomInput();
    transform().set_position(followed->position() + engine::Vector3::up() * height.current);
}

void krSimpleFollowTopDown::CameraZoomInput() {
    if (!cameraZoomInput.isAxisInUse()) return;
    // Subtracting makes a positive axis value bring the height down: an axis of 0.1 at the default
    // zoomSpeed of 100 lowers it by 10, before the clamp holds it in range.
    height.current = height.Clamp(height.current - cameraZoomInput.GetAxis() * zoomSpeed);
}

void krSimpleFollowTopDown::Reflect(engine::TypeBuilder<krSimpleFollowTopDown>& t) {
    t.Base<engine::Behaviour>()
        // The binding reads as the axis it listens to.
        .Property("cameraZoomInput", [](krSimpleFollowTopDown& f) { return f.cameraZoomInput.keyboard; })
        .Field("zoomSpeed", &krSimpleFollowTopDown::zoomSpeed)
        .Field("target", &krSimpleFollowTopDown::target)
        .Property("height", [](krSimpleFollowTopDown& f) { return f.height.current; })
        .Property("heightMinimum", [](krSimpleFollowTopDown& f) { return f.height.minimum; })
        .Property("heightMaximum", [](krSimpleFollowTopDown& f) { return f.height.maximum; })
        .Operation("CameraZoomInput", &krSimpleFollowTopDown::CameraZoomInput);
}

}  // namespace game
