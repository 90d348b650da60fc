/*
 * Runs the main menu: Start prepares the session and the button handlers do the rest, mostly a
 * click sound followed by one action. Play and Game both go through StartLoading into the Loading
 * coroutine, which covers the scene change. Cash, the first-grant flag and the graphics level live
 * in PlayerPrefs, while sound state sits in isSound and the listener's master volume. Sound
 * manager, analytics and ads are looked up at each use and may be absent.
 */
#include "game/menu/main_menu_manager.h"

#include "engine/core/quality_levels.h"

#include "ads/ads_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "game/flow/sound_manager.h"
#include "game/flow/sound_toggle.h"
#include "keys/save_keys.h"
#include "services/lab_analytics.h"

namespace game {

void MainMenu_Manager::Start() {
    // A run left paused could otherwise carry its time scale in here, and Loading's wait, which
    // counts game time, would never finish at scale 0.
    engine::Time::timeScale = 1.0f;
    if (SoundManager::SoundManager_) SoundManager::SoundManager_->playMainMenuSounds();
    if (engine::PlayerPrefs::GetInt(SaveKeys::CurrencyCheck) == 0) SetInitalCoin();
    // The saved level takes the same path as a button press, so check marks and render settings
    // agree from the start; a valid level is simply written back unchanged.
    GraphicQualitySelection(engine::PlayerPrefs::GetInt(SaveKeys::GraphicsSettings));
    FollowMasterVolume(isSound, soundCheckImage.Get());
    Report("mainmenu_screen");
}

void MainMenu_Manager::Update() {
    CoinsAmountText();
    FollowMasterVolume(isSound, soundCheckImage.Get());
}

void MainMenu_Manager::CoinsAmountText() {
    if (coinAmountText) coinAmountText->text = std::to_string(engine::PlayerPrefs::GetInt(SaveKeys::TotalCash));
}

// Overwrites the balance instead of adding to it. The once-only check is in Start, so a call from
// elsewhere resets earned cash to initalCoins.
void MainMenu_Manager::SetInitalCoin() {
    engine::PlayerPrefs::SetInt(SaveKeys::TotalCash, initalCoins);
    engine::PlayerPrefs::SetInt(SaveKeys::CurrencyCheck, 1);
}

void MainMenu_Manager::Play() {
    ClickSound();
    StartLoading("GamePlay");
}

void MainMenu_Manager::Game() {
    ClickSound();
    StartLoading("CharacterSelection");
}

// The scene name is taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the wait.
engine::Routine MainMenu_Manager::Loading(std::string scene) {
    loadingPanel->SetActive(true);
    co_await engine::WaitForSeconds{loadDelay};
    if (!engine::SceneManager::LoadScene(scene)) {
        // The scene manager has said why; the menu stays usable.
        loadingPanel->SetActive(false);
        co_return;
    }
    // Reached only when the load was accepted, so a failed load shows no ad.
    ShowInterstitialAd();
}

void MainMenu_Manager::Setting() {
    ClickSound();
    settingPanel->SetActive(true);
    Report("setting_panel");
}

void MainMenu_Manager::CloseSetting() {
    ClickSound();
    settingPanel->SetActive(false);
}

void MainMenu_Manager::SoundOnOff() {
    isSound = !isSound;
    if (soundCheckImage) soundCheckImage->SetActive(isSound);
    // The listener's volume is global, so muting here silences the whole game and not just the
    // menu.
    engine::AudioListener::volume = isSound ? 1.0f : 0.0f;
}

void MainMenu_Manager::GraphicQualitySelection(int quality) {
    // Levels are 0 low, 1 medium, 2 high. Anything else returns before a mark, the saved value or
    // the render settings change, so 3 leaves the previous choice in place.
    if (quality < 0 || quality > 2) return;
    if (lowGraphicCheck) lowGraphicCheck->SetActive(quality == 0);
    if (medGraphicCheck) medGraphicCheck->SetActive(quality == 1);
    if (highGraphicCheck) highGraphicCheck->SetActive(quality == 2);
    engine::PlayerPrefs::SetInt(SaveKeys::GraphicsSettings, quality);
    engine::QualityLevels::Set(quality);  // the level's render settings follow
}

void MainMenu_Manager::PrivacyPolicy() {
    ClickSound();
    engine::Application::OpenURL(links.privacyPolicyUrl);
}

void MainMenu_Manager::RateUs() {
    ClickSound();
    engine::Application::OpenURL(links.AppDetailsUrl());
}

void MainMenu_Manager::MoreGames() {
    ClickSound();
    engine::Application::OpenURL(links.DeveloperUrl());
}

void MainMenu_Manager::ShowInterstitialAd() {
    if (engine::Ref<AdsManager> ads = AdsManager::Instance()) ads->ShowAds();
    else engine::Debug::LogWarning("MainMenu_Manager: no AdsManager in the loaded scenes; no interstitial");
}

void MainMenu_Manager::ExitGame() {
    // The ad and the event are requested first, because Quit ends the application.
    ShowInterstitialAd();
    Report("exit_game");
    engine::Application::Quit();
}

void MainMenu_Manager::ClickSound() {
    if (SoundManager::SoundManager_) SoundManager::SoundManager_->playButtonClickSound();
}

void MainMenu_Manager::Report(const std::string& event) {
    if (engine::Ref<LabAnalytics> analytics = LabAnalytics::Instance()) analytics->LogEvent(event);
    else engine::Debug::Log(event);  // no analytics in this run; the log still shows the moment
}

// The operation "Loading" is bound to StartLoading, because calling the coroutine directly would
// only give back a routine without handing it to StartCoroutine.
void MainMenu_Manager::Reflect(engine::TypeBuilder<MainMenu_Manager>& t) {
    t.Base<engine::Behaviour>()
        .Field("initalCoins", &MainMenu_Manager::initalCoins)
        .Field("loadDelay", &MainMenu_Manager::loadDelay)
        .Field("loadingBar", &MainMenu_Manager::loadingBar)
        .Field("loadingPanel", &MainMenu_Manager::loadingPanel)
        .Field("settingPanel", &MainMenu_Manager::settingPanel)
        .Field("coinAmountText", &MainMenu_Manager::coinAmountText)
        .Field("lowGraphicCheck", &MainMenu_Manager::lowGraphicCheck)
        .Field("medGraphicCheck", &MainMenu_Manager::medGraphicCheck)
        .Field("highGraphicCheck", &MainMenu_Manager::highGraphicCheck)
        .Field("soundCheckImage", &MainMenu_Manager::soundCheckImage)
        .Field("isSound", &MainMenu_Manager::isSound)
        .Operation("CoinsAmountText", &MainMenu_Manager::CoinsAmountText)
        .Operation("SetInitalCoin", &MainMenu_Manager::SetInitalCoin)
        .Operation("Play", &MainMenu_Manager::Play)
        .Operation("Game", &MainMenu_Manager::Game)
        .Operation("Loading", &MainMenu_Manager::StartLoading)
        .Operation("Setting", &MainMenu_Manager::Setting)
        .Operation("CloseSetting", &MainMenu_Manager::CloseSetting)
        .Operation("SoundOnOff", &MainMenu_Manager::SoundOnOff)
        .Operation("GraphicQualitySelection", &MainMenu_Manager::GraphicQualitySelection)
        .Operation("PrivacyPolicy", &MainMenu_Manager::PrivacyPolicy)
        .Operation("RateUs", &MainMenu_Manager::RateUs)
        .Operation("MoreGames", &MainMenu_Manager::MoreGames)
        .Operation("ShowInterstitialAd", &MainMenu_Manager::ShowInterstitialAd)
        .Operation("ExitGame", &MainMenu_Manager::ExitGame);
}

}  // namespace game
