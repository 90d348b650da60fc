/*
 * Tracks the player's stay in and exit from a trigger volume in one static flag that all instances
 * share.
 */
#include "game/world/indoor_check.h"

#include "game/flow/hud/ui_manager.h"
#include "game/world/traffic_trigger.h"

namespace game {

// Repeats each step, so leaving one of two overlapping volumes sets the flag only until the
// other's next stay.
void IndoorCheck::OnTriggerStay(engine::Collider& other) {
    if (TrafficTrigger::Tagged(other, "Player")) isIndoorCheck = false;
}

void IndoorCheck::OnTriggerExit(engine::Collider& other) {
    if (!TrafficTrigger::Tagged(other, "Player")) return;
    isIndoorCheck = true;
    if (UIManager* hud = UIManager::instance.Get(); hud && hud->callingText) hud->callingText->text.clear();
}

void IndoorCheck::Reflect(engine::TypeBuilder<IndoorCheck>& t) {
    t.Base<engine::Behaviour>().Static("isIndoorCheck", [] { return isIndoorCheck; });
}

}  // namespace game
