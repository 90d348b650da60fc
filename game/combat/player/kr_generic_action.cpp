#include "game/combat/player/player_chains.h"

namespace game {

// Unlike the package, a trigger only becomes current while no action is running (walking through
// another trigger mid-action must not swap the action under the character), and the trigger
// validates the character before the listener announces it.
void krGenericAction::CheckForTriggerAction() {
    if ((actionTriggers.empty() && !triggerAction) || isLockTriggerEvents) return;
    platform::character::GenericActionTrigger* nearest = GetNearAction();
    if (!doingCustomAction && nearest != triggerAction) {
        triggerAction = nearest;
        if (triggerAction) {
            triggerAction->OnValidate.Invoke(&gameObject());
            OnEnterTriggerAction.Invoke(triggerAction);
        }
    }
    TriggerActionInput();
}

void krGenericAction::Reflect(engine::TypeBuilder<krGenericAction>& t) {
    t.Base<Base>().Operation("CheckForTriggerAction", &krGenericAction::CheckForTriggerAction);
}

}  // namespace game
