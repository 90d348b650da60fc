/*
 * Runs PrintAnalyticsReport on stores in a temporary directory and checks its return code, its
 * normal text and its error text. Events go in through AnalyticsStore, Report then calls the
 * printer and packs the three results into an Output for the tests to compare. Listings of the
 * directory taken before and after a report show that reading adds and removes no files. The cases
 * run from a filled store, closed or still open, through a missing or empty one to files that
 * cannot be read as a store.
 */
#include "platform/analytics/analytics_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/analytics/analytics_store.h"
#include "tests/platform/analytics/temp_dir.h"

namespace {

using analytics_test::ReadFile;
using analytics_test::TempDir;
using analytics_test::WriteFile;
using platform::firebase::AnalyticsStore;
using platform::firebase::kAnalyticsStoreFileName;
using platform::firebase::PrintAnalyticsReport;
using ::testing::HasSubstr;

struct Output {
    // Starts at -1, which is neither of the codes the tests expect (0 and 1), so a result that was
    // not filled in cannot pass.
    int code = -1;
    std::string out;
    std::string err;
};

// The two streams are captured separately, so a test can demand that one stays empty while the
// other carries the message.
Output Report(const std::filesystem::path& dir, int lastN) {
    std::ostringstream out, err;
    Output result;
    result.code = PrintAnalyticsReport(dir, lastN, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// Two runs of the game: the first starts a mission, the second finishes one and quits.
void WriteTwoSessions(const std::filesystem::path& dir) {
    {
        // The inner block destroys this store before the next Open. Opening takes a new session
        // number, so these two events belong to session 1 and the four below to session 2.
        auto store = AnalyticsStore::Open(dir);
        store->Append("2024-05-01T10:00:01.000Z", "game_start", "{}");
        store->Append("2024-05-01T10:00:02.000Z", "mission_start", R"({"mission":"docks"})");
    }
    auto store = AnalyticsStore::Open(dir);
    store->Append("2024-05-01T10:00:03.000Z", "game_start", "{}");
    store->Append("2024-05-01T10:00:04.000Z", "mission_start", R"({"mission":"heist"})");
    store->Append("2024-05-01T10:00:05.000Z", "mission_complete", R"({"mission":"heist","score":1200})");
    store->Append("2024-05-01T10:00:06.000Z", "quit", "{}");
}

class AnalyticsReportTest : public ::testing::Test {
protected:
    // A fatal assertion in SetUp makes GoogleTest skip the test body, so no test goes on with an
    // empty path and touches files elsewhere.
    void SetUp() override { ASSERT_FALSE(dir.path().empty()); }
    std::filesystem::path StoreFile() const { return dir.path() / kAnalyticsStoreFileName; }
    TempDir dir;
};

TEST_F(AnalyticsReportTest, ShowsTheLastEventsOldestFirstThenCountsOverTheWholeStore) {
    WriteTwoSessions(dir.path());
    // Taken once WriteTwoSessions has returned and both of its stores are closed, so it shows the
    // directory at rest.
    const auto before = dir.Listing();

    const Output result = Report(dir.path(), 3);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.err, "");
    // The whole text is compared, so column widths and blank lines are part of what is checked.
    // With lastN 3 out of 6 the table holds only session 2 rows, while the counts still cover both
    // sessions: game_start shows 2 although neither of its rows is listed. The quit row ends right
    // after its name because its parameters are "{}".
    EXPECT_EQ(result.out, "Analytics store " + StoreFile().string() +
                              ": 6 events in 2 sessions\n"
                              "\n"
                              "Last 3 of 6 events, oldest first:\n"
                              "session  time                      event             parameters\n"
                              "      2  2024-05-01T10:00:04.000Z  mission_start     {\"mission\":\"heist\"}\n"
                              "      2  2024-05-01T10:00:05.000Z  mission_complete  "
                              "{\"mission\":\"heist\",\"score\":1200}\n"
                              "      2  2024-05-01T10:00:06.000Z  quit\n"
                              "\n"
                              "Events by name:\n"
                              "count  event\n"
                              "    2  game_start\n"
                              "    2  mission_start\n"
                              "    1  mission_complete\n"
                              "    1  quit\n");
    // Reading a closed store must not leave companion files behind.
    EXPECT_EQ(dir.Listing(), before);
}

TEST_F(AnalyticsReportTest, AskingForMoreThanThereAreShowsAll) {
    WriteTwoSessions(dir.path());
    // 100 is more than the 6 stored events, so the heading switches from "Last N of M" to "All M"
    // and the number asked for is not echoed.
    const Output result = Report(dir.path(), 100);
    EXPECT_EQ(result.code, 0);
    EXPECT_THAT(result.out, HasSubstr("All 6 events, oldest first:\n"));
    // The oldest row has to be there, session 1 included. The newline straight after the name
    // shows that empty parameters leave no padding behind.
    EXPECT_THAT(result.out, HasSubstr("      1  2024-05-01T10:00:01.000Z  game_start\n"));
}

TEST_F(AnalyticsReportTest, SeesEventsAGameStillRunningHasWritten) {
    // Stays open for the whole test, so the report reads the file while another connection holds
    // it, as when a game is running.
    auto store = AnalyticsStore::Open(dir.path());
    ASSERT_TRUE(store);
    store->Append("2024-05-01T10:00:01.000Z", "still_playing", "{}");
    // Includes any companion files the open connection keeps beside the store; the report must
    // leave those in place too.
    const auto before = dir.Listing();

    const Output result = Report(dir.path(), 5);
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("still_playing"));
    EXPECT_EQ(dir.Listing(), before);
    // The game keeps writing afterwards.
    EXPECT_TRUE(store->Append("2024-05-01T10:00:02.000Z", "after_report", "{}"));
}

TEST_F(AnalyticsReportTest, MissingStoreIsNotAnErrorAndCreatesNothing) {
    // Here the directory exists but holds no store file; further down the directory itself is
    // missing. Both give code 0 and the same sentence, with the path that was passed in.
    Output result = Report(dir.path(), 20);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, "no analytics recorded yet in " + dir.path().string() + "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(dir.Listing().empty());

    const auto absent = dir.path() / "never_created";
    result = Report(absent, 20);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, "no analytics recorded yet in " + absent.string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(absent));
}

