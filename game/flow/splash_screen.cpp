/*
 * Runs two routes to the next scene, a timed bar in Update and a coroutine started by accepting
 * the privacy prompt. Both go through BeginLoad, which keeps the operation so that the later route
 * gets the one already started. The timed route only starts the load, while the coroutine also
 * waits for it and draws its progress.
 */
#include "game/flow/splash_screen.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "keys/save_keys.h"
#include "services/lab_analytics.h"

namespace game {

void SplashScreen::Start() {
    LabAnalytics::Instance()->LogEvent("spalsh_screen");
    isLoad = true;
}

void SplashScreen::Update() {
    if (!isLoad) return;
    loadingBar->set_fillAmount(loadingBar->fillAmount() + loadDelay * engine::Time::deltaTime);
    // An exact test, so it needs the image to cap its fill at 1. At loadDelay 0.04 an empty bar
    // takes 1 / 0.04 = 25 seconds.
    if (loadingBar->fillAmount() == 1.0f) {
        BeginLoad();
        isLoad = false;
    }
}

void SplashScreen::AcceptPrivacy() {
    engine::PlayerPrefs::SetInt(SaveKeys::Privacy, 1);
    StartCoroutine(LoadSceneAsync());
    privacyPanel->SetActive(false);
}

void SplashScreen::VisitPrivacy() { engine::Application::OpenURL(privacyPolicyUrl); }

engine::Routine SplashScreen::LoadSceneAsync() {
    loadingPanel->SetActive(true);
    // Here loadDelay counts as seconds, so the same 0.04 is a barely visible pause.
    co_await engine::WaitForSeconds{loadDelay};
    std::shared_ptr<engine::AsyncOperation> op = BeginLoad();
    if (!op) co_return;
    while (!op->isDone()) {
        // Progress is scaled so that 0.9 already fills the bar: 0.45 shows as half.
        loadingBar->set_fillAmount(std::clamp(op->progress() / 0.9f, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
}

std::shared_ptr<engine::AsyncOperation> SplashScreen::BeginLoad() {
    // Tests the flag rather than load_, because a failed request leaves load_ null and would
    // otherwise be repeated.
    if (loadRequested_) return load_;
    loadRequested_ = true;  // a scene that cannot be loaded is reported once, not every frame
    ++loadRequests_;
    load_ = engine::SceneManager::LoadSceneAsync(sceneToLoad);
    return load_;
}

void SplashScreen::Reflect(engine::TypeBuilder<SplashScreen>& t) {
    t.Base<engine::Behaviour>()
        .Field("loadingPanel", &SplashScreen::loadingPanel)
        .Field("privacyPanel", &SplashScreen::privacyPanel)
        .Field("loadingBar", &SplashScreen::loadingBar)
        .Field("loadingPercantage", &SplashScreen::loadingPercantage)
        .Field("sceneToLoad", &SplashScreen::sceneToLoad)
        .Field("loadDelay", &SplashScreen::loadDelay)
        .Field("isLoad", &SplashScreen::isLoad)
        .Property("loadStarted", [](SplashScreen& s) { return s.loadStarted(); })
        .Property("loadRequests", [](SplashScreen& s) { return s.loadRequests(); })
        .Operation("AcceptPrivacy", &SplashScreen::AcceptPrivacy)
        .Operation("VisitPrivacy", &SplashScreen::VisitPrivacy)
        .Action("LoadSceneAsync", [](SplashScreen& s) { s.StartCoroutine(s.LoadSceneAsync()); });
}

}  // namespace game
