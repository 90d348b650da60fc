/*
 * Makes the panel's CanvasGroup not interactable on enable, adds up unscaled time in Update and
 * restores it once the count reaches the limit.
 */
#include "game/controls/opening_click_guard.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"

namespace game::controls {

engine::CanvasGroup* OpeningClickGuard::Group() {
    auto* group = GetComponent<engine::CanvasGroup>();
    return group ? group : gameObject().AddComponent<engine::CanvasGroup>();
}

void OpeningClickGuard::OnEnable() {
    openFor = 0.0f;
    // With seconds at 0 nothing is locked, and Update returns at once.
    if (seconds > 0.0f) Group()->interactable = false;
}

// Covers a panel closed before the wait ends, which would otherwise leave the group locked.
void OpeningClickGuard::OnDisable() { Group()->interactable = true; }

void OpeningClickGuard::Update() {
    if (openFor >= seconds) return;
    openFor += engine::Time::unscaledDeltaTime;
    if (openFor >= seconds) Group()->interactable = true;
}

void OpeningClickGuard::Reflect(engine::TypeBuilder<OpeningClickGuard>& t) {
    t.Base<engine::Behaviour>()
        .Field("seconds", &OpeningClickGuard::seconds)
        .Field("openFor", &OpeningClickGuard::openFor);
}

}  // namespace game::controls