TEST_F(AnalyticsReportTest, StoreWithNoEventsYetSaysSo) {
    WriteFile(StoreFile(), "");  // what a game that died while creating the store leaves
    Output result = Report(dir.path(), 20);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, "no analytics recorded yet in " + dir.path().string() + "\n");

    // Clears away the zero-byte file so that Open builds a proper store from nothing. Opened and
    // closed without an Append, it has a session but no events, and must read the same as the
    // zero-byte one.
    std::filesystem::remove(StoreFile());
    { auto store = AnalyticsStore::Open(dir.path()); }
    result = Report(dir.path(), 20);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, "no analytics recorded yet in " + dir.path().string() + "\n");
}

TEST_F(AnalyticsReportTest, UnreadableStoreIsOneErrorAndIsLeftExactlyWhereItWas) {
    // One way of spoiling the store path: make builds it, and reason is a fragment the error line
    // has to contain, so the three failures stay distinguishable to the user.
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path& file);
        const char* reason;
    };
    const Case cases[] = {
        {"garbage beside a log",
         [](const std::filesystem::path& file) {
             // 4096 letters do not begin with the SQLite header, so the file cannot be taken for a
             // database. The log beside it must still be listed after the report.
             WriteFile(file, std::string(4096, 'z'));
             std::filesystem::path wal = file;
             wal += "-wal";
             WriteFile(wal, "whatever this was");
         },
         "not a database"},
        {"another program's database",
         [](const std::filesystem::path& file) {
             // This one is a valid SQLite file that merely lacks the expected table, so opening it
             // is not enough to find the problem; the message has to mention events.
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE notes(text)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "events"},
        {"a directory", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         "not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all copes with a file, a directory or nothing at that path, so the order of the
        // cases does not matter here.
        std::filesystem::remove_all(StoreFile());
        c.make(StoreFile());
        // A directory has no bytes to read, so original stays empty for that case and the content
        // comparison at the end of the loop is skipped.
        const std::string original = std::filesystem::is_regular_file(StoreFile()) ? ReadFile(StoreFile()) : "";
        const auto before = dir.Listing();

        const Output result = Report(dir.path(), 20);
        EXPECT_EQ(result.code, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_THAT(result.err, HasSubstr(StoreFile().string()));
        EXPECT_THAT(result.err, HasSubstr(c.reason));
        // Exactly one newline means the failure is told in a single line.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
        EXPECT_EQ(dir.Listing(), before);
        if (!original.empty()) {
            EXPECT_EQ(ReadFile(StoreFile()), original);
        }
    }
}

TEST_F(AnalyticsReportTest, RefusesToShowFewerThanOneEvent) {
    WriteTwoSessions(dir.path());
    // Zero and a negative number are both refused, although the store has events that could be
    // shown; nothing goes to the normal output.
    for (int lastN : {0, -3}) {
        const Output result = Report(dir.path(), lastN);
        EXPECT_EQ(result.code, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_THAT(result.err, HasSubstr("at least 1"));
    }
}

}  // namespace
