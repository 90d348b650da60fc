#pragma once
// PadMenuNavigation: the HUD's menus with a game pad. While the pad is the device in use and one of
// the menus is open (the first active one of `menus`: the Controls page before the pause panel it
// sits on, then the fail, mission-complete, phone and weapon panels), one of its buttons is
// selected and marked by `focus`: the d-pad or the left stick steps through them in reading
// order (top to bottom, left to right), A presses the selected one and B steps back as Escape
// does. Nothing is selected at the keyboard and mouse, and the Controls page keeps every pad
// press while it waits for a new binding.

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
    engine::Ref<engine::GameObject> focus;  // the marker laid over the selected button
    engine::Ref<ControlsPage> page;
    engine::Ref<PauseKey> pauseKey;
    std::string selectedName;  // "Parent/Button" of the selected one, empty when none

    void Update() override;

    static void Reflect(engine::TypeBuilder<PadMenuNavigation>& t);

private:
    void Select(engine::Button* button);
    engine::GameObject* OpenMenu() const;
    engine::Ref<engine::GameObject> menu_;
    engine::Ref<engine::Button> selected_;
    bool stickHeld_ = false;
};

}  // namespace game::controls
