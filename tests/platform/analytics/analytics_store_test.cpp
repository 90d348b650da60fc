/*
 * Exercises AnalyticsStore against real SQLite files: session numbering, concurrent opening and
 * writing, exact storage of text, and recovery from files that are not a usable store. A typical
 * test opens a store in the fixture's temporary directory, appends events, and reads the rows back
 * from the file with StoredEvents rather than through the store itself. Recovery tests plant a bad
 * file first, then check where Open moved it and what it logged. The log capture is shared by the
 * tests, so the fixture clears it before each one.
 */
#include "platform/analytics/analytics_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <regex>
#include <set>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "tests/platform/analytics/store_rows.h"
#include "tests/platform/analytics/temp_dir.h"

namespace {

using analytics_test::CapturedAt;
using analytics_test::ReadFile;
using analytics_test::StoredEvent;
using analytics_test::StoredEvents;
using analytics_test::TempDir;
using analytics_test::WriteFile;
using platform::firebase::AnalyticsStore;
using platform::firebase::kAnalyticsStoreFileName;
using ::testing::HasSubstr;

// A fixed time keeps whole rows comparable, since Append takes the time from its caller and stores
// it as given.
constexpr const char* kTime = "2024-05-01T12:00:00.000Z";

class AnalyticsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        // Some tests count the captured errors exactly, so lines left by an earlier test would
        // break them.
        engine::Logger::ClearCapture();
    }
    std::filesystem::path StoreFile() const { return dir.path() / kAnalyticsStoreFileName; }

    TempDir dir;
};

TEST_F(AnalyticsStoreTest, EachOpenStartsTheNextSessionAndEarlierEventsSurvive) {
    // The store is destroyed at the end of each pass, so every run opens a file left by a finished
    // one and its session number equals run.
    for (int run = 1; run <= 3; ++run) {
        auto store = AnalyticsStore::Open(dir.path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->Session(), run);
        EXPECT_EQ(store->File(), StoreFile());
        EXPECT_TRUE(store->Append(kTime, "run_" + std::to_string(run), "{}"));
    }
    // A run that logged nothing still used up its number.
    { ASSERT_TRUE(AnalyticsStore::Open(dir.path())); }
    // Runs 1 to 3 wrote events and the block above took number 4, so this store gets 5.
    auto store = AnalyticsStore::Open(dir.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Session(), 5);

    // No row carries session 4 or 5: opening a store uses up a number but adds no event.
    EXPECT_EQ(
        StoredEvents(StoreFile()),
        (std::vector<StoredEvent>{{1, kTime, "run_1", "{}"}, {2, kTime, "run_2", "{}"}, {3, kTime, "run_3", "{}"}}));
    EXPECT_TRUE(CapturedAt(engine::LogLevel::Error).empty());
}

