// GameManager's vehicle operations: the garage's choice, the code table's entries and the
// leave-me-alone code.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/math/random.h"
#include "game/flow/hud/ui_manager.h"
#include "game/flow/session/game_manager.h"
#include "game/world/ai_manager.h"
#include "services/lab_analytics.h"

namespace game {

namespace {

// Has to match the tag on the police objects exactly; with a different tag the search in
// LeaveMeAlone_Cheat finds nothing and they stay in the scene.
constexpr std::string_view kPoliceTag = "Police";

// Clears both flags together, so that neither keeps the phone animation going after a garage
// order; a missing animator is skipped.
void PutPhoneDown(engine::Animator* animator) {
    if (!animator) return;
    animator->SetBool("PickPhone", false);
    animator->SetBool("PhoneCall", false);
}

}  // namespace

// Hands out the address of the member array itself, not a copy, so a caller sees the templates as
// they are at that moment. SpwanCar takes null as the signal to run LeaveMeAlone_Cheat instead of
// spawning.
std::vector<engine::Ref<engine::GameObject>>* GameManager::TemplatesFor(VehicleCodeAction action) {
    switch (action) {
        case VehicleCodeAction::Car: return &cars;
        case VehicleCodeAction::Bike: return &bikes;
        case VehicleCodeAction::Tractor: return &tractors;
        case VehicleCodeAction::OtherVehicle: return &otherVehicles;
        case VehicleCodeAction::Helicopter: return &helicopter;
        case VehicleCodeAction::LeaveMeAlone: return nullptr;
    }
    // Reached only by a value outside the cases above. A new action that spawns vehicles needs its
    // own case, since null here would make SpwanCar clear the police instead.
    return nullptr;
}

// Turns a button index into a code and lets SpwanCar do the rest. With three entries in
// cheatCodeList, 0 to 2 are accepted, while -1 and 3 warn and return with cheatCodeNumber and the
// phone left as they were. Past that check the panel closes and the phone goes down even if the
// code spawned nothing, because SpwanCar reports no result.
void GameManager::SelectCar(int cheatCode) {
    if (cheatCode < 0 || static_cast<std::size_t>(cheatCode) >= cheatCodeList.size()) {
        engine::Debug::LogWarning("GameManager: the garage has no button " + std::to_string(cheatCode) + " (" +
                                  std::to_string(cheatCodeList.size()) + " in cheatCodeList); nothing spawned");
        return;
    }
    cheatCodeNumber = cheatCodeList[static_cast<std::size_t>(cheatCode)];
    SpwanCar(cheatCodeNumber);
    if (UIManager* ui = UIManager::instance.Get(); ui && ui->mobilePanel) ui->mobilePanel->SetActive(false);
    PutPhoneDown(playerAnimator.Get());
}

void GameManager::SpwanCar(const std::string& cheat) {
    // The point is drawn for every code, as the draw comes before the match: a seeded run keeps
    // its sequence whatever was dialled.
    const int point = engine::Random::Default().Range(0, static_cast<int>(spawnPos.size()));
    if (const VehicleCode* entry = vehicleCodes.Find(cheat)) {
        if (std::vector<engine::Ref<engine::GameObject>>* templates = TemplatesFor(entry->action)) {
            // An empty spawnPos has no element for the drawn point to name, so it is tested before
            // indexing. A drawn entry that is itself empty also gives null, and both cases end in
            // the same warning.
            engine::GameObject* where = spawnPos.empty() ? nullptr : spawnPos[static_cast<std::size_t>(point)].Get();
            // The code table and the template arrays are filled separately, so the index is
            // checked against the array's present size: with four templates, index 3 takes the
            // last one and index 4 gives null.
            engine::GameObject* original = static_cast<std::size_t>(entry->index) < templates->size()
                                               ? (*templates)[static_cast<std::size_t>(entry->index)].Get()
                                               : nullptr;
            if (!where) {
                engine::Debug::LogWarning("GameManager: no spawn point " + std::to_string(point) + "; code " + cheat +
                                          " spawns nothing");
            } else if (!original) {
                engine::Debug::LogWarning("GameManager: no " + std::string(ActionName(entry->action)) + " template " +
                                          std::to_string(entry->index) + "; code " + cheat + " spawns nothing");
            } else if (engine::GameObject* vehicle = engine::Instantiate(*original, where->transform().position(),
                                                                         where->transform().rotation())) {
                vehicle->set_name(original->name());
                // Set only once a copy exists, so after a failed spawn spawnCar still refers to
                // the previous vehicle.
                spawnCar = vehicle;
            }
        } else {
            LeaveMeAlone_Cheat();
        }
    }
    if (engine::Ref<LabAnalytics> analytics = LabAnalytics::Instance()) analytics->LogEvent("cheatcode" + cheat);
}

// Resets the police count, the HUD and the police objects together, so that the three agree
// afterwards. Each manager is looked up on its own: a scene without a HUD still has its count
// cleared and its police removed.
void GameManager::LeaveMeAlone_Cheat() {
    if (AIManager* wanted = AIManager::instance.Get()) wanted->countPoliceCars = 0;
    if (UIManager* ui = UIManager::instance.Get()) {
        for (const engine::Ref<engine::GameObject>& star : ui->stars)
            if (star) star->SetActive(false);
        if (ui->policelight) ui->policelight->SetActive(false);
    }
    for (engine::GameObject* police : engine::GameObject::FindGameObjectsWithTag(kPoliceTag)) engine::Destroy(police);
    engine::Debug::Log("Cheat code of leave me alone function call");
}

}  // namespace game
