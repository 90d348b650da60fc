#include "game/flow/hud/hide_after_real_seconds.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace game {

// Routines stop when the object is hidden, so a fresh showing always counts from the start.
void HideAfterRealSeconds::OnEnable() { StartCoroutine(HideLater()); }

engine::Routine HideAfterRealSeconds::HideLater() {
    // A bad value in the scene is no reason to keep a hint up for ever, nor to never show it.
    const float wait = std::isfinite(seconds) && seconds > 0 ? seconds : 8.0f;
    co_await engine::WaitForSecondsRealtime{wait};
    gameObject().SetActive(false);
}

void HideAfterRealSeconds::Reflect(engine::TypeBuilder<HideAfterRealSeconds>& t) {
    t.Base<engine::Behaviour>().Field("seconds", &HideAfterRealSeconds::seconds);
}

}  // namespace game
