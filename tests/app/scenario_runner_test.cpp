/*
 * Runs short scenario texts through ScenarioRunner against a FakeHost, then checks the exit kind,
 * the exact output and what reached the host. The fixture seeds a few types and fields, and each
 * test adds the operations, events or frame hooks it needs. Frame counts and clock readings show
 * how long a wait lasted, and the host's journal shows which calls and sets got through. Later
 * tests cover script files on disk and reuse of one runner.
 */
#include "app/scenario/scenario_runner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/fake_host.h"

namespace app::scenario {
namespace {

using testing::FakeHost;

// GoogleTest builds a new fixture for each test, so host changes do not leak between tests. Within
// one test they do carry over from one Run to the next.
class RunnerTest : public ::testing::Test {
protected:
    struct Result {
        ScenarioExit exit;
        std::string output;
    };

    // Makes a new runner each time, so variables and the last call result start empty, while the
    // clocks, scene and fields in host persist. That is why tests reset framesRun or unscaled
    // between runs.
    Result Run(std::string_view script, bool verbose = false) {
        std::ostringstream out;
        ScenarioRunner runner(host, out);
        runner.SetVerbose(verbose);
        const ScenarioExit exit = runner.RunText(script);
        return {exit, out.str()};
    }

    void SetUp() override {
        // Ghost is not in this set, and tests use it as the unknown type. Enemy is not needed here
        // because counts come from their own table.
        host.types = {"Player", "Door", "Shop", "Hud", "Spawner"};
        host.fields["Player.health"] = std::int64_t{100};
        host.fields["Player.speed"] = 4.5;
        host.fields["Player.name"] = std::string("Neon Kid");
        // A default-constructed value is the null that expect, expect-null and get see.
        host.fields["Player.target"] = ScenarioValue{};
        host.fields["Door.open"] = false;
    }

