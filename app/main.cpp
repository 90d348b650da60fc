// neonsprawl: the game's executable. Plays the game, runs scenario scripts headless, and prints
// the analytics recorded in a data directory.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/game_session.h"
#include "app/state_hash.h"
#include "engine/core/temp_data_dir.h"
#include "engine/core/application.h"
#include "engine/prefs/player_prefs.h"
#include "platform/analytics/analytics_report.h"
#include "scenes/game_config.h"

namespace {

int Fail(const std::string& message, int code) {
    std::cerr << "neonsprawl: " << message << '\n';
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Neon Sprawl: an open-world crime action game.", "neonsprawl"};
    bool headless = false, verbose = false, printHash = false, demo = false, render = false;
    std::string screenshots;
    std::string script, dataDir, analyticsDataDir;
    std::optional<std::uint64_t> seed;
    std::optional<int> frames;
    int last = 20;
    cli.add_flag("--headless", headless, "Run without a window, on the simulated clock");
    cli.add_option("--script", script, "Play a scenario script headless and check what happened");
    cli.add_option("--data-dir", dataDir, "Where saved progress, analytics and logs live");
    cli.add_option("--seed", seed, "Seed of the game's random generator");
    cli.add_option("--frames", frames, "Run this many frames, then stop")->check(CLI::PositiveNumber);
    cli.add_flag("--verbose", verbose, "Echo the log (and each scenario command) to standard error");
    cli.add_flag("--demo", demo, "Play the built-in demo script with rendering, a screenshot per scene");
    cli.add_flag("--render", render, "Run --script in the window with rendering (needs a display)");
    cli.add_option("--screenshots", screenshots, "Folder for the screenshots of --demo and --render scripts");
    cli.add_flag("--print-state-hash", printHash, "After the run, print a hash of the scene state");
    cli.set_version_flag("--version", "neonsprawl " + engine::Application::version());
    CLI::App* analytics = cli.add_subcommand("analytics", "Print the last analytics events and a count per event name");
    analytics->add_option("--data-dir", analyticsDataDir, "The game's data directory");
    analytics->add_option("--last", last, "How many of the latest events to list")->check(CLI::Range(1, 1000000));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return cli.exit(e);  // --help, --version
        std::cerr << "neonsprawl: " << e.what() << "\n\n" << cli.help();
        return 2;
    }

    if (analytics->parsed()) {
        std::filesystem::path dir = engine::ResolveDataDirectory(
            analyticsDataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(analyticsDataDir));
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
    return code;
}
