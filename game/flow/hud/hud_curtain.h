#pragma once
// HudCurtain: takes the play HUD off the screen while a cutscene runs and puts it back after. It
// hides each HUD canvas through a canvas group (nothing drawn, no taps caught) instead of
// deactivating it, so the HUD's own per-frame work (the bars, the weapon hotkeys, the hint timer)
// goes on and finds everything where it was when the curtain opens again.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class HudCurtain : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> hudRoots;  // the canvases it hides
    bool isHidden = false;

    void HideHud();
    void ShowHud();
    void OnDestroy() override;

    // Whether any curtain is closed now: a cutscene has the screen, and the play has no keys.
    static bool AnyClosed() { return closed_ > 0; }

    static void Reflect(engine::TypeBuilder<HudCurtain>& t);

private:
    void Apply(bool visible);
    static inline int closed_ = 0;  // curtains hidden now
};

}  // namespace game