    FakeHost host;
};

// Player.speed is 4.5. It passes <= 4.49995 because the gap of 0.00005 is inside the tolerance,
// and passes > 4.49 because a gap of 0.01 is outside it.
TEST_F(RunnerTest, PassesSilentlyWhenEveryExpectationHolds) {
    const auto r = Run(
        "expect Player.health == 100\n"
        "expect Player.speed > 4.49\n"
        "expect Player.speed <= 4.49995\n"  // within 1e-4 counts as equal

        "expect Player.name == \"Neon Kid\"\n"
        "expect Player.target == null\n"
        "expect-null Player.target true\n"
        "expect Door.open == false\n");
    EXPECT_EQ(r.exit, ScenarioExit::Passed);
    EXPECT_EQ(r.output, "");
}

TEST_F(RunnerTest, FirstFailureStopsTheRunAndSaysWhatWasExpectedAndFound) {
    // Registered so that the call after the failing line would succeed and leave a journal entry.
    // The empty journal then proves that the run stopped.
    host.operations["Shop.Buy"] = [](const std::vector<std::string>&) { return std::nullopt; };
    const auto r = Run(
        "frames 2\n"
        "# the fall costs ten\n"
        "expect   Player.health == 90   # comment is not part of the message\n"
        "call Shop.Buy Jacket\n"
        "expect Player.health == 1\n");
    EXPECT_EQ(r.exit, ScenarioExit::Failed);
    EXPECT_EQ(r.output, "line 3: expect   Player.health == 90: expected == 90, found 100\n");
    EXPECT_TRUE(host.journal.empty()) << "nothing after the failure runs";
    EXPECT_EQ(ExitCode(r.exit), 1);
}

TEST_F(RunnerTest, MalformedScriptRunsNothingAndListsEveryBadLine) {
    const auto r = Run("frames 5\ncall Shop.Buy x\nexpect Player.health ==\nbogus 1\n");
    EXPECT_EQ(r.exit, ScenarioExit::ScriptError);
    EXPECT_EQ(r.output,
              "line 3: expect takes 3 arguments, found 2 (usage: expect Target.field OP VALUE)\n"
              "line 4: unknown command \"bogus\"\n");
    EXPECT_EQ(host.framesRun, 0);
    EXPECT_TRUE(host.journal.empty());
}

TEST_F(RunnerTest, HostErrorsMapToExitCodes) {
    EXPECT_EQ(Run("expect Ghost.health == 1").exit, ScenarioExit::ScriptError);     // unknown type
    EXPECT_EQ(Run("expect Player@Nobody.health == 1").exit, ScenarioExit::Failed);  // no such object
    const auto missingScene = Run("load Moon");
    EXPECT_EQ(missingScene.exit, ScenarioExit::Failed);
    EXPECT_EQ(missingScene.output, "line 1: load Moon: scene Moon is not in the build list\n");
    // Only the field's value shows that a number is needed here, so this script error comes up
    // when the line runs.
    const auto kind = Run("expect Player.health == full");
    EXPECT_EQ(kind.exit, ScenarioExit::ScriptError);
    EXPECT_NE(kind.output.find("\"full\" is not a number"), std::string::npos) << kind.output;
}

TEST_F(RunnerTest, ScenesByNameOrBuildIndex) {
    // Loads by index and by name are checked the opposite way round: index 2 is Garage, and
    // Downtown has index 1.
    EXPECT_EQ(Run("load 2\nexpect-scene Garage\nexpect-scene 2\nload Downtown\nexpect-scene 1").exit,
              ScenarioExit::Passed);
    // A new run, but Downtown is still the active scene because the scene belongs to the host.
    const auto r = Run("expect-scene Garage");
    EXPECT_EQ(r.output, "line 1: expect-scene Garage: expected scene Garage, found \"Downtown\" (build index 1)\n");
}

TEST_F(RunnerTest, WaitRunsFramesUntilScaledTimeHasPassed) {
    host.frameSeconds = 1.0 / 60.0;
    EXPECT_EQ(Run("wait 1").exit, ScenarioExit::Passed);
    EXPECT_EQ(host.framesRun, 60);  // not 61, though 60 steps of 1/60 need not sum to exactly 1

    host.framesRun = 0;
    host.timeScale = 0.5;
    EXPECT_EQ(Run("wait 1").exit, ScenarioExit::Passed);
    // At half speed a frame adds 1/120 s of game time, so one game second takes 120 frames.
    EXPECT_EQ(host.framesRun, 120);

    host.framesRun = 0;
    // timeScale is still 0.5, yet wait-real needs just 60 frames because it follows the unscaled
    // clock. The zero-length wait and frames commands add none.
    EXPECT_EQ(Run("wait-real 1\nwait 0\nframes 0").exit, ScenarioExit::Passed);
    EXPECT_EQ(host.framesRun, 60);
}

TEST_F(RunnerTest, WaitFailsWhenGameTimeStaysFrozenFor600RealSeconds) {
    host.timeScale = 0.0;
    const auto r = Run("wait 1\nframes 1");
    EXPECT_EQ(r.exit, ScenarioExit::Failed);
    // At 0.02 s a frame the limit is reached after about 30000 frames. The margin of 0.05 allows
    // for two frames and for rounding in the sum.
    EXPECT_NEAR(host.unscaled, ScenarioRunner::kFrozenTimeLimit, 0.05);
    EXPECT_EQ(r.output,
              "line 1: wait 1: game time has not moved for 600 s of real time (Engine.timeScale is 0); "
              "0 s of the 1 s had passed\n");
}

TEST_F(RunnerTest, WaitSurvivesAPauseShorterThanTheLimit) {
    // Paused at the start of the wait for 599 real seconds, then running again: the limit is on
    // one stretch of frozen time, not on the whole wait.
    host.timeScale = 0.0;
    // Game time starts moving at 599 s, just under the 600 s limit, and the wait then needs 2 s
    // more. It ends near 601 s, which a limit on the whole wait would not have allowed.
    host.onFrame = [](FakeHost& h) {
        if (h.unscaled >= 599.0) h.timeScale = 1.0;
    };
    EXPECT_EQ(Run("wait 2").exit, ScenarioExit::Passed);
    EXPECT_NEAR(host.unscaled, 601.0, 0.05);
}

TEST_F(RunnerTest, WaitFailsInsteadOfHangingWhenTheHostClockIsBroken) {
    // With zero-length frames neither clock moves, so no time-based limit could ever run out. The
    // runner has to count frames instead, and it gives up at kStalledFrameLimit.
    host.frameSeconds = 0.0;
    const auto r = Run("wait-real 1");
    EXPECT_EQ(r.exit, ScenarioExit::Failed);
    EXPECT_NE(r.output.find("real-time clock did not move"), std::string::npos) << r.output;
    EXPECT_EQ(host.framesRun, ScenarioRunner::kStalledFrameLimit);
}

TEST_F(RunnerTest, WaitUntilReturnsOnTheFirstFrameTheConditionHolds) {
    host.onFrame = [](FakeHost& h) {
        // Two seconds at 0.02 s a frame is frame 100. The small margin keeps rounding in the
        // summed clock from pushing the change to frame 101.
        if (h.unscaled >= 2.0 - 1e-9) h.fields["Door.open"] = true;
    };
    EXPECT_EQ(Run("wait-until Door.open == true 5").exit, ScenarioExit::Passed);
    EXPECT_EQ(host.framesRun, 100);

    host.framesRun = 0;
    // The door is still open from the first run, since both runs share the host.
    EXPECT_EQ(Run("wait-until Door.open == true").exit, ScenarioExit::Passed);
    EXPECT_EQ(host.framesRun, 0) << "a condition that already holds needs no frame";
}

TEST_F(RunnerTest, WaitUntilTimesOutAfterMaxRealSeconds) {
    host.timeScale = 0.0;  // real seconds count, not game seconds
    const auto r = Run("wait-until Door.open == true 3");
    EXPECT_EQ(r.exit, ScenarioExit::Failed);
    // The margin is far smaller than one 0.02 s frame, so a single extra frame after the time-out
    // would fail this check.
    EXPECT_NEAR(host.unscaled, 3.0, 1e-6);
    EXPECT_EQ(r.output, "line 1: wait-until Door.open == true 3: expected == true within 3 s, found false\n");

    // The second wait gives no limit and so uses kDefaultWaitUntil. Setting the clock back to 0
    // lets the final reading be compared with that limit directly.
    host.unscaled = 0;
    EXPECT_EQ(Run("wait-until Door.open == true").exit, ScenarioExit::Failed);
    EXPECT_NEAR(host.unscaled, ScenarioRunner::kDefaultWaitUntil, 1e-6);
}

TEST_F(RunnerTest, WaitUntilWaitsForAnObjectToAppearButNotForAnUnknownType) {
    host.fields.erase("Door.open");
    host.onFrame = [](FakeHost& h) {
        // Until frame 10 the host answers with a game failure, which wait-until treats as not yet
        // true. Frame 10 is at 0.2 s, inside the 1 s limit.
        if (h.framesRun == 10) h.fields["Door.open"] = true;
    };
    EXPECT_EQ(Run("wait-until Door.open == true 1").exit, ScenarioExit::Passed);
    EXPECT_EQ(host.framesRun, 10);

    host.framesRun = 0;
    // Door.open exists by now, but an object name makes a different key. On time-out the message
    // carries the host's own reason.
    const auto gone = Run("wait-until Door@Back.open == true 0.1");
    EXPECT_EQ(gone.exit, ScenarioExit::Failed);
    EXPECT_NE(gone.output.find("no live object for Door@Back.open"), std::string::npos) << gone.output;

    host.framesRun = 0;
    // Waiting cannot make an unknown type appear, so the script fault ends the run before any
    // frame.
    EXPECT_EQ(Run("wait-until Ghost.open == true 5").exit, ScenarioExit::ScriptError);
    EXPECT_EQ(host.framesRun, 0);
}

TEST_F(RunnerTest, LetKeepsFieldsAndCallResultsForDollarArguments) {
    // Returns 12.25 only if the variable arrives as the bare text Neon Kid. With quotes left on,
    // the price would be 0 and the journal check would fail.
    host.operations["Shop.Price"] = [](const std::vector<std::string>& args) -> Expected<std::optional<ScenarioValue>> {
        return std::optional<ScenarioValue>(ScenarioValue{args.at(0) == "Neon Kid" ? 12.25 : 0.0});
    };
    host.operations["Shop.Buy"] = [](const std::vector<std::string>&) { return std::nullopt; };
    // Text here, while PRICE holds a number, so the later expect also checks that the two kinds
    // compare as equal.
    host.fields["Hud.cash"] = std::string("12.25");
    const auto r = Run(
        "let WHO Player.name\n"
        "call Shop.Price $WHO\n"
        "let PRICE\n"
        "call Shop.Buy $WHO $PRICE \"$PRICE\"\n"
        "expect Hud.cash == $PRICE\n"
        "set Player.name $PRICE\n"
        "let HP Player.health\n"
        "frames $HP\n");
    EXPECT_EQ(r.exit, ScenarioExit::Passed) << r.output;
    // A let with no target keeps the last call's result, so $PRICE becomes 12.25. The quoted
    // "$PRICE" is passed on as plain text.
    EXPECT_EQ(host.journal,
              (std::vector<std::string>{"call Shop.Price [Neon Kid]", "call Shop.Buy [Neon Kid] [12.25] [$PRICE]",
                                        "set Player.name [12.25]"}));
    // HP holds the health of 100, which then serves as the frame count.
    EXPECT_EQ(host.framesRun, 100);
}

TEST_F(RunnerTest, AVariableInANumberPlaceMustHoldANumber) {
    const auto r = Run("let WHO Player.name\nframes 1\nwait $WHO");
    EXPECT_EQ(r.exit, ScenarioExit::ScriptError);
    EXPECT_EQ(r.output, "line 3: wait $WHO: $WHO = \"Neon Kid\" is not seconds, 0 or more\n");
    EXPECT_EQ(host.framesRun, 1);
}

TEST_F(RunnerTest, FailureMessageShowsAVariablesValue) {
    const auto r = Run("let S Player.speed\nexpect Player.health < $S");
    EXPECT_EQ(r.output, "line 2: expect Player.health < $S: expected < $S = 4.5, found 100\n");
}

TEST_F(RunnerTest, ExpectResultAfterACallThatReturnedNothingFails) {
    host.operations["Shop.Buy"] = [](const std::vector<std::string>&) { return std::nullopt; };
    host.operations["Shop.Count"] = [](const std::vector<std::string>&) -> Expected<std::optional<ScenarioValue>> {
        return std::optional<ScenarioValue>(ScenarioValue{std::int64_t{3}});
    };
    // Shop.Buy returns nothing and so replaces the earlier 3. An old result must not satisfy a
    // later expectation.
    EXPECT_EQ(Run("call Shop.Count\ncall Shop.Buy\nexpect-result == 3").output,
              "line 3: expect-result == 3: expected == 3, found no result (the last call returned nothing)\n");
    // Keeping the result of a call that returned nothing is a failed run, not a script error,
    // because only the call itself can show it.
    EXPECT_EQ(Run("call Shop.Buy\nlet R").exit, ScenarioExit::Failed);
    // The result outlives a frame, and the integer 3 compares with 3.0 as a number.
    EXPECT_EQ(Run("call Shop.Count\nframes 1\nexpect-result >= 3.0").exit, ScenarioExit::Passed);
    EXPECT_EQ(Run("call Shop.Missing").exit, ScenarioExit::ScriptError);
}

TEST_F(RunnerTest, ClearLogForgetsLogLinesAndEvents) {
    host.log = {"[analytics] level_start", "Player spawned at Pier 9"};
    host.events = {{"level_start", {{"level", "3"}}}};
    // Log checks look for a substring: "spawned" is found in the second line, while "despawned" is
    // in neither.
    EXPECT_EQ(Run("expect-log spawned\nexpect-event level_start\nexpect-no-log despawned").exit, ScenarioExit::Passed);

    const auto log = Run("clear-log\nexpect-log spawned");
    EXPECT_EQ(log.exit, ScenarioExit::Failed);
    EXPECT_EQ(log.output,
              "line 2: expect-log spawned: expected a log line containing \"spawned\", found none in 0 lines "
              "since the last clear-log\n");

    host.log = {"x"};
    host.events = {{"level_start", {}}};
    const auto events = Run("clear-log\nexpect-event level_start");
    EXPECT_EQ(events.exit, ScenarioExit::Failed);
    EXPECT_NE(events.output.find("found none (no events)"), std::string::npos) << events.output;
    // A separate run still finds no events, because clear-log emptied the host's own list.
    EXPECT_EQ(Run("expect-no-event level_start\nexpect-event-count level_start 0").exit, ScenarioExit::Passed);
}

TEST_F(RunnerTest, EventsMatchNamesExactlyAndParamsOnTheLastOne) {
    host.events = {{"purchase", {{"item", "jacket"}, {"price", "12.000000"}}},
                   {"purchase_failed", {}},
                   {"purchase", {{"item", "Neon Jacket"}, {"price", "12.5"}}}};
    // The count of 2 leaves out purchase_failed. The price is text on both sides but is compared
    // as a number, so 12.5 matches 12.50001 within the tolerance.
    EXPECT_EQ(Run("expect-event-count purchase 2\n"
                  "expect-event-param purchase item \"Neon Jacket\"\n"
                  "expect-event-param purchase price 12.50001\n")
                  .exit,
              ScenarioExit::Passed);
    EXPECT_EQ(Run("expect-event purchase_fail").exit, ScenarioExit::Failed);
    // The first purchase did have item jacket, but only the latest event of that name is looked
    // at.
    const auto r = Run("expect-event-param purchase item jacket");
    EXPECT_EQ(r.output,
              "line 1: expect-event-param purchase item jacket: expected parameter \"item\" = jacket, "
              "found \"Neon Jacket\"\n");
    // The event exists but has no such parameter, which is a failed expectation and not a script
    // error.
    EXPECT_EQ(Run("expect-event-param purchase_failed item x").exit, ScenarioExit::Failed);
}

TEST_F(RunnerTest, PreferencesKeepTheirKinds) {
    const auto r = Run(
        "expect-no-pref coins\n"
        "pref-set coins int 250\n"
        "pref-set volume float 0.8\n"
        "pref-set name text \"Neon Kid\"\n"
        "expect-pref coins 250\n"
        "expect-pref volume 0.80001\n"
        "expect-pref name \"Neon Kid\"\n"
        "pref-delete coins\n"
        "expect-no-pref coins\n");
    EXPECT_EQ(r.exit, ScenarioExit::Passed) << r.output;
    // Looks at the stored alternative itself, since a comparison by value could pass even if the
    // kind had been lost.
    EXPECT_TRUE(std::holds_alternative<double>(host.prefs["volume"]));
    EXPECT_TRUE(std::holds_alternative<std::string>(host.prefs["name"]));

    // A stored kind is data: an int entry checked against text is a failed expectation.
    host.prefs["coins"] = std::int64_t{3};
    EXPECT_EQ(Run("expect-pref coins lots").output, "line 1: expect-pref coins lots: expected lots, found 3\n");
    EXPECT_EQ(Run("expect-pref gems 1").output, "line 1: expect-pref gems 1: expected 1, found no entry\n");
}

TEST_F(RunnerTest, CountsAndLengthsCompareAsNumbers) {
    host.typeCounts["Enemy"] = 4;
    // Stored explicitly because FakeHost treats an unregistered tag as a script fault, not as
    // zero.
    host.tagCounts["Pickup"] = 0;
    host.lengths["Spawner.waves"] = 3;
    EXPECT_EQ(Run("count Enemy >= 4\ncount-tag Pickup == 0\nexpect-length Spawner.waves < 4").exit,
              ScenarioExit::Passed);
    EXPECT_EQ(Run("count Enemy == 5").output, "line 1: count Enemy == 5: expected == 5, found 4\n");
}

TEST_F(RunnerTest, ActiveFlagsAndGetOutput) {
    host.active["Hud.panel"] = false;
    const auto r = Run("get Player.name\nget Player.target\nexpect-active Hud.panel true");
    EXPECT_EQ(r.exit, ScenarioExit::Failed);
    // get prints its line even when verbose is off. Text is shown in quotes and null without them,
    // so the word null as text can be told apart from no value.
    EXPECT_EQ(r.output,
              "line 1: Player.name = \"Neon Kid\"\n"
              "line 2: Player.target = null\n"
              "line 3: expect-active Hud.panel true: expected active, found inactive\n");
}

TEST_F(RunnerTest, VerboseEchoesEachCommandBeforeItRuns) {
    const auto r = Run("frames 1\n\nexpect Player.health == 1 # why\n", true);
    // The blank line has no echo but still counts, so the second command is number 3. Its echo
    // comes before the failure message and leaves out the comment.
    EXPECT_EQ(r.output,
              "[1] frames 1\n"
              "[3] expect Player.health == 1\n"
              "line 3: expect Player.health == 1: expected == 1, found 100\n");
}

TEST_F(RunnerTest, QuitEndsTheRunSuccessfully) {
    // Health is 100, so the last line would fail if quit did not end the run.
    EXPECT_EQ(Run("frames 1\nquit\nexpect Player.health == 1").exit, ScenarioExit::Passed);
    EXPECT_EQ(host.framesRun, 1);
}

TEST_F(RunnerTest, PlatformCommandsReachTheHostResolved) {
    host.platform = [](const ScriptLine& line) -> std::optional<HostError> {
        if (line.command == Command::ExpectNoAd) return GameFailure("expected no ad, found admob rewarded");
        return std::nullopt;
    };
    const auto r = Run("let X Player.speed\ntouch 0 down $X 20\nkey up SPACE\nexpect-no-ad");
    EXPECT_EQ(r.exit, ScenarioExit::Failed);
    EXPECT_EQ(r.output, "line 4: expect-no-ad: expected no ad, found admob rewarded\n");
    ASSERT_EQ(host.platformLines.size(), 3u);
    // The host gets the value 4.5 in place of $X, with the variable mark cleared, so it never has
    // to resolve names itself.
    EXPECT_EQ(host.platformLines[0].args, (std::vector<std::string>{"0", "down", "4.5", "20"}));
    EXPECT_FALSE(host.platformLines[0].isVariable[2]);
    EXPECT_EQ(host.platformLines[1].args, (std::vector<std::string>{"up", "space"}));

    host.platform = nullptr;  // a build without the stand-in
    const auto missing = Run("network off");
    EXPECT_EQ(missing.exit, ScenarioExit::ScriptError);
    EXPECT_EQ(missing.output, "line 1: network off: network is not available in this build\n");
}

TEST_F(RunnerTest, EachRunStartsWithNoVariablesOrResult) {
    std::ostringstream out;
    // One runner is used for both runs, unlike in the fixture's Run. The second pass must define
    // HP again and finish as silently as the first.
    ScenarioRunner runner(host, out);
    host.operations["Shop.Buy"] = [](const std::vector<std::string>&) { return std::nullopt; };
    const ParseResult first = ParseScript("let HP Player.health\ncall Shop.Buy\n");
    ASSERT_TRUE(first.Ok());
    EXPECT_EQ(runner.Run(first.script), ScenarioExit::Passed);
    EXPECT_EQ(runner.Run(first.script), ScenarioExit::Passed);
    EXPECT_EQ(out.str(), "");
}

TEST_F(RunnerTest, ReadsScriptFilesAndNamesOnesItCannotRead) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "ns_scenario_runner_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "smoke.scn";
    // The temporary stream closes here, so the text is on disk before RunFile opens it. The CRLF
    // endings check that no carriage return ends up in a number such as 3.
    std::ofstream(file) << "frames 3\r\nexpect Player.health == 100\r\n";
    std::ostringstream out;
    ScenarioRunner runner(host, out);
    EXPECT_EQ(runner.RunFile(file), ScenarioExit::Passed);
    EXPECT_EQ(host.framesRun, 3);

