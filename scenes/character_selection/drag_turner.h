#pragma once
// DragTurner: the drag event of the character-selection screen's stand. While a finger (or the
// mouse, which acts as touch 0) drags across the room rather than across a button, it hands the
// drag to the shown characters' RotateObject, so the player turns the model to see her back.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/vehicles/driving/rotate_object.h"

namespace game::scenes {

class DragTurner : public engine::Behaviour {
public:
    std::vector<engine::Ref<RotateObject>> targets;

    void Update() override;

    static void Reflect(engine::TypeBuilder<DragTurner>& t);
};

}  // namespace game::scenes
