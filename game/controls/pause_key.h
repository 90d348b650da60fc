#pragma once
// PauseKey: Escape (and the Pause binding, Start on a pad) as a desktop player expects it. One
// press does the first of these that applies:
//   1. on the Controls page: stop waiting for a key, else close the page (back to the pause panel);
//   2. a pop-up or dialog is up: nothing (it wants an answer);
//   3. the phone is open: one step back, as its Back button (from its home menu it closes);
//   4. the weapon panel is open: close it;
//   5. paused: resume;
//   6. a wasted, fail, mission-complete or loading panel is up, or the game is frozen: nothing;
//   7. otherwise: pause.
// Panels are found under the HUD this sits on, by name; the session is reached by type name.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "game/controls/controls_page.h"

namespace game::controls {

class PauseKey : public engine::Behaviour {
public:
    engine::Ref<ControlsPage> page;

    void Update() override;
    // What one press does now (the steps above).
    void Press();

    static void Reflect(engine::TypeBuilder<PauseKey>& t);

private:
    bool Shown(const char* name);
};

}  // namespace game::controls
