#pragma once
// Whether the play has the keys and buttons now. It has not while the game is frozen (the pause
// panel, the fail and mission-complete dialogs, an ad: time scale 0), while a ModalPanel is shown
// (the phone, the weapon panel, the loading screen), while a cutscene has the screen (its
// HudCurtain is closed) or while a pop-up dialog is up: a key pressed
// then belongs to the menu on screen, and must neither take a gun, holster it, jump nor be kept
// for the moment the play resumes.
//
// PlayInputHold turns that into what the character's inputs read: held from the first frame the
// play loses the input to the frame after it gets it back, so the press that closes a menu (the
// pad's B, which is also Roll) is never read by the play as well, whichever runs first that frame.

namespace game::controls {

bool PlayHasInput();

class PlayInputHold {
public:
    // Once a frame: whether the play's inputs read nothing this frame.
    bool Update() {
        const bool lost = !PlayHasInput();
        const bool held = lost || lostLastFrame_;
        lostLastFrame_ = lost;
        return held;
    }

private:
    bool lostLastFrame_ = false;
};

}  // namespace game::controls
