/*
 * Turns one key press into at most one action. Press goes down a fixed chain of checks and returns
 * at the first that applies, so the order of the checks is the order of precedence. Update calls
 * it for the keyboard and the Pause binding, and PadMenuNavigation calls it directly to step back.
 * No state is kept between presses: the outcome depends on what is up at that moment.
 */
#include "game/controls/pause_key.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/controls/binding_reader.h"
#include "game/flow/hud/registry_lookup.h"
#include "game/flow/hud/ui_manager.h"
#include "platform/dialogs/native_dialogs.h"

namespace game::controls {

// A panel that is missing under this object counts as not shown.
bool PauseKey::Shown(const char* name) {
    engine::Transform* t = transform().Find(name);
    return t && t->gameObject().activeInHierarchy();
}

void PauseKey::Update() {
    // A key the Controls page is taking as a new binding is not a pause.
    const ControlsPage* open = page.Get();
    const bool pageTakesIt = open && (open->listening || open->boundThisFrame());
    const bool escape = engine::Input::GetKeyDown(engine::KeyCode::Escape);
    // Escape passes even while the page is listening, since Press offers it to the page's Back
    // first. The Pause binding is held off, or choosing its key would also pause the game.
    if (escape || (!pageTakesIt && BindingDown("Pause"))) Press();
}

void PauseKey::Press() {
    if (ControlsPage* open = page.Get(); open && open->Back()) return;
    if (platform::dialogs::NativeDialogs::Current()) return;
    // During a cutscene the key skips it once it can be skipped, as its button would.
    if (engine::GameObject* skip = engine::GameObject::Find("SkipButton"))
        if (auto* button = skip->GetComponent<engine::Button>(); button && button->IsClickable()) {
            button->Press();
            return;
        }
    if (UIManager* ui = UIManager::instance.Get()) {
        if (engine::GameObject* phone = ui->mobilePanel.Get(); phone && phone->activeInHierarchy()) {
            ui->MenuBackButton();
            return;
        }
        if (engine::GameObject* weapons = ui->weaponPanel.Get(); weapons && weapons->activeInHierarchy()) {
            if (ui->isEnable) ui->EnableDisableGunsInventory();
            else weapons->SetActive(false);
            return;
        }
    }
    // This has to come before the time scale test below: a paused game is frozen too, and would
    // otherwise never be resumed from here.
    if (Shown("PausePanel")) {
        game::hud::InvokeByName("GameManager", "ResumeGame");
        return;
    }
    for (const char* panel : {"WastedPanel", "FailPanel", "MissionCompletePanel", "LoadingPanel", "AdsLoadingPanel"})
        if (Shown(panel)) return;
    if (engine::Time::timeScale == 0.0f) return;
    game::hud::InvokeByName("GameManager", "PauseGame");
}

void PauseKey::Reflect(engine::TypeBuilder<PauseKey>& t) {
    t.Base<engine::Behaviour>().Field("page", &PauseKey::page).Operation("Press", &PauseKey::Press);
}

}  // namespace game::controls