    EXPECT_EQ(runner.RunFile(dir / "missing.scn"), ScenarioExit::ScriptError);
    EXPECT_NE(out.str().find("cannot read scenario"), std::string::npos);
    EXPECT_NE(out.str().find("missing.scn"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// What is not a script is refused before anything runs: a folder, an endless device, a file too big
// to be one (each of which ran nothing and passed, never ended, or took a gigabyte).
TEST_F(RunnerTest, RefusesWhatIsNotAScriptFileBeforeRunningAnything) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "ns_scenario_runner_refusals";
    std::filesystem::create_directories(dir);
    const auto big = dir / "big.scn";
    {
        // The enclosing block closes the stream, so the file has its full size when RunFile looks
        // at it.
        std::ofstream f(big, std::ios::binary);
        const std::string line = "frames 1\n";
        // The loop stops once the total has gone past the limit, by less than one line. Each line
        // is a valid command, so size is the only ground for refusal.
        for (std::size_t written = 0; written <= ScenarioRunner::kMaxScriptBytes; written += line.size()) f << line;
    }
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    for (const Case& c :
         {Case{dir, "not a regular file"}, Case{"/dev/zero", "not a regular file"}, Case{big, "larger than 4 MB"}}) {
        SCOPED_TRACE(c.file.string());
        std::ostringstream out;
        ScenarioRunner runner(host, out);
        EXPECT_EQ(runner.RunFile(c.file), ScenarioExit::ScriptError);
        EXPECT_NE(out.str().find(c.reason), std::string::npos) << out.str();
        // Also shows that no leading part of the oversized script was run.
        EXPECT_EQ(host.framesRun, 0);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app::scenario
