// The "ads" section of services.json: what a tester writes takes effect; whatever else the file
// holds (JSONTestSuite's files, wrong types, unknown keys, too deep, too big) costs a line and
// leaves the previous values in place.
#include "platform/ads_sdk/core/sim_settings_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/temp_data_dir.h"

namespace platform::ads_sdk {
namespace {

// Checks that reading simulation settings lays a file's good values over the previous ones and
// reports the rest in the log. Most tests pass JSON text through the fixture's Read; the last two
// put a services.json in a temporary directory and load it from there. Either way the whole result
// is compared with Previous(), changed just where the file should count, and LinesAt counts the
// captured log lines by level and text. The capture must be cleared before each counted read, or
// older lines would be counted too.
std::size_t LinesAt(engine::LogLevel level, const std::string& needle = "") {
    const auto lines = engine::Logger::Captured();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& l) {
        return l.level == level && l.text.find(needle) != std::string::npos;
    }));
}

// Settings that differ from the defaults everywhere a file could change them.
SimSettings Previous() {
    SimSettings s;
    s.holdOpen = true;
    // The good file sets this network to "main", so starting from Worker makes the change visible.
    s[SimNetwork::Max].eventThread = EventThread::Worker;
    s[SimNetwork::AdMob][SimFormat::Rewarded].fill = AdFill::Empty;
    s[SimNetwork::AdMob][SimFormat::Rewarded].rewardTwice = true;
    s[SimNetwork::AdMob][SimFormat::Rewarded].rewardLate = true;
    // No test file gives this value, so a reader that fell back to defaults for an unnamed network
    // would be caught by it.
    s[SimNetwork::LevelPlay][SimFormat::Banner].paidValue = 0.5;
    return s;
}

class SimSettingsReaderTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Logger::ClearCapture(); }
    // Previous() is built anew for each call, so one read cannot carry its result into the next.
    SimSettings Read(const std::string& text) { return ReadSimSettings(text, Previous(), "services.json"); }
};

TEST_F(SimSettingsReaderTest, EveryFieldOfAGoodFileTakesEffectOverThePreviousValues) {
    // The firebase section stands beside "ads" and must pass without a warning, unlike unknown
    // keys inside "ads". The numbers cover whole values where seconds are expected (2 gives 2.0)
    // and zero, which is accepted as a countdown.
    const SimSettings s = Read(R"({"firebase": {"dependency_status": "Available"},
        "ads": {"hold_open": false,
                "max": {"event_thread": "main", "init_latency": 1.5,
                        "rewarded": {"fill": "empty", "fail_show": true, "load_latency": 2, "reward": "skipped",
                                     "paid_value": 0.25, "currency": "EUR", "countdown": 0,
                                     "reward_twice": true, "reward_late": true}},
                "admob": {"rewarded": {"reward_twice": false}}}})");
    EXPECT_FALSE(s.holdOpen);
    EXPECT_EQ(s[SimNetwork::Max].eventThread, EventThread::Main);
    EXPECT_FLOAT_EQ(s[SimNetwork::Max].initLatencySeconds, 1.5f);
    const FormatBehaviour& r = s[SimNetwork::Max][SimFormat::Rewarded];
    EXPECT_EQ(r.fill, AdFill::Empty);
    EXPECT_TRUE(r.failShow);
    EXPECT_FLOAT_EQ(r.loadLatencySeconds, 2.0f);
    EXPECT_EQ(r.reward, RewardOutcome::Skipped);
    EXPECT_DOUBLE_EQ(r.paidValue, 0.25);
    EXPECT_EQ(r.currency, "EUR");
    EXPECT_FLOAT_EQ(r.countdownSeconds, 0.0f);
    EXPECT_TRUE(r.rewardTwice);
    EXPECT_TRUE(r.rewardLate);
    // A fault can be turned off as well as on, and each is a key of its own.
    NetworkBehaviour admob = Previous()[SimNetwork::AdMob];
    admob[SimFormat::Rewarded].rewardTwice = false;
    // Comparing the whole network also shows that the empty fill and the late reward, which the
    // file does not mention, are still in force.
    EXPECT_EQ(s[SimNetwork::AdMob], admob);
    // What the file does not name stays as it was.
    EXPECT_EQ(s[SimNetwork::LevelPlay], Previous()[SimNetwork::LevelPlay]);
    EXPECT_EQ(LinesAt(engine::LogLevel::Error) + LinesAt(engine::LogLevel::Warning), 0u);
}

