#pragma once
// PointerCapture: desktop mouse look. While the player is in the action the pointer is held
// (engine::Cursor locked: hidden, only its movement reported) and the mouse turns the camera;
// the moment anything asks for the pointer it is let go, mouse movement stops turning the camera,
// and clicks belong to the UI:
//   - a panel is open (ModalPanel: phone, weapons, pause, Controls page, wasted, fail, mission
//     complete, loading), a pop-up, dialog or full-screen ad is up, or the game is frozen (the pause);
//   - the window has lost the focus;
//   - the player is dead, or there is no player;
//   - the player uses the touch screen;
//   - the free-pointer key is held (to click the HUD's buttons).
// Clicks: with the pointer free, a press on a widget (or anywhere while a panel is open) is the
// UI's and never reaches the character; with it held, presses go to the character and the UI
// sees none (the hidden pointer rests wherever it was), nor do the touch controls (the mouse stops
// acting as a finger).
//
// One per play scene, on the HUD; it gives the pointer back when it goes.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"

namespace game::controls {

struct CaptureConditions {
    bool playing = false;     // a live player in the scene
    bool focused = false;     // the window has the focus
    bool panelOpen = false;   // a ModalPanel is shown
    bool dialogOpen = false;  // a pop-up, native dialog or full-screen ad is up
    bool frozen = false;      // the time scale is 0 (paused, an ad on screen)
    bool touchInUse = false;  // the touch screen was the last device used
    bool freeHeld = false;    // the free-pointer binding is held
};

bool ShouldCapture(const CaptureConditions& c);

class PointerCapture : public engine::Behaviour {
public:
    bool captured = false;  // what the last frame decided

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<PointerCapture>& t);

private:
    CaptureConditions Observe();
    engine::Ref<engine::GameObject> player_;
};

}  // namespace game::controls
