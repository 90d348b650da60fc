#pragma once
// GameSession: one run of the game, from opening the data directory to shutting the services
// down. It owns the preferences and analytics stores, installs them behind the game's facades,
// builds the runtime with its build list, and undoes all of it on destruction, so the executable
// and the tests start and end a game the same way.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/runtime.h"

namespace engine {
class GameWindow;
class HeadlessGui;
class PrefsStore;
}
namespace platform::firebase {
class AnalyticsStore;
}

namespace app {

struct SessionOptions {
    std::filesystem::path dataDir;
    std::optional<std::uint64_t> seed;
    bool verbose = false;
    bool simulatedClock = true;
    // Open the game window (and draw) when a display is there; without one the session is headless.
    bool window = false;
    // Interactive play: web addresses open in the system browser.
    bool openBrowser = false;
    std::filesystem::path screenshotDir = ".";  // where a script's relative screenshot names go
    // The demo: without a window its screenshots are skipped with a line, not failures.
    bool skipScreenshotsHeadless = false;
    int windowWidth = 1280, windowHeight = 720;  // the window's size in screen units
};

class GameSession {
public:
    // Opens everything in OPTIONS.dataDir; on failure `error` names the directory and the reason,
    // and the session is not usable (ok() is false).
    GameSession(const SessionOptions& options, std::string& error);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool ok() const { return runtime_ != nullptr; }
    engine::Runtime& runtime() { return *runtime_; }

    // Plays a scenario script; the exit code of the scenario language (0, 1, 2).
    int RunScript(const std::filesystem::path& script, std::ostream& out, bool verbose);
    // The headless demo: boot to the main menu (or FRAMES frames), printing what happened.
    int RunDemo(std::optional<int> frames, std::ostream& out);
    // Plays in the window until the player quits (or FRAMES frames).
    int Play(std::optional<int> frames);
    bool windowed() const { return window_ != nullptr; }

private:
    std::unique_ptr<engine::PrefsStore> prefs_;
    std::unique_ptr<platform::firebase::AnalyticsStore> analytics_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::GameWindow> window_;
    std::unique_ptr<engine::HeadlessGui> headlessGui_;
    std::filesystem::path screenshotDir_;
    bool skipScreenshotsHeadless_ = false;
    engine::SubscriptionId pointerLink_ = 0;
};

}  // namespace app
