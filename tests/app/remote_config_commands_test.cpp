/*
 * Runs remote config commands against the real RemoteConfig class, fed from a JSON file in a
 * temporary folder. RunRemoteConfigCommand returns a nested optional: the outer one is empty when
 * the command is not its own, and the inner one holds an error if there was one. The default
 * instance is shared state, so the test configures it before first use and shuts it down at the
 * end.
 */
#include "app/remote_config_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/dispatcher.h"
#include "engine/core/temp_data_dir.h"
#include "engine/net/web_address.h"
#include "engine/net/web_request.h"
#include "platform/remote_config/remote_config.h"

namespace app::testing {
namespace {

namespace fb = platform::firebase;

scenario::ScriptLine Line(scenario::Command command, std::vector<std::string> args) {
    scenario::ScriptLine line;
    line.command = command;
    line.args = std::move(args);
    return line;
}

// Handled, and without an error.
bool Taken(const std::optional<std::optional<scenario::HostError>>& outcome) {
    return outcome && !outcome->has_value();
}

// Each round settles requests in flight and then drains the main-thread queue. The cap of 20
// rounds turns a fetch that never completes into a failure instead of a hang.
void Finish(const fb::RemoteConfigTask& task) {
    for (int i = 0; i < 20 && !task.IsCompleted(); ++i) {
        engine::WebRequest::SettleInFlight();
        engine::MainThreadDispatcher::Drain();
    }
    ASSERT_TRUE(task.IsCompleted());
}

TEST(RemoteConfigCommandsTest, RemoteAnswersAKeyAndRemoteFailForcesTheStatusOfTheNextFetches) {
    std::string why;
    engine::TempDataDir dir(why);
    ASSERT_TRUE(why.empty()) << why;
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // fetch reads it.
    std::ofstream(dir.path() / "remote.json") << R"({"interstitial":"AIM","level":1})";
    fb::RemoteConfig::Configure({}, engine::FileUrlFromPath(dir.path() / "remote.json"));
    auto& rc = fb::RemoteConfig::DefaultInstance();
    rc.SetDefaults({{"interstitial", std::string("AIM")}, {"level", 0.0}});

    using scenario::Command;
    EXPECT_FALSE(RunRemoteConfigCommand(Line(Command::Frames, {"1"}))) << "not one of these commands";
    // The default for level is 0 and the file says 1, so a 9 after activation can only come from
    // this command.
    ASSERT_TRUE(Taken(RunRemoteConfigCommand(Line(Command::Remote, {"level", "9"}))));
    Finish(rc.Fetch(std::chrono::milliseconds(0)));
    rc.Activate();
    EXPECT_EQ(rc.GetValue("level").LongValue(), 9);
    EXPECT_EQ(rc.GetValue("interstitial").StringValue(), "AIM");

    for (const char* status : {"Pending", "Failure"}) {
        ASSERT_TRUE(Taken(RunRemoteConfigCommand(Line(Command::RemoteFail, {status}))));
        Finish(rc.Fetch(std::chrono::milliseconds(0)));
        EXPECT_EQ(fb::ToString(rc.Info().lastFetchStatus), status);
    }
    // Success is not a status that can be forced. The command is still recognised, but it comes
    // back with a script fault.
    const auto refused = RunRemoteConfigCommand(Line(Command::RemoteFail, {"Success"}));
    ASSERT_TRUE(refused && refused->has_value());
    EXPECT_TRUE((*refused)->scriptFault);
    fb::RemoteConfig::Shutdown();
}

}  // namespace
}  // namespace app::testing
