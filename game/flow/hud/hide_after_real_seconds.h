#pragma once
// HideAfterRealSeconds: a hint that goes away on its own. Each time its object is shown it counts
// `seconds` of real time (so it also goes while the game is paused) and then hides the object; a
// showing that comes while it counts starts the count again.

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace game {

class HideAfterRealSeconds : public engine::Behaviour {
public:
    float seconds = 8.0f;

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<HideAfterRealSeconds>& t);

private:
    engine::Routine HideLater();
};

}  // namespace game
