#include "scenes/game_scenes.h"

#include "engine/audio/audio_source.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/save_keys.h"
#include "game/flow/sound_manager.h"
#include "game/flow/splash_screen.h"
#include "game/flow/system_manager.h"
#include "scenes/game_audio.h"
#include "scenes/menu_music.h"
#include "scenes/qa_singleton.h"
#include "services/lab_analytics.h"

namespace game::scenes {
namespace {

using engine::GameObject;

GameObject* Child(GameObject& parent, const char* name) { return GameObject::Create(name, &parent.transform()); }

engine::Text* Label(GameObject& parent, const char* name, const char* text) {
    auto* label = Child(parent, name)->AddComponent<engine::Text>();
    label->text = text;
    return label;
}

// The sound manager with its three sources and the two menu pop-up effects.
void BuildSoundManager(GameObject& root) {
    const GameAudio& audio = GameAudio::Get();
    auto* manager = root.AddComponent<SoundManager>();
    manager->mainMenuSound = audio.menuMusic;
    manager->gamePlaySound = audio.radioTracks;
    manager->buttonClick = audio.buttonClick;
    manager->levelFailed = audio.levelFailed;
    manager->levelComplete = audio.levelComplete;
    manager->musicSource = Child(root, "MusicSource")->AddComponent<engine::AudioSource>();
    manager->sfxSource = Child(root, "SfxSource")->AddComponent<engine::AudioSource>();
    manager->levelFail_CompleteSource = Child(root, "LevelJingleSource")->AddComponent<engine::AudioSource>();
    GameObject* popup = Child(root, "UiPopup");
    popup->SetActive(false);
    GameObject* popInverse = Child(root, "UIPopInverse");
    popInverse->SetActive(false);
    manager->UiPopup = popup;
    manager->UIPopInverse = popInverse;
}

void BuildBoot(const GameConfig& config) {
    // A player who accepted the privacy prompt once is not asked again: the loading bar shows at once.
    bool accepted = engine::PlayerPrefs::GetInt(SaveKeys::Privacy) == 1;

    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* loadingPanel = Child(*canvas, "LoadingPanel");
    auto* bar = Child(*loadingPanel, "LoadingBar")->AddComponent<engine::Image>();
    bar->type = engine::Image::Type::Filled;
    bar->set_fillAmount(0.0f);
    engine::Text* percentage = Label(*loadingPanel, "LoadingPercentage", "Loading...");
    loadingPanel->SetActive(accepted);

    GameObject* privacyPanel = Child(*canvas, "PrivacyPanel");
    Label(*privacyPanel, "Message", "We care about your privacy. Please read and accept our privacy policy to play.");
    Label(*Child(*privacyPanel, "AcceptButton"), "Label", "Accept");
    Label(*Child(*privacyPanel, "PrivacyPolicyButton"), "Label", "Privacy Policy");
    privacyPanel->SetActive(!accepted);

    auto* splash = GameObject::Create("SplashScreen")->AddComponent<SplashScreen>();
    splash->loadingPanel = loadingPanel;
    splash->privacyPanel = privacyPanel;
    splash->loadingBar = bar;
    splash->loadingPercantage = percentage;
    splash->sceneToLoad = config.bootNextScene;
    splash->loadDelay = config.bootLoadDelay;
    splash->privacyPolicyUrl = config.privacyPolicyUrl;

    GameObject::Create("SystemManager")->AddComponent<SystemManager>();

    GameObject* analytics = GameObject::Create("Analytics");
    analytics->AddComponent<LabAnalytics>();
    engine::DontDestroyOnLoad(analytics);

    engine::Instantiate("SoundManager")->set_name("SoundManager");
}

void BuildMainMenu() {
    engine::Instantiate("SoundManager")->set_name("SoundManager");
    GameObject::Create("MenuMusic")->AddComponent<MenuMusic>();
    GameObject* canvas = GameObject::Create("Canvas");
    Label(*canvas, "Title", "NEON SPRAWL");
}

void BuildSingletonPair() {
    GameObject::Create("ProbeA")->AddComponent<SingletonProbe>();
    GameObject::Create("ProbeB")->AddComponent<SingletonProbe>();
    GameObject::Create("Caller")->AddComponent<SingletonCaller>();
}

void BuildSingletonOne() {
    GameObject::Create("Probe")->AddComponent<SingletonProbe>();
    GameObject::Create("Caller")->AddComponent<SingletonCaller>();
}

void BuildSingletonNone() { GameObject::Create("Caller")->AddComponent<SingletonCaller>(); }

}  // namespace

void RegisterTypes() {
    engine::TypeOf<engine::Transform>();
    engine::TypeOf<engine::AudioSource>();
    engine::TypeOf<engine::Image>();
    engine::TypeOf<engine::Text>();
    engine::TypeOf<SoundManager>();
    engine::TypeOf<SplashScreen>();
    engine::TypeOf<SystemManager>();
    engine::TypeOf<LabAnalytics>();
    engine::TypeOf<MenuMusic>();
    engine::TypeOf<SingletonProbe>();
    engine::TypeOf<SingletonCaller>();
}

void RegisterGame(engine::Runtime& runtime, const GameConfig& config) {
    RegisterTypes();
    engine::Prefabs::Register("SoundManager", BuildSoundManager);
    if (runtime.buildListSize() > 0) return;
    runtime.AddScene(kBootScene, [config](engine::Scene&) { BuildBoot(config); });
    runtime.AddScene(kMainMenuScene, [](engine::Scene&) { BuildMainMenu(); });
    runtime.AddScene("QA_SingletonPair", [](engine::Scene&) { BuildSingletonPair(); });
    runtime.AddScene("QA_SingletonOne", [](engine::Scene&) { BuildSingletonOne(); });
    runtime.AddScene("QA_SingletonNone", [](engine::Scene&) { BuildSingletonNone(); });
}

}  // namespace game::scenes