TEST_F(AnalyticsStoreTest, StoresOpenedTogetherNeverShareASession) {
    constexpr int kStores = 6;
    // Sized up front so the vector does not grow while the threads write to it.
    std::vector<std::unique_ptr<AnalyticsStore>> stores(kStores);
    {
        std::vector<std::thread> openers;
        for (int i = 0; i < kStores; ++i) {
            // No lock is needed because each thread assigns only its own slot; i is captured by
            // value since the loop variable moves on. The file does not exist yet, so the threads
            // race to create it as well as to take a number.
            openers.emplace_back([&, i] { stores[i] = AnalyticsStore::Open(dir.path()); });
        }
        for (auto& opener : openers) opener.join();
    }
    std::set<std::int64_t> sessions;
    for (const auto& store : stores) {
        ASSERT_TRUE(store);
        sessions.insert(store->Session());
        EXPECT_TRUE(store->Append(kTime, "hello", "{}"));
    }
    // A shared number would make the set smaller than six, and a skipped one would put in a value
    // above 6, so equality rules out both.
    EXPECT_EQ(sessions, (std::set<std::int64_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(StoredEvents(StoreFile()).size(), static_cast<std::size_t>(kStores));
}

TEST_F(AnalyticsStoreTest, AppendWaitsForAnotherWriterInsteadOfFailing) {
    auto store = AnalyticsStore::Open(dir.path());
    ASSERT_TRUE(store);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once; a plain BEGIN would wait for the first
    // write and leave nothing for Append to collide with.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The lock has to be released from another thread, because this one is blocked inside Append
    // for about 200 ms.
    std::thread releaser([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_TRUE(store->Append(kTime, "while_busy", "{}"));
    // Joined before the connection is closed, since the releaser still uses it for its COMMIT.
    releaser.join();
    sqlite3_close(other);
    EXPECT_EQ(StoredEvents(StoreFile()).size(), 1u);
}

TEST_F(AnalyticsStoreTest, TextIsStoredExactlyAndNeverReadAsSql) {
    auto store = AnalyticsStore::Open(dir.path());
    ASSERT_TRUE(store);
    const std::vector<StoredEvent> events = {
        {1, kTime, "x'); DROP TABLE events; --", R"({"q":"'; DELETE FROM events; --"})"},
        {1, kTime, "", R"({"":""})"},
        {1, kTime, "caf\xC3\xA9 \xE2\x9C\x93", R"({"name":"caf\u00e9"})"},
        {1, "not a time at all", std::string("nul\0inside", 10), "{}"},
    };
    // The expected session is 1 in each row because this is the first and only open of a new
    // store.
    for (const StoredEvent& e : events) {
        ASSERT_TRUE(store->Append(e.time, e.name, e.params));
    }
    EXPECT_EQ(StoredEvents(StoreFile()), events);
}

// One kind of bad store file; what also becomes part of the test name.
struct UnusableFile {
    const char* what;
    // Writes the unusable store into the data directory.
    void (*make)(const std::filesystem::path& file);
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const UnusableFile& c, std::ostream* out) { *out << c.what; }

void WriteGarbage(const std::filesystem::path& file) {
    WriteFile(file, std::string(8192, 'x') + "this was never a database");
}

// Builds a valid SQLite database whose events table has other columns, so the file format gives no
// hint that it is foreign. The row 'kept' is data that recovery must not lose.
void WriteForeignDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE events(what TEXT); INSERT INTO events VALUES('kept');", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Inherits the fixture for its directory and cleared log, and adds only the parameter.
class UnusableStoreTest : public AnalyticsStoreTest, public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(UnusableStoreTest, IsMovedAsideIntactAndAFreshStoreStarts) {
    GetParam().make(StoreFile());
    // Read before Open runs, because Open renames the file and puts a new one in its place.
    const std::string original = ReadFile(StoreFile());

    std::string error;
    auto store = AnalyticsStore::Open(dir.path(), &error);
    ASSERT_TRUE(store);
    // The replacement store starts counting from 1; nothing is carried over from the file that was
    // set aside.
    EXPECT_EQ(store->Session(), 1);
    EXPECT_TRUE(store->Append(kTime, "after_recovery", "{}"));

    const std::filesystem::path aside = store->MovedAside();
    EXPECT_EQ(aside.parent_path(), dir.path());
    // The suffix is eight date digits and six time digits, so the name changes only once a second.
    // A later test covers several copies within that second.
    EXPECT_TRUE(std::regex_match(aside.filename().string(), std::regex(R"(analytics\.sqlite\.corrupt-\d{8}-\d{6})")))
        << aside;
    EXPECT_EQ(ReadFile(aside), original);

    const auto errors = CapturedAt(engine::LogLevel::Error);
    // One error line names both the store and the new file, and the caller's error string is that
    // same line.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(StoreFile().string()));
    EXPECT_THAT(errors[0], HasSubstr(aside.filename().string()));
    EXPECT_EQ(error, errors[0]);
    EXPECT_EQ(StoredEvents(StoreFile()), (std::vector<StoredEvent>{{1, kTime, "after_recovery", "{}"}}));
}

// The last argument turns what into the test name, so what may hold only letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Files, UnusableStoreTest,
                         ::testing::Values(UnusableFile{"Garbage", WriteGarbage},
                                           UnusableFile{"ForeignTables", WriteForeignDatabase}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AnalyticsStoreTest, RepeatedCorruptionWithinOneSecondKeepsEveryCopy) {
    std::set<std::filesystem::path> asides;
    // Three recoveries in a row usually fall within the same second, where the time stamp alone
    // would give them the same name.
    for (int i = 0; i < 3; ++i) {
        WriteFile(StoreFile(), "corrupt copy " + std::to_string(i) + std::string(4096, '#'));
        auto store = AnalyticsStore::Open(dir.path());
        ASSERT_TRUE(store);
        asides.insert(store->MovedAside());
    }
    // Paths go into a set, so a reused name would leave fewer than three entries.
    ASSERT_EQ(asides.size(), 3u);
    std::set<std::string> contents;
    // "corrupt copy 0" is 14 characters long, so the cut keeps the number and drops the padding.
    for (const auto& aside : asides) contents.insert(ReadFile(aside).substr(0, 14));
    EXPECT_EQ(contents, (std::set<std::string>{"corrupt copy 0", "corrupt copy 1", "corrupt copy 2"}));
}

TEST_F(AnalyticsStoreTest, CorruptStoreTakesItsWriteAheadLogAside) {
    WriteGarbage(StoreFile());
    std::filesystem::path wal = StoreFile();
    // Appending to the path gives analytics.sqlite-wal, the name SQLite itself uses;
    // replace_extension would drop the .sqlite.
    wal += "-wal";
    WriteFile(wal, "stale log of the broken file");

    auto store = AnalyticsStore::Open(dir.path());
    ASSERT_TRUE(store);
    // The log gets the new name of its database plus the same suffix, so the two still belong
    // together and the stale log cannot be applied to the fresh store.
    std::filesystem::path asideWal = store->MovedAside();
    asideWal += "-wal";
    EXPECT_EQ(ReadFile(asideWal), "stale log of the broken file");
}

TEST_F(AnalyticsStoreTest, PlaceThatCannotHoldAStoreGivesNullAndOneErrorLine) {
    // A directory where the file should be: not corrupt, so nothing may be moved.
    std::filesystem::create_directory(StoreFile());
    std::string error;
    EXPECT_FALSE(AnalyticsStore::Open(dir.path(), &error));
    EXPECT_THAT(error, HasSubstr(StoreFile().string()));
    // The returned text and the logged line are identical, and there is only one of them.
    EXPECT_EQ(CapturedAt(engine::LogLevel::Error), std::vector<std::string>{error});
    // The directory still has its old name and no second entry has appeared beside it.
    EXPECT_EQ(dir.Listing(), std::vector<std::string>{std::string(kAnalyticsStoreFileName)});

    // A data directory that is a file.
    engine::Logger::ClearCapture();
    WriteFile(dir.path() / "plain_file", "x");
    // The parent is an ordinary file, so no store can be created below it; Open again returns null
    // and logs a single error.
    EXPECT_FALSE(AnalyticsStore::Open(dir.path() / "plain_file", &error));
    EXPECT_THAT(error, HasSubstr("plain_file"));
    EXPECT_EQ(CapturedAt(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
