// neonsprawl: the game's executable. Plays the game, runs scenario scripts headless, and prints
// the analytics recorded in a data directory.

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "app/game_session.h"
#include "app/state_hash.h"
#include "engine/core/temp_data_dir.h"
#include "engine/core/application.h"
#include "engine/core/stop_signals.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "platform/analytics/analytics_report.h"
#include "platform/analytics/analytics_store.h"
#include "scenes/game_config.h"

namespace {

// The smallest window the HUD's layout is checked at (tests/scenes/screen_layout_test.cpp).
constexpr int kSmallestHudWidth = 640, kSmallestHudHeight = 360;

int Fail(const std::string& message, int code) {
    std::cerr << "neonsprawl: " << message << '\n';
    return code;
}

// TEXT as a whole number from MIN to MAX, digits only: no sign, no blanks, no fraction, nothing that
// wraps around (CLI11 reads "-1" into an unsigned seed as a huge one).
std::optional<std::uint64_t> WholeNumber(const std::string& text, std::uint64_t min, std::uint64_t max) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
    return value;
}

// Whether DIR can be a data directory the analytics report reads: missing or empty (nothing
// played yet), or holding what every run of the game writes (its preferences, its logs, the
// analytics store). Anything else (/proc, a home folder) is a wrong path, not a data directory
// without analytics.
bool LooksLikeDataDirectory(const std::filesystem::path& dir, std::error_code& ec) {
    if (!std::filesystem::exists(dir, ec)) return !ec;
    std::filesystem::directory_iterator entries(dir, ec);
    if (ec) return false;
    if (entries == std::filesystem::directory_iterator()) return true;
    for (const std::string_view name :
         {engine::kPrefsFileName, platform::firebase::kAnalyticsStoreFileName, std::string_view("logs")})
        if (std::filesystem::exists(dir / name, ec)) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    engine::StopSignals::Install();
    CLI::App cli{"Neon Sprawl: an open-world crime action game.", "neonsprawl"};
    bool headless = false, verbose = false, printHash = false, demo = false, render = false;
    std::string screenshots;
    std::string script, dataDir, analyticsDataDir;
    std::optional<std::uint64_t> seed;
    std::optional<int> frames;
    std::string seedText, framesText, windowText;
    int last = 20;
    cli.add_flag("--headless", headless, "Run without a window, on the simulated clock");
    cli.add_option("--script", script, "Play a scenario script headless and check what happened");
    cli.add_option("--data-dir", dataDir, "Where saved progress, analytics and logs live");
    CLI::Option* dataDirOption = cli.get_option("--data-dir");
    CLI::Option* seedOption =
        cli.add_option("--seed", seedText, "Seed of the game's random generator (0 or more)")->type_name("UINT");
    CLI::Option* framesOption =
        cli.add_option("--frames", framesText, "Run this many frames (1 or more), then stop")->type_name("INT");
    CLI::Option* windowOption = cli.add_option("--window", windowText,
                                               "Window size, WIDTHxHEIGHT (320x240 to 7680x4320; 1280x720 by default)")
                                    ->type_name("WxH");
    cli.add_flag("--verbose", verbose, "Echo the log (and each scenario command) to standard error");
    cli.add_flag("--demo", demo, "Play the built-in demo script with rendering, a screenshot per scene");
    cli.add_flag("--render", render, "Run --script in the window with rendering (needs a display)");
    cli.add_option("--screenshots", screenshots, "Folder for the screenshots of --demo and --render scripts");
    cli.add_flag("--print-state-hash", printHash, "After the run, print a hash of the scene state");
    cli.set_version_flag("--version", "neonsprawl " + engine::Application::version());
    CLI::App* analytics = cli.add_subcommand("analytics", "Print the last analytics events and a count per event name");
    CLI::Option* analyticsDirOption = analytics->add_option("--data-dir", analyticsDataDir,
                                                            "The game's data directory");
    analytics->add_option("--last", last, "How many of the latest events to list")->check(CLI::Range(1, 1000000));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return cli.exit(e);  // --help, --version
        std::cerr << "neonsprawl: " << e.what() << "\n\n" << cli.help();
        return 2;
    }
    // Values CLI11 would take but the game cannot use are refused the same way, with the usage.
    std::string refused;
    if (seedOption->count() > 0) {
        seed = WholeNumber(seedText, 0, std::numeric_limits<std::uint64_t>::max());
        if (!seed) refused = "--seed: '" + seedText + "' is not a whole number from 0 to 18446744073709551615";
    }
    if (framesOption->count() > 0) {
        const auto n = WholeNumber(framesText, 1, std::numeric_limits<int>::max());
        if (n) frames = static_cast<int>(*n);
        else refused = "--frames: '" + framesText + "' is not a whole number of frames from 1 to 2147483647";
    }
    std::optional<std::pair<int, int>> windowSize;
    if (windowOption->count() > 0) {
        const auto x = windowText.find('x');
        const auto w = x == std::string::npos ? std::nullopt : WholeNumber(windowText.substr(0, x), 320, 7680);
        const auto h = x == std::string::npos ? std::nullopt : WholeNumber(windowText.substr(x + 1), 240, 4320);
        if (w && h) windowSize.emplace(static_cast<int>(*w), static_cast<int>(*h));
        else refused = "--window: '" + windowText + "' is not WIDTHxHEIGHT from 320x240 to 7680x4320";
        // The window opens all the same; the player is told why its screens may not look right.
        if (windowSize && (windowSize->first < kSmallestHudWidth || windowSize->second < kSmallestHudHeight))
            std::cerr << "neonsprawl: a " << windowText << " window is smaller than the " << kSmallestHudWidth << "x"
                      << kSmallestHudHeight << " the HUD is laid out to hold; its texts may crowd or overlap\n";
    }
    if ((dataDirOption->count() > 0 && dataDir.empty()) ||
        (analyticsDirOption->count() > 0 && analyticsDataDir.empty()))
        refused = "--data-dir: an empty name is no folder";
    if (!refused.empty()) {
        std::cerr << "neonsprawl: " << refused << "\n\n" << cli.help();
        return 2;
    }

    if (analytics->parsed()) {
        std::filesystem::path dir = engine::ResolveDataDirectory(
            analyticsDataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(analyticsDataDir));
        std::error_code ec;
        if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
            return Fail("data directory " + dir.string() + " is not a folder", 1);
        if (!LooksLikeDataDirectory(dir, ec))
            return Fail("data directory " + dir.string() +
                            (ec ? " cannot be read: " + ec.message()
                                : " is not the game's: it holds neither prefs.sqlite, analytics.sqlite nor logs"),
                        1);
        return platform::firebase::PrintAnalyticsReport(dir, last, std::cout, std::cerr);
    }

    if (demo) {
        if (!script.empty()) return Fail("--demo plays its own script; leave out --script", 2);
        script = (game::scenes::FindDataFolder() / "demo.scn").string();
        if (screenshots.empty()) screenshots = "out/demo";
    }
    // A scenario without --data-dir plays a fresh installation that is removed afterwards.
    std::optional<engine::TempDataDir> temporary;
    std::filesystem::path dir;
    if (!dataDir.empty()) {
        dir = dataDir;
    } else if (!script.empty()) {
        std::string error;
        temporary.emplace(error);
        if (!error.empty()) return Fail(error, 1);
        dir = temporary->path();
    } else {
        dir = engine::ResolveDataDirectory(std::nullopt);
    }

    app::SessionOptions options;
    options.dataDir = dir;
    options.seed = seed;
    options.verbose = verbose;
    // Scripts (the demo too) run on the simulated clock, window or not, so they replay exactly;
    // interactive play runs on the real one.
    const bool interactive = script.empty() && !headless;
    options.window = !headless && (interactive || demo || render);
    options.simulatedClock = !interactive;
    options.openBrowser = interactive;
    options.skipScreenshotsHeadless = demo;
    if (windowSize) std::tie(options.windowWidth, options.windowHeight) = *windowSize;
    options.screenshotDir = screenshots.empty() ? std::filesystem::path(".") : std::filesystem::path(screenshots);
    std::string error;
    app::GameSession session(options, error);
    if (!session.ok()) return Fail(error, 1);
    if (options.window && !session.windowed())
        std::cout << "No display: playing headless (start a virtual display with xvfb-run to render).\n";

    int code;
    if (!script.empty()) {
        if (demo)
            std::cout << "Neon Sprawl demo" << (session.windowed() ? ", screenshots in " + screenshots : "") << '\n';
        code = session.RunScript(script, std::cout, verbose);
        if (demo && code == 0) std::cout << "The demo ran to its end.\n";
    } else if (session.windowed()) {
        code = session.Play(frames);
    } else {
        code = session.RunDemo(frames, std::cout);
    }
    if (printHash) std::cout << "state hash " << std::hex << app::StateHash(session.runtime()) << std::dec << '\n';
    if (const int signal = engine::StopSignals::received()) {
        std::cerr << "neonsprawl: stopped by " << engine::StopSignals::NameOf(signal) << '\n';
        code = engine::StopSignals::ExitCodeFor(signal);
    }
    return code;  // the session closes its log and its stores on the way out
}
