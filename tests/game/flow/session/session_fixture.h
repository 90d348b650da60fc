#pragma once
// A gameplay scene as the session sees it, in the build list as "GamePlay" beside an empty "Menu":
// the HUD's UIManager with its loading and mission-complete panels, the GameManager with its
// panels and check marks, a player with the package's health controller, shooter manager and a
// body, three story levels (each placing the player at its own spot), the tutorial mission and its
// camera, and an ad service without networks, whose "no ad" lines count the interstitials asked for.
// The simulated clock runs 60 frames a second.

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/player_prefs.h"
#include "game/combat/player/player_chains.h"
#include "game/flow/hud/ui_manager.h"
#include "game/flow/session/game_manager.h"
#include "game/flow/session/level.h"
#include "game/flow/session/levels_manager.h"
#include "platform/character/shooter_manager.h"
#include "services/lab_analytics.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {

class SessionTest : public GameTest {
protected:
    static constexpr int kFps = 60;
    static constexpr int kLevelCount = 3;

    SessionTest() {
        engine::Time::timeScale = 1.0f;
        engine::AudioListener::volume = 1.0f;
        runtime->AddScene("GamePlay", [this](engine::Scene&) { Build(); });
        runtime->AddScene("Menu", [](engine::Scene&) {});
    }
    ~SessionTest() override {
        runtime.reset();
        engine::Time::Reset();
        engine::AudioListener::volume = 1.0f;
    }

    void Build() {
        ++builds;
        engine::GameObject* adsObject = engine::GameObject::Create("Ads");
        // Its start-up sequence stays out: its app-open request would write a "no ad" line too.
        if (withAds) adsObject->AddComponent<AdsManager>()->set_enabled(false);
        if (withAnalytics) {
            // Disabled before it wakes: it still takes events, but its start-up (the backend
            // check and the messaging threads) stays out of these tests.
            engine::GameObject::Create("Analytics")->AddComponent<LabAnalytics>()->set_enabled(false);
        }

        ui = engine::GameObject::Create("HUD")->AddComponent<UIManager>();
        ui->loadingPanel = Hidden("Loading");
        ui->missionCompletedPanel = Hidden("MissionComplete");

        playerObject = engine::GameObject::Create("Player");
        body = playerObject->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        health = playerObject->AddComponent<krHealthController>();
        health->maxHealth = 500;
        health->fillHealthOnStart = false;
        health->currentHealth = 100;
        shooter = playerObject->AddComponent<platform::character::ShooterManager>();

        if (sessionFirst) BuildSession();
        levels = engine::GameObject::Create("Levels")->AddComponent<LevelsManager>();
        for (int i = 0; i < kLevelCount; ++i) {
            engine::GameObject* object = engine::GameObject::Create("Level" + std::to_string(i));
            object->SetActive(levelsStartActive);
            Level* level = object->AddComponent<Level>();
            engine::GameObject* spot = engine::GameObject::Create("Spot" + std::to_string(i));
            spot->transform().set_position({10.0f * static_cast<float>(i + 1), 0, 5});
            level->PlayerInitPosition = &spot->transform();
            levels->Levels.push_back(object);
        }
        levels->Levels_TUT = Hidden("Tutorial");
        levels->cameraCall = engine::GameObject::Create("CameraCall");

        if (!sessionFirst) BuildSession();
    }

    // Built after the levels unless sessionFirst: a level that wakes first has to wait for the
    // session before it can place the player.
    void BuildSession() {
        game = engine::GameObject::Create("Session")->AddComponent<GameManager>();
        game->homeScene = "Menu";
        game->player = playerObject;
        game->pausePanel = Hidden("Pause");
        game->wastedPanel = Hidden("Wasted");
        game->failPanel = Hidden("Fail");
        game->gunsPanel = Hidden("Guns");
        game->adsLoadindPanel = Hidden("AdsLoading");
        game->soundCheckImage = Hidden("SoundCheck");
        game->playerPhone = Hidden("Phone");
    }

    static engine::GameObject* Hidden(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        return object;
    }

    // Loads the gameplay scene and runs its first frames.
    void Play() {
        engine::SceneManager::LoadScene("GamePlay");
        runtime->RunFrames(3);
    }
    void RunSeconds(double seconds) { runtime->RunFrames(static_cast<int>(seconds * kFps + 0.5)); }

    Level* LevelAt(int i) const { return levels->Levels[static_cast<std::size_t>(i)]->GetComponent<Level>(); }
    std::string ActiveLevels() const {
        std::string s;
        for (const auto& object : levels->Levels) s += object->activeSelf() ? '1' : '0';
        return s;
    }

    bool withAds = true;
    bool withAnalytics = true;
    bool levelsStartActive = false;
    bool sessionFirst = false;
    // Interstitials asked for: with no network in the fixture every request ends in this line.
    static int interstitials() {
        int n = 0;
        for (const engine::LogLine& line : engine::Logger::Captured()) n += line.text == "No ads available.";
        return n;
    }
    int builds = 0;
    UIManager* ui = nullptr;
    GameManager* game = nullptr;
    LevelsManager* levels = nullptr;
    engine::GameObject* playerObject = nullptr;
    engine::Rigidbody* body = nullptr;
    krHealthController* health = nullptr;
    platform::character::ShooterManager* shooter = nullptr;
};

}  // namespace game::testing
