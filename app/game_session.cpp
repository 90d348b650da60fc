#include "app/game_session.h"

#include <iomanip>
#include <ostream>

#include "app/game_host.h"
#include "app/scenario/scenario_runner.h"
#include "app/state_hash.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/device_info.h"
#include "engine/nav/nav_mesh.h"
#include "engine/core/url_opener.h"
#include "engine/app/game_window.h"
#include "engine/app/gui_frame.h"
#include "engine/input/cursor.h"
#include "engine/input/input_system.h"
#include "engine/input/touch.h"
#include "engine/ui/event_system.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/stop_signals.h"
#include "engine/math/random.h"
#include "engine/prefs/player_prefs.h"
#include "game/flow/sound_manager.h"
#include "platform/ads_sdk/core/ad_simulation.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/crashlytics.h"
#include "platform/analytics/firebase_app.h"
#include "platform/analytics/messaging.h"
#include "platform/analytics/service_settings.h"
#include "engine/net/simulated_clock_settling.h"
#include "engine/net/web_address.h"
#include "engine/net/web_request.h"
#include "platform/remote_config/remote_config.h"
#include "scenes/game_config.h"
#include "scenes/game_scenes.h"

namespace app {

namespace fb = platform::firebase;

GameSession::GameSession(const SessionOptions& options, std::string& error) {
    if (auto problem = engine::PrepareDataDirectory(options.dataDir)) {
        error = *problem;
        return;
    }
    engine::Logger::SetVerbose(options.verbose);
    engine::Logger::OpenFile((options.dataDir / "logs" / "neonsprawl.log").string());

    prefs_ = engine::PrefsStore::Open(options.dataDir / engine::kPrefsFileName, &error);
    if (!prefs_) return;
    engine::PlayerPrefs::Use(prefs_.get());

    std::string analyticsError;
    analytics_ = fb::AnalyticsStore::Open(options.dataDir, &analyticsError);
    fb::Analytics::Install(analytics_.get());  // without a store, events stay in memory
    fb::Crashlytics::SetDirectory(options.dataDir);
    fb::FirebaseApp::ApplySettings(fb::LoadServiceSettings(options.dataDir));
    // The simulated ad networks start each session from services.json; a person at the window
    // closes a full-screen ad with its button, a script's run closes it after its countdown.
    platform::ads_sdk::AdSimulation::Reset();
    platform::ads_sdk::AdSimulation::LoadSettings(options.dataDir.string());
    platform::ads_sdk::AdSimulation::SetInteractive(!options.simulatedClock);
    // Remote configuration: from services.json's address, else the document shipped in data/.
    fb::RemoteConfig::Configure(fb::LoadRemoteConfigSettings(options.dataDir),
                                engine::FileUrlFromPath(game::scenes::FindDataFolder() / "remote_config.json"));

    std::unique_ptr<engine::Clock> clock;
    if (options.simulatedClock) clock = std::make_unique<engine::SimulatedClock>();
    else clock = std::make_unique<engine::RealClock>();
    runtime_ = std::make_unique<engine::Runtime>(std::move(clock));
    engine::DetectDeviceInfo();
    engine::SettleWebRequestsEachFrame(*runtime_);        // on the simulated clock a download takes no game time
    engine::NavMesh::SetCacheDirectory(options.dataDir);  // navigation meshes are baked once per city
    // Input turns its edges at the start of every frame; pointers reach the UI as clicks and drags.
    engine::InputSystem::Reset();
    engine::InputSystem::InstallFrameHook(*runtime_);
    pointerLink_ = engine::InputSystem::pointerEvents.Add([](int id, int phase, engine::Vector2 pixel) {
        auto touch = static_cast<engine::TouchPhase>(phase);
        engine::PointerPhase p = touch == engine::TouchPhase::Began ? engine::PointerPhase::Down
                                 : (touch == engine::TouchPhase::Ended || touch == engine::TouchPhase::Canceled)
                                     ? engine::PointerPhase::Up
                                     : engine::PointerPhase::Move;
        // While mouse look holds the pointer it is hidden, resting wherever it was: its clicks
        // are the character's, not the widget's under it. A release still goes through, so a
        // click begun before the pointer was taken does not stay pressed.
        if (id == 0 && engine::Cursor::locked() && p != engine::PointerPhase::Up) return;
        engine::EventSystem::Pointer(id == 0 ? -1 : id, p, pixel);  // the mouse hovers as a negative id
    });
    engine::Random::Default().InitState(options.seed.value_or(0x5eed));
    screenshotDir_ = options.screenshotDir;
    skipScreenshotsHeadless_ = options.skipScreenshotsHeadless;
    if (options.window) {
        std::string why;
        engine::WindowOptions windowOptions;
        windowOptions.dataDir = options.dataDir;
        windowOptions.width = options.windowWidth;
        windowOptions.height = options.windowHeight;
        window_ = engine::GameWindow::Open(windowOptions, why);
        if (!window_) engine::Debug::LogWarning("no window (" + why + "): playing headless");
    }
    if (!window_) headlessGui_ = std::make_unique<engine::HeadlessGui>(*runtime_);
    if (window_ && options.openBrowser) engine::InstallDesktopUrlOpener();
    game::scenes::RegisterGame(*runtime_, game::scenes::LoadGameConfig(game::scenes::FindDataFolder() / "game.json"));
}

GameSession::~GameSession() {
    engine::InputSystem::pointerEvents.Remove(pointerLink_);
    // No download outlives the game: the fetch under way is dropped, the web workers joined.
    fb::RemoteConfig::Shutdown();
    engine::WebRequest::ShutdownWorkers();
    // Scene objects go first, while the window's GL context still stands; then the window.
    headlessGui_.reset();
    runtime_.reset();
    window_.reset();
    engine::Application::SetUrlOpener(nullptr);
    engine::Prefabs::Clear();
    fb::FirebaseApp::Shutdown();
    fb::Messaging::Shutdown();
    fb::Analytics::Install(nullptr);
    analytics_.reset();
    engine::PlayerPrefs::Use(nullptr);
    prefs_.reset();
    engine::Logger::CloseFile();
}

int GameSession::RunScript(const std::filesystem::path& script, std::ostream& out, bool verbose) {
    GameHost host(*runtime_);
    if (window_) {
        host.SetFrameDriver([this] { window_->RunFrame(*runtime_); });
        host.SetRenderStats([this] { return window_->renderStats(); });
        host.SetScreenshots([this](const std::filesystem::path& file) { return window_->SaveScreenshotTo(file); },
                            screenshotDir_);
    } else if (skipScreenshotsHeadless_) {
        host.SetScreenshots(
            [](const std::filesystem::path& file) {
                engine::Debug::LogWarning("screenshot " + file.filename().string() +
                                          " skipped: nothing renders headless");
                return true;
            },
            screenshotDir_);
    }
    scenario::ScenarioRunner runner(host, out);
    runner.SetVerbose(verbose);
    // The demo tells what happened: the scenes as they load, the screenshots as they are written,
    // and the analytics the run sent.
    engine::SubscriptionId narration = 0;
    if (skipScreenshotsHeadless_) {
        narration = runtime_->sceneLoaded.Add([&out](engine::Scene& scene, engine::LoadSceneMode) {
            out << "  frame " << engine::Time::frameCount << ": scene '" << scene.name() << "' loaded\n";
        });
        if (window_)
            host.SetScreenshots(
                [this, &out](const std::filesystem::path& file) {
                    bool saved = window_->SaveScreenshotTo(file);
                    if (saved)
                        out << "  frame " << engine::Time::frameCount << ": screenshot " << file.string() << '\n';
                    return saved;
                },
                screenshotDir_);
    }
    int code = scenario::ExitCode(runner.RunFile(script));
    if (narration) {
        runtime_->sceneLoaded.Remove(narration);
        out << "  analytics events:";
        for (const auto& e : fb::Analytics::Recorded()) out << ' ' << e.name;
        out << "\n  master volume " << engine::AudioListener::volume << ", quality level "
            << engine::QualitySettings::qualityLevel << '\n';
    }
    return code;
}

int GameSession::Play(std::optional<int> frames) {
    runtime_->RequestLoad(0, engine::LoadSceneMode::Single);
    return window_->Run(*runtime_, frames);
}

int GameSession::RunDemo(std::optional<int> frames, std::ostream& out) {
    engine::Runtime& rt = *runtime_;
    out << "Neon Sprawl " << engine::Application::version() << ", headless run on the simulated clock\n";
    rt.sceneLoaded.Add([&out](engine::Scene& scene, engine::LoadSceneMode) {
        out << std::fixed << std::setprecision(2) << "  t=" << engine::Time::unscaledTime << "s frame "
            << engine::Time::frameCount << ": scene '" << scene.name() << "' (build index " << scene.buildIndex()
            << ") loaded\n";
    });
    rt.RequestLoad(0, engine::LoadSceneMode::Single);
    // Without a frame count the demo runs until the main menu has been up for two seconds.
    const int limit = frames.value_or(60 * 120);
    int menuFrames = -1;
    int frame = 0;
    for (; frame < limit && !engine::StopSignals::Poll(rt) && !rt.quitRequested(); ++frame) {
        rt.Tick();
        engine::Scene* active = rt.activeScene();
        if (!frames && active && active->name() == game::scenes::kMainMenuScene) {
            if (menuFrames < 0) menuFrames = 0;
            if (++menuFrames >= 120) break;
        }
    }
    out << "  analytics events:";
    for (const auto& e : fb::Analytics::Recorded()) out << ' ' << e.name;
    out << '\n';
    if (auto manager = game::SoundManager::SoundManager_; manager && manager->musicSource && manager->musicSource->clip)
        out << "  music: '" << manager->musicSource->clip->name() << "'"
            << (manager->musicSource->isPlaying() ? " playing" : " stopped") << '\n';
    engine::Scene* active = rt.activeScene();
    out << "  after " << engine::Time::frameCount << " frames (" << std::setprecision(1) << engine::Time::unscaledTime
        << " s of game time) the active scene is '" << (active ? active->name() : "none") << "'\n";
    out << "  state hash " << std::hex << std::setw(16) << std::setfill('0') << StateHash(rt) << std::dec << '\n';
    if (!frames && (!active || active->name() != game::scenes::kMainMenuScene)) {
        out << "  the main menu was not reached\n";
        return 1;
    }
    return 0;
}

}  // namespace app