TEST_F(SimSettingsReaderTest, AWrongValueKeepsItsPreviousValueAndTheRestOfTheFileStillCounts) {
    struct Case {
        const char* json;
        const char* names;  // the key the error line must name
    };
    // In each text the wrong value comes before admob's init_latency of 0.1, so a reader that gave
    // up at the first error would miss the good value. The cases cover wrong types, an unknown
    // word, numbers out of range (-1 and 1e9), a currency that is no code like EUR, and an array
    // or number where an object belongs.
    const Case cases[] = {
        {R"({"ads": {"hold_open": "yes", "admob": {"init_latency": 0.1}}})", "ads.hold_open"},
        {R"({"ads": {"max": {"event_thread": "gpu"}, "admob": {"init_latency": 0.1}}})", "ads.max.event_thread"},
        {R"({"ads": {"admob": {"rewarded": {"fill": true}, "init_latency": 0.1}}})", "ads.admob.rewarded.fill"},
        {R"({"ads": {"admob": {"rewarded": {"load_latency": -1}, "init_latency": 0.1}}})", "load_latency"},
        {R"({"ads": {"admob": {"rewarded": {"countdown": 1e9}, "init_latency": 0.1}}})", "countdown"},
        // Faults that are on stay on when the value is no boolean ("false" and 0 included).
        {R"({"ads": {"admob": {"rewarded": {"reward_twice": "false"}, "init_latency": 0.1}}})",
         "ads.admob.rewarded.reward_twice"},
        {R"({"ads": {"admob": {"rewarded": {"reward_late": 0}, "init_latency": 0.1}}})",
         "ads.admob.rewarded.reward_late"},
        {R"({"ads": {"admob": {"banner": {"paid_value": "0.1"}, "init_latency": 0.1}}})", "paid_value"},
        {R"({"ads": {"admob": {"banner": {"currency": "dollars"}, "init_latency": 0.1}}})", "currency"},
        {R"({"ads": {"admob": {"banner": [], "init_latency": 0.1}}})", "ads.admob.banner"},
        {R"({"ads": {"levelplay": 3, "admob": {"init_latency": 0.1}}})", "ads.levelplay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::Logger::ClearCapture();
        SimSettings expected = Previous();
        expected[SimNetwork::AdMob].initLatencySeconds = 0.1f;
        EXPECT_EQ(Read(c.json), expected);
        // Exactly one error per wrong value: a second line for the same key would fail as well.
        EXPECT_EQ(LinesAt(engine::LogLevel::Error, c.names), 1u);
    }
}

TEST_F(SimSettingsReaderTest, UnknownKeysAreSkippedWithAWarning) {
    SimSettings expected = Previous();
    expected[SimNetwork::AdMob][SimFormat::Interstitial].fill = AdFill::Empty;
    // The fill next to the unknown keys must still take effect. An unknown key costs a warning
    // with its full path, whether it holds a number, a boolean or an object, while a wrong value
    // under a known key costs an error.
    EXPECT_EQ(
        Read(R"({"ads": {"unity": {}, "admob": {"interstitial": {"fill": "empty", "colour": 1, "reward-twice": true},
                                               "splash": {}}}})"),
        expected);
    EXPECT_EQ(LinesAt(engine::LogLevel::Warning, "ads.unity"), 1u);
    EXPECT_EQ(LinesAt(engine::LogLevel::Warning, "ads.admob.interstitial.colour"), 1u);
    // The scenario command's spelling is not the file's.
    EXPECT_EQ(LinesAt(engine::LogLevel::Warning, "ads.admob.interstitial.reward-twice"), 1u);
    EXPECT_EQ(LinesAt(engine::LogLevel::Warning, "ads.admob.splash"), 1u);
    EXPECT_EQ(LinesAt(engine::LogLevel::Error), 0u);
}

