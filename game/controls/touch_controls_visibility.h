#pragma once
// TouchControlsVisibility: the on-screen touch controls are for players on a touch screen. They
// appear when the player touches the screen and go again at the next key, mouse or game-pad input,
// unless the "touch controls always" setting keeps them up. Hidden controls are deactivated, so
// their widgets neither draw nor take a finger or a click. The look pad follows the inverted-look
// setting.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"

namespace game::controls {

class TouchControlsVisibility : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> controls;  // the root of the touch controls
    bool shown = false;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<TouchControlsVisibility>& t);

private:
    void Show(bool show);
    unsigned applied_ = ~0u;
};

}  // namespace game::controls
