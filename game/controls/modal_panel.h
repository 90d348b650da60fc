#pragma once
// ModalPanel: marks a panel that takes the player out of the action while it is shown (the phone,
// the weapon panel, the pause panel and its Controls page, the wasted, fail, mission-complete and
// loading screen; the in-play ad's countdown is a notice, not one). While any is active in the
// hierarchy the mouse pointer is free and every click belongs to the UI. The count follows OnEnable and OnDisable, so it costs nothing per frame.

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game::controls {

class ModalPanel : public engine::Behaviour {
public:
    void OnEnable() override { ++open_; }
    void OnDisable() override { --open_; }

    static bool AnyOpen() { return open_ > 0; }

    static void Reflect(engine::TypeBuilder<ModalPanel>& t) {
        t.Base<engine::Behaviour>().Static("anyOpen", [] { return AnyOpen(); });
    }

private:
    static inline int open_ = 0;
};

}  // namespace game::controls