TEST_F(SimSettingsReaderTest, TooDeepOrTooBigIsRefusedWhole) {
    // The brackets balance, so depth is the one reason to refuse this text. The latency of 9
    // stands before the deep part and must be dropped with it: here nothing is kept, unlike with a
    // single wrong value.
    const std::string deep = R"({"ads": {"admob": {"init_latency": 9}, "x": )" + std::string(5000, '[') +
                             std::string(5000, ']') + "}}";
    EXPECT_EQ(Read(deep), Previous());
    EXPECT_EQ(LinesAt(engine::LogLevel::Error, "nests deeper"), 1u);

    engine::Logger::ClearCapture();
    std::string big = R"({"ads": {"admob": {"init_latency": 9}}, "pad": ")";
    // The padding alone is as long as the limit, so the text around it takes the total over. The
    // JSON stays well formed, which leaves size as the reason for the refusal.
    big += std::string(kMaxSettingsBytes, ' ') + "\"}";
    EXPECT_EQ(Read(big), Previous());
    EXPECT_EQ(LinesAt(engine::LogLevel::Error, "bytes"), 1u);
}

TEST_F(SimSettingsReaderTest, EveryCorpusFileLeavesThePreviousValuesAndWhatIsNotASettingsObjectIsNamed) {
    std::string error;
    engine::TempDataDir dir(error);
    ASSERT_TRUE(error.empty()) << error;
    std::size_t files = 0;
    for (const char* part : {"test_parsing", "test_transform"}) {
        const auto corpus = std::filesystem::path(NS_SOURCE_DIR) / "tests" / "data" / "jsontestsuite" / part;
        for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
            SCOPED_TRACE(entry.path().filename().string());
            // LoadSimSettings takes a directory, so each corpus file in turn is copied to the name
            // it looks for. Without overwrite_existing the second copy would fail because the
            // first is still there.
            std::filesystem::copy_file(entry.path(), dir.path() / "services.json",
                                       std::filesystem::copy_options::overwrite_existing);
            engine::Logger::ClearCapture();
            // Declared outside the macro, which runs its statement in a scope of its own, so that
            // the result can be compared afterwards.
            SimSettings read;
            ASSERT_NO_THROW(read = LoadSimSettings(dir.path(), Previous()));
            EXPECT_EQ(read, Previous());
            // Not JSON (the suite's n_ files), or JSON but no object of sections: named as broken.
            std::ifstream in(entry.path(), std::ios::binary);
            // The extra parentheses around the first iterator keep this from being parsed as a
            // function declaration.
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A byte-order mark before the object is read past, as editors write one.
            const auto first = text.find_first_not_of(" \t\r\n", text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0);
            const bool notAnObject = first == std::string::npos || text[first] != '{';
            // Other files that start with a brace may or may not log an error; for them only the
            // unchanged settings are checked.
            if (entry.path().filename().string().rfind("n_", 0) == 0 || notAnObject) {
                EXPECT_GE(LinesAt(engine::LogLevel::Error), 1u);
            }
            ++files;
        }
    }
    // Without this count, empty corpus directories would let the test pass with nothing read.
    EXPECT_GT(files, 330u) << "the corpus is missing";
}

TEST_F(SimSettingsReaderTest, AnAbsentFileKeepsThePreviousValuesSilently) {
    std::string error;
    engine::TempDataDir dir(error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(LoadSimSettings(dir.path(), Previous()), Previous());
    // A directory of that name exists but cannot be read as a file, so this time an error is due.
    // The capture is not cleared between the two loads, so the count of one also shows that the
    // absent file did not raise this error.
    std::filesystem::create_directory(dir.path() / "services.json");
    EXPECT_EQ(LoadSimSettings(dir.path(), Previous()), Previous());
    EXPECT_EQ(LinesAt(engine::LogLevel::Error, "not a regular file"), 1u);
}

}  // namespace
}  // namespace platform::ads_sdk
