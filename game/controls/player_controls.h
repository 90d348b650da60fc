#pragma once
// PlayerControls: puts ControlBindings::Current() and the controls settings onto the player it sits
// on: the character's input components (move keys, sprint, jump, attacks, aim, shoot, ...), the
// ladder and action keys, the holster key, the parachute (it opens on the jump key), and the look
// speed and inverted look of the mouse and the right stick. It loads the saved controls when the
// scene starts and applies them again whenever the Controls page changes them.
//
// While the play has not the input (PlayHasInput: paused, a ModalPanel or a pop-up up) every one of
// those inputs reads nothing, so the character neither acts on a key meant for the menu nor keeps
// it for the moment the play resumes.

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "game/controls/play_input_gate.h"

namespace game::controls {

class PlayerControls : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    // Applies the current bindings and settings now.
    void Apply();

    static void Reflect(engine::TypeBuilder<PlayerControls>& t);

private:
    template <class Visit>
    void ForEachInput(Visit visit);

    unsigned applied_ = ~0u;
    PlayInputHold hold_;
    bool inputsHeld_ = false;
};

// Applies the look speed and inverted look of SETTINGS to the engine's look axes.
struct ControlSettings;
void ApplyLookSettings(const ControlSettings& settings);

}  // namespace game::controls
