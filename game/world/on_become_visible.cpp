/*
 * Switches the object's renderers off when they go out of view and on again when they return. The
 * engine's notices drive the first change, but disabled renderers cannot be relied on for the
 * second, so Update polls their bounds while `hidden_` is set. Both directions go through Show,
 * which keeps `switchedOff_` and `hidden_` in step.
 */
#include "game/world/on_become_visible.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/visibility.h"

namespace game {

void OnBecomeVisible::OnBecameVisible() { Show(true); }

void OnBecomeVisible::OnBecameInvisible() {
    // Switching the renderers off makes them unseen too: that notice is no change.
    if (!hidden_) Show(false);
}

void OnBecomeVisible::Update() {
    if (hidden_ && InView()) Show(true);
}

bool OnBecomeVisible::InView() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::ViewVolume view = engine::ViewVolume::Of(*camera);
    for (const auto& renderer : switchedOff_) {
        if (!renderer) continue;
        const engine::Bounds box = renderer->bounds();
        // Squares are compared to spare a root: a draw distance of 100 admits a squared distance
        // up to 10000.
        if (box.SqrDistance(view.eye) <= view.maxDistance * view.maxDistance && view.frustum.Intersects(box))
            return true;
    }
    return false;
}

void OnBecomeVisible::Show(bool shown) {
    if (shown) {
        for (const auto& renderer : switchedOff_)
            if (renderer) renderer->set_enabled(true);
        switchedOff_.clear();
        hidden_ = false;
        return;
    }
    // Only renderers that are on now are recorded, so one that was already off stays off when the
    // object returns.
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>())
        if (renderer->enabled()) {
            renderer->set_enabled(false);
            switchedOff_.emplace_back(renderer);
        }
    // With no renderer to switch off, the object does not count as hidden and Update has nothing
    // to poll.
    hidden_ = !switchedOff_.empty();
}

void OnBecomeVisible::Reflect(engine::TypeBuilder<OnBecomeVisible>& t) {
    t.Base<engine::Behaviour>().Property("hidden", [](OnBecomeVisible& v) { return v.hidden(); });
}

}  // namespace game
