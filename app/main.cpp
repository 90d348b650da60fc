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
#include "app/temp_data_dir.h"
#include "engine/core/application.h"
#include "engine/prefs/player_prefs.h"
#include "platform/analytics/analytics_report.h"

namespace {

int Fail(const std::string& message, int code) {
    std::cerr << "neonsprawl: " << message << '\n';
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Neon Sprawl: an open-world crime action game.", "neonsprawl"};
    bool headless = false, verbose = false, printHash = false;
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

    // A scenario without --data-dir plays a fresh installation that is removed afterwards.
    std::optional<app::TempDataDir> temporary;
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
    options.simulatedClock = true;  // the window and the real clock arrive with the renderer
    std::string error;
    app::GameSession session(options, error);
    if (!session.ok()) return Fail(error, 1);

    int code;
    if (!script.empty()) {
        code = session.RunScript(script, std::cout, verbose);
    } else {
        if (!headless) std::cout << "This build has no window yet; playing headless.\n";
        code = session.RunDemo(frames, std::cout);
    }
    if (printHash) std::cout << "state hash " << std::hex << app::StateHash(session.runtime()) << std::dec << '\n';
    return code;
}
