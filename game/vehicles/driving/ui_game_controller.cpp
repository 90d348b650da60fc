/*
 * Passes the helicopter's engine buttons on to the registered manager and, once a leaving has
 * started, schedules the removal of the helicopter she flew.
 */
#include "game/vehicles/driving/ui_game_controller.h"

#include "engine/core/runtime.h"
#include "game/vehicles/driving/hellicopter_manager.h"
#include "platform/vehicles/helicopter_controller.h"

namespace game {

void UIGameController::Awake() { runtime = engine::Ref<UIGameController>(this); }

void UIGameController::TurnOnHelicopterEngine() {
    if (HellicopterManager* manager = HellicopterManager::instance.Get()) manager->EnterHelicopter();
}

void UIGameController::TurnOffHelicopterEngine() {
    HellicopterManager* manager = HellicopterManager::instance.Get();
    if (!manager) return;
    // Only a leaving that really started schedules the removal, so a second press while she is
    // already leaving adds no second one. The method is named by string here, so a rename must
    // change it too.
    if (manager->ExitFromHelicopter()) Invoke("DestroyHelicopter", kDestroyDelay);
}

// The one she left: the pad's, or one the phone brought.
void UIGameController::DestroyHelicopter() {
    const HellicopterManager* manager = HellicopterManager::instance.Get();
    if (platform::vehicles::HelicopterController* flown = manager ? manager->Helicopter() : nullptr) {
        engine::Destroy(&flown->gameObject());
        return;
    }
    // Reached when there is no manager or it knows no helicopter; helicopterParent is then removed
    // instead.
    if (engine::GameObject* helicopter = helicopterParent.Get()) engine::Destroy(helicopter);
}

void UIGameController::Reflect(engine::TypeBuilder<UIGameController>& t) {
    t.Base<engine::Behaviour>()
        .Static("runtime", [] { return runtime.Get(); })
        .Field("helicopterParent", &UIGameController::helicopterParent)
        .Operation("TurnOnHelicopterEngine", &UIGameController::TurnOnHelicopterEngine)
        .Operation("TurnOffHelicopterEngine", &UIGameController::TurnOffHelicopterEngine)
        .Operation("DestroyHelicopter", &UIGameController::DestroyHelicopter);
}

}  // namespace game
