/*
 * Hides or restores a set of HUD canvases through their canvas groups, and keeps a count shared by
 * all curtains so AnyClosed can answer without finding one.
 */
#include "game/flow/hud/hud_curtain.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace game {

void HudCurtain::HideHud() { Apply(false); }

void HudCurtain::ShowHud() { Apply(true); }

void HudCurtain::OnDestroy() {
    // Gives back this curtain's share of the static count, which outlives the scene.
    if (isHidden) --closed_;  // a scene left during its cutscene
    isHidden = false;
}

void HudCurtain::Apply(bool visible) {
    // Counts only real changes: a second HideHud finds isHidden already true and adds nothing, so
    // one ShowHud still balances it.
    if (isHidden == visible) closed_ += visible ? -1 : 1;
    isHidden = !visible;
    for (const engine::Ref<engine::GameObject>& root : hudRoots) {
        engine::GameObject* go = root.Get();
        if (!go) continue;  // a canvas that went with its scene
        auto* group = go->GetComponent<engine::CanvasGroup>();
        if (!group) group = go->AddComponent<engine::CanvasGroup>();
        group->alpha = visible ? 1.0f : 0.0f;
        group->interactable = visible;
        group->blocksRaycasts = visible;
    }
}

void HudCurtain::Reflect(engine::TypeBuilder<HudCurtain>& t) {
    t.Base<engine::Behaviour>()
        .Field("hudRoots", &HudCurtain::hudRoots)
        .Field("isHidden", &HudCurtain::isHidden)
        .Operation("HideHud", &HudCurtain::HideHud)
        .Operation("ShowHud", &HudCurtain::ShowHud);
}

}  // namespace game
