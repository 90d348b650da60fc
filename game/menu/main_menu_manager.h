#pragma once
// MainMenu_Manager: the hub between runs. On its first update it sets the time scale back to 1,
// starts the menu music, grants the starting cash once per installation ("currencycheck" 0 ->
// "totalcash" = initalCoins, "currencycheck" = 1; a balance earned later is never overwritten),
// applies the saved graphics quality and reports "mainmenu_screen". Every frame it shows the cash
// balance. Its buttons lead into play or character selection through the loading routine (the
// loading panel, loadDelay seconds of game time, the scene load, then an interstitial over the
// change), open the settings panel, switch the quality and the sound, and open the store and
// policy pages.
//
// Invariants: after a quality choice exactly one of the three check marks is shown; the sound
// toggle is per visit (not saved) but the master volume it sets stays for later scenes.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/store_links.h"

namespace game {

class MainMenu_Manager : public engine::Behaviour {
public:
    int initalCoins = 0;
    float loadDelay = 1.0f;
    engine::Ref<engine::Image> loadingBar;  // in the layout; not driven here
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<engine::Text> coinAmountText;
    engine::Ref<engine::GameObject> lowGraphicCheck;
    engine::Ref<engine::GameObject> medGraphicCheck;
    engine::Ref<engine::GameObject> highGraphicCheck;
    engine::Ref<engine::GameObject> soundCheckImage;
    bool isSound = true;

    StoreLinks links;  // configuration: store host, package, developer, privacy page

    void Start() override;
    void Update() override;

    void CoinsAmountText();
    void SetInitalCoin();
    void Play();
    void Game();
    engine::Routine Loading(std::string scene);
    void Setting();
    void CloseSetting();
    void SoundOnOff();
    void GraphicQualitySelection(int quality);
    void PrivacyPolicy();
    void RateUs();
    void MoreGames();
    void ShowInterstitialAd();
    void ExitGame();

    static void Reflect(engine::TypeBuilder<MainMenu_Manager>& t);

private:
    void StartLoading(const std::string& scene) { StartCoroutine(Loading(scene)); }
    static void ClickSound();
    static void Report(const std::string& event);
};

}  // namespace game
