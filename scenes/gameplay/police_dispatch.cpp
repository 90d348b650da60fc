#include "scenes/gameplay/police_dispatch.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "game/flow/hud/ui_manager.h"
#include "platform/character/ai_controller_interface.h"
#include "scenes/people/ai_character_builder.h"

namespace game::scenes {

bool PlayerWanted() {
    if (PoliceHostile()) return true;
    UIManager* hud = UIManager::instance.Get();
    engine::GameObject* light = hud ? hud->policelight.Get() : nullptr;
    return light && light->activeSelf();
}

// Runs after the officer's AI has started (it is added after the chain), so the target it takes
// is not cleared by the AI choosing its default state.
void PoliceDispatch::Start() {
    if (!PlayerWanted()) return;
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    auto* ai = gameObject().GetComponent<platform::character::IAIController>();
    if (!player || !ai || ai->IsDead()) return;
    SetPoliceHostile(true);
    ai->SetCurrentTarget(&player->transform());
}

void PoliceDispatch::Reflect(engine::TypeBuilder<PoliceDispatch>& t) { t.Base<engine::Behaviour>(); }

}  // namespace game::scenes
