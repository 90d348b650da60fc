/*
 * Hands the touch to the targets that are set and active in the hierarchy, unless nothing touches
 * the screen or mouse button 0 is on the UI.
 */
#include "scenes/character_selection/drag_turner.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace game::scenes {

void DragTurner::Update() {
    if (engine::Input::touchCount() < 1 || engine::Input::mouseButtonOnUi(0)) return;
    for (const auto& target : targets)
        if (target && target->gameObject().activeInHierarchy()) target->Rotate();
}

void DragTurner::Reflect(engine::TypeBuilder<DragTurner>& t) {
    t.Base<engine::Behaviour>().Field("targets", &DragTurner::targets);
}

}  // namespace game::scenes
