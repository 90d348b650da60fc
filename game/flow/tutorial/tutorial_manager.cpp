/*
 * Shows or hides the tutorial's objects according to the saved flag: Start picks the state when
 * the scene begins, and setTutComplete ends the tutorial during play. Both hide through
 * HideTutorialUi, so an object added to the tutorial's UI belongs there as well as in Start's
 * showing branch.
 */
#include "game/flow/tutorial/tutorial_manager.h"

#include "engine/prefs/player_prefs.h"
#include "keys/save_keys.h"

namespace game {
namespace {

// Scene arrays may hold empty slots (an object removed from the scene); those are passed over.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void TutorialManager::Start() {
    if (engine::PlayerPrefs::GetInt(SaveKeys::Tutorial) != 0) {
        HideTutorialUi();
        for (const auto& car : cars) Show(car, true);
        return;
    }
    // Each panel is set, not just the first, so panels left active in the scene are switched off;
    // an empty list does nothing.
    for (std::size_t i = 0; i < tutpanels.size(); ++i) Show(tutpanels[i], i == 0);
    Show(tutpanel, true);
    Show(targetObject, true);
    for (const auto& car : cars) Show(car, false);
}

void TutorialManager::setTutComplete() {
    engine::PlayerPrefs::SetInt(SaveKeys::Tutorial, 1);
    HideTutorialUi();
}

void TutorialManager::HideTutorialUi() {
    for (const auto& panel : tutpanels) Show(panel, false);
    Show(tutpanel, false);
    Show(targetObject, false);
}

void TutorialManager::Reflect(engine::TypeBuilder<TutorialManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("tutpanels", &TutorialManager::tutpanels)
        .Field("tutpanel", &TutorialManager::tutpanel)
        .Field("targetObject", &TutorialManager::targetObject)
        .Field("cars", &TutorialManager::cars)
        .Operation("setTutComplete", &TutorialManager::setTutComplete);
}

}  // namespace game
