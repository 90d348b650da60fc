#pragma once
// OpeningClickGuard: a panel that opens by itself in the middle of the action (mission complete,
// mission failed) takes no click, tap or pad press for its first moments. A player still firing
// at the last gangster, or clicking as she falls, would otherwise press the button that comes up
// under the freed pointer (Next sits where the crosshair was) without ever seeing the panel. The
// panel's buttons show as disabled meanwhile; the wait is real time, as these panels may freeze
// the game.

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace engine {
class CanvasGroup;
}

namespace game::controls {

class OpeningClickGuard : public engine::Behaviour {
public:
    float seconds = 0.6f;
    float openFor = 0.0f;  // real seconds since the panel opened

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<OpeningClickGuard>& t);

private:
    engine::CanvasGroup* Group();
};

}  // namespace game::controls
