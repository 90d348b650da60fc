#include "game/menu/main_menu_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {
namespace {

// A menu scene with the manager and the objects it drives, in the build list as "Menu".
class MainMenuTest : public GameTest {
protected:
    MainMenuTest() {
        engine::QualitySettings::qualityLevel = 0;
        engine::AudioListener::volume = 1.0f;
        runtime->AddScene("Menu", [this](engine::Scene&) { Build(); });
        runtime->AddScene("Other", [](engine::Scene&) {});
    }
    ~MainMenuTest() override {
        engine::AudioListener::volume = 1.0f;
        engine::QualitySettings::qualityLevel = 0;
        engine::Time::timeScale = 1.0f;
    }

    void Build() {
        menu = engine::GameObject::Create("Menu")->AddComponent<MainMenu_Manager>();
        menu->initalCoins = 750;
        menu->loadDelay = 0.5f;
        menu->coinAmountText = engine::GameObject::Create("Cash")->AddComponent<engine::Text>();
        menu->loadingPanel = engine::GameObject::Create("Loading");
        menu->loadingPanel->SetActive(false);
        menu->settingPanel = engine::GameObject::Create("Settings");
        menu->settingPanel->SetActive(false);
        menu->lowGraphicCheck = engine::GameObject::Create("Low");
        menu->medGraphicCheck = engine::GameObject::Create("Medium");
        menu->highGraphicCheck = engine::GameObject::Create("High");
        menu->soundCheckImage = engine::GameObject::Create("SoundCheck");
        menu->links.storeHost = "store.example.com";
        menu->links.developerName = "Neon Sprawl Studio";
    }
    void OpenMenu() {
        engine::SceneManager::LoadScene("Menu");
        runtime->RunFrames(3);
    }
    std::string Checks() const {
        return std::string(menu->lowGraphicCheck->activeSelf() ? "L" : "-") +
               (menu->medGraphicCheck->activeSelf() ? "M" : "-") + (menu->highGraphicCheck->activeSelf() ? "H" : "-");
    }

    MainMenu_Manager* menu = nullptr;
};

TEST_F(MainMenuTest, TheStartingCashIsGrantedOncePerInstallation) {
    engine::Time::timeScale = 0.0f;  // as a failed mission leaves it
    OpenMenu();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("totalcash"), 750);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("currencycheck"), 1);
    EXPECT_EQ(menu->coinAmountText->text, "750");

    engine::PlayerPrefs::SetInt("totalcash", 120);  // spent some
    OpenMenu();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("totalcash"), 120) << "a second visit keeps the balance";
    EXPECT_EQ(menu->coinAmountText->text, "120");
    EXPECT_TRUE(Logged("mainmenu_screen"));
}

TEST_F(MainMenuTest, QualitySelectionShowsOneCheckAndIgnoresUnknownLevels) {
    engine::PlayerPrefs::SetInt("GraphicsSettings", 2);
    OpenMenu();
    EXPECT_EQ(Checks(), "--H") << "the saved quality is applied on start";
    EXPECT_EQ(engine::QualitySettings::qualityLevel, 2);

    struct Case {
        int quality;
        const char* checks;
        int saved;
    };
    const Case cases[] = {{0, "L--", 0}, {1, "-M-", 1}, {3, "-M-", 1}, {-1, "-M-", 1}, {2, "--H", 2}, {99, "--H", 2}};
    for (const Case& c : cases) {
        menu->GraphicQualitySelection(c.quality);
        EXPECT_EQ(Checks(), c.checks) << c.quality;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("GraphicsSettings"), c.saved) << c.quality;
        EXPECT_EQ(engine::QualitySettings::qualityLevel, c.saved) << c.quality;
    }
}

TEST_F(MainMenuTest, TheSoundToggleFlipsTheMasterVolumeWithoutSavingIt) {
    OpenMenu();
    menu->SoundOnOff();
    EXPECT_FALSE(menu->isSound);
    EXPECT_FALSE(menu->soundCheckImage->activeSelf());
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    menu->SoundOnOff();
    EXPECT_TRUE(menu->soundCheckImage->activeSelf());
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Vol"));
}

TEST_F(MainMenuTest, LoadingAMissingSceneFailsCleanlyAndTheMenuStays) {
    OpenMenu();
    menu->Play();
    EXPECT_TRUE(menu->loadingPanel->activeSelf());
    runtime->RunFrames(60);  // past loadDelay
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_FALSE(menu->loadingPanel->activeSelf()) << "the menu is usable again";
    EXPECT_TRUE(Logged("GamePlay"));
}

TEST_F(MainMenuTest, LoadingWaitsTheDelayThenReplacesTheMenu) {
    OpenMenu();
    engine::Ref<MainMenu_Manager> handle(menu);
    menu->StartCoroutine(menu->Loading("Other"));
    runtime->RunFrames(20);  // a third of a second
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Menu");
    runtime->RunFrames(20);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Other");
    EXPECT_FALSE(handle) << "the menu went with its scene";
    EXPECT_TRUE(Logged("no AdsManager")) << "the interstitial is asked for after the load";
}

TEST_F(MainMenuTest, TheLinksOpenTheConfiguredPagesAndExitQuits) {
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    OpenMenu();
    menu->RateUs();
    menu->MoreGames();
    menu->PrivacyPolicy();
    engine::Application::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://store.example.com/store/apps/details?id=com.neonsprawl.game",
                          "https://store.example.com/store/apps/developer?id=Neon%20Sprawl%20Studio",
                          "https://neonsprawl.example.com/privacy",
                      }));
    menu->Setting();
    EXPECT_TRUE(menu->settingPanel->activeSelf());
    EXPECT_TRUE(Logged("setting_panel"));
    menu->ExitGame();
    EXPECT_TRUE(Logged("exit_game"));
    EXPECT_TRUE(runtime->quitRequested());
}

}  // namespace
}  // namespace game::testing
