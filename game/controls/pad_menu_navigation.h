#pragma once
// PadMenuNavigation: a screen's menus with a game pad alone — the HUD's (the Controls page before
// the pause panel it sits on, then the fail, mission-complete, phone and weapon panels), the main
// menu's (its settings panel before the button column), the boot screen's privacy prompt. While
// the pad is the device in use and one of the menus is open (the first active one of `menus`; a
// native dialog drawn in the window comes before them all, since it covers them and takes their
// clicks), one of its buttons is selected and marked by `focus`: the d-pad or the left stick steps
// through them in reading order (top to bottom, left to right), A presses the selected one and B
// steps back: through the pause key where there is one (as Escape does), else by pressing the open
// menu's button named `backButton` if it has one. A menu that opens selects its first button and
// takes no step or press in that frame: the player sees where she is before anything moves. Nothing is selected
// at the keyboard and mouse, and the Controls page keeps every pad press while it waits for a new
// binding.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/controls/controls_page.h"
#include "game/controls/pause_key.h"

namespace game::controls {

class PadMenuNavigation : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> menus;
    // The marker laid over the selected button. It goes back under its first parent whenever no
    // button of the open menu holds it, so it never dies with a dialog that closes.
    engine::Ref<engine::GameObject> focus;
    engine::Ref<ControlsPage> page;
    engine::Ref<PauseKey> pauseKey;
    std::string backButton = "CloseButton";
    std::string selectedName;  // "Parent/Button" of the selected one, empty when none

    void Update() override;

    static void Reflect(engine::TypeBuilder<PadMenuNavigation>& t);

private:
    void Select(engine::Button* button);
    void ParkFocus();
    void Back(engine::GameObject& menu);
    engine::GameObject* OpenMenu() const;
    engine::Ref<engine::GameObject> menu_;
    engine::Ref<engine::Button> selected_;
    engine::Ref<engine::Transform> focusHome_;
    bool stickHeld_ = false;
};

}  // namespace game::controls
