/*
 * Checks the path of an event through Analytics: LogEvent keeps it in the in-memory record, echoes
 * it to the debug log, and writes it to a store when one is installed. ParamsJson, which turns
 * parameters into JSON text, is tested on its own with a table of cases. The record and the
 * installed store are shared by the whole process, so the fixture resets both before a test. The
 * tests keep ownership of the store and have to uninstall it before it goes away.
 */
#include "platform/analytics/analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <regex>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "tests/platform/analytics/store_rows.h"
#include "tests/platform/analytics/temp_dir.h"

namespace {

using analytics_test::CapturedAt;
using analytics_test::StoredEvents;
using analytics_test::TempDir;
using platform::firebase::Analytics;
using platform::firebase::AnalyticsStore;
using platform::firebase::Parameter;
using platform::firebase::RecordedEvent;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::Install(nullptr);
        Analytics::ClearRecorded();
        engine::Logger::ClearCapture();
    }
    // Runs even when an ASSERT ends the test early, so the pointer to a store local to that test
    // does not stay installed for the next one.
    void TearDown() override { Analytics::Install(nullptr); }
};

// Parameters and the exact JSON text they must give, with what as the test name.
struct JsonCase {
    const char* what;
    std::vector<Parameter> params;
    std::string json;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const JsonCase& c, std::ostream* out) { *out << c.what; }

// Does not use the AnalyticsTest fixture, because only a returned string is compared and neither
// the record nor a store is involved.
class ParamsJsonTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(ParamsJsonTest, MatchesWhatTheGameGave) { EXPECT_EQ(Analytics::ParamsJson(GetParam().params), GetParam().json); }

// Order and bytes both matter. For a=1, b=2, a=3 the result is {"a":3,"b":2}: the last value wins
// but stays in the first place. The 64-bit limits would lose digits if they passed through a
// double. The byte FF is not valid UTF-8 and becomes EF BF BD, the replacement character.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParamsJsonTest,
    ::testing::Values(
        JsonCase{"None", {}, "{}"},
        JsonCase{"OrderAsGiven",
                 {{"zone", "docks"}, {"level", 3}, {"accuracy", 0.5}},
                 R"({"zone":"docks","level":3,"accuracy":0.5})"},
        JsonCase{"EmptyNameAndValue", {{"", ""}}, R"({"":""})"},
        JsonCase{"QuotesAndControls", {{"say \"hi\"", "line\nbreak\ttab\\"}}, R"({"say \"hi\"":"line\nbreak\ttab\\"})"},
        JsonCase{"Utf8KeptAsIs", {{"caf\xC3\xA9", "\xE2\x9C\x93"}}, "{\"caf\xC3\xA9\":\"\xE2\x9C\x93\"}"},
        JsonCase{"IntegerLimits",
                 {{"min", std::numeric_limits<std::int64_t>::min()}, {"max", std::numeric_limits<std::int64_t>::max()}},
                 R"({"min":-9223372036854775808,"max":9223372036854775807})"},
        JsonCase{"RepeatedNameKeepsFirstPlaceLastValue", {{"a", 1}, {"b", 2}, {"a", 3}}, R"({"a":3,"b":2})"},
        // JSON cannot carry these; the event must still go out rather than throw.
        JsonCase{"InvalidUtf8Replaced", {{"bad", "\xFF"}}, "{\"bad\":\"\xEF\xBF\xBD\"}"},
        JsonCase{"NonFiniteIsNull", {{"nan", std::nan("")}}, R"({"nan":null})"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AnalyticsTest, WithoutAStoreEventsAreRecordedAndEchoed) {
    Analytics::LogEvent("game_start");
    Analytics::LogEvent("level_up", {{"level", 3}, {"zone", "docks"}});

    EXPECT_EQ(Analytics::Recorded(),
              (std::vector<RecordedEvent>{{"game_start", {}}, {"level_up", {{"level", 3}, {"zone", "docks"}}}}));
    // An event without parameters is echoed as its bare name, with no "{}" after it.
    EXPECT_EQ(
        CapturedAt(engine::LogLevel::Debug),
        (std::vector<std::string>{"[analytics] game_start", R"([analytics] level_up {"level":3,"zone":"docks"})"}));

    Analytics::ClearRecorded();
    EXPECT_TRUE(Analytics::Recorded().empty());
}

TEST_F(AnalyticsTest, AnAdUnitIdIsRecordedAsGivenButNeverEchoedToTheLog) {
    const std::vector<Parameter> params = {{"ad_unit_name", "ca-app-pub-123/456"}, {"value", 0.5}};
    Analytics::LogEvent("ad_impression", params);
    EXPECT_EQ(Analytics::Recorded(), (std::vector<RecordedEvent>{{"ad_impression", params}}));
    // Only the log line masks the ad unit; the record keeps the full value, and the other
    // parameter is echoed unchanged.
    EXPECT_EQ(CapturedAt(engine::LogLevel::Debug),
              (std::vector<std::string>{R"([analytics] ad_impression {"ad_unit_name":"<unit>","value":0.5})"}));
}

TEST_F(AnalyticsTest, InstalledStoreGetsEveryEventWithSessionAndUtcTime) {
    // Declared before the store, so it is destroyed after it and the file is closed by the time
    // the directory goes.
    TempDir dir;
    { auto earlier = AnalyticsStore::Open(dir.path()); }
    // The block above already used session 1, which is why the rows below must say 2.
    auto store = AnalyticsStore::Open(dir.path());
    ASSERT_TRUE(store);
    Analytics::Install(store.get());

    const std::vector<Parameter> params = {{"mission", "heist"}, {"score", 1200}};
    Analytics::LogEvent("mission_complete", params);
    Analytics::LogEvent("quit");
    Analytics::Install(nullptr);
    // Sent with no store installed, so it reaches only the record: 2 rows in the file against 3
    // recorded events.
    Analytics::LogEvent("after_uninstall");

    const auto rows = StoredEvents(store->File());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].session, 2);
    EXPECT_EQ(rows[0].name, "mission_complete");
    EXPECT_EQ(rows[0].params, R"({"mission":"heist","score":1200})");
    EXPECT_EQ(rows[1].name, "quit");
    EXPECT_EQ(rows[1].params, "{}");
    // UTC shows as the trailing Z, and the milliseconds always have three digits.
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const auto& row : rows) EXPECT_TRUE(std::regex_match(row.time, iso)) << row.time;
    EXPECT_EQ(Analytics::Recorded().size(), 3u);
}

TEST_F(AnalyticsTest, EventsFromManyThreadsAllLandOnceInTheSameOrderAsTheRecord) {
    TempDir dir;
    auto store = AnalyticsStore::Open(dir.path());
    ASSERT_TRUE(store);
    Analytics::Install(store.get());

    constexpr int kThreads = 4;
    constexpr int kEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                // The thread and i values together identify an event, so a lost, doubled or
                // swapped one shows up in the comparison below. t is captured by value because the
                // loop changes it while threads are starting.
                Analytics::LogEvent("tick", {{"thread", t}, {"i", i}});
            }
        });
    }
    // All threads finish before the store is uninstalled; an event logged after that would be
    // missing from the file.
    for (auto& thread : threads) thread.join();
    Analytics::Install(nullptr);

    const auto rows = StoredEvents(store->File());
    const auto recorded = Analytics::Recorded();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kThreads * kEach));
    ASSERT_EQ(recorded.size(), rows.size());
    // Which thread comes first varies from run to run, but row i and record i must be the same
    // event for all 200. That holds only if both are written in one common order.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].params, Analytics::ParamsJson(recorded[i].params));
    }
}

}  // namespace
