// A damaged store is moved aside exactly as found, with its companion files, and the game goes
// on as a fresh installation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class CorruptStoreTest : public PrefsTest {
protected:
    // Opens the damaged store and checks what every damaged store must give: a fresh, working
    // store, one error line naming the moved file, and the files moved exactly as they were.
    void ExpectMovedAsFound(const std::string& mainBytes, const std::string& walBytes, const std::string& reason) {
        Logger::ClearCapture();
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->size(), 0u);
        const fs::path moved = store->movedAside();
        ASSERT_FALSE(moved.empty());
        EXPECT_EQ(moved.parent_path(), dir.path());
        EXPECT_EQ(moved.filename().string().rfind("prefs.sqlite.corrupt-", 0), 0u) << moved;
        EXPECT_EQ(ReadFile(moved), mainBytes) << "the damaged file is kept as it was";
        if (!walBytes.empty()) {
            EXPECT_EQ(ReadFile(moved.string() + "-wal"), walBytes) << "and its log with it";
        }
        EXPECT_EQ(ErrorLines(), 1);
        EXPECT_TRUE(Logged(moved.string()));
        EXPECT_TRUE(Logged(reason)) << "the reason is named";
        store->SetInt("tut", 1);
        store.reset();
        store = Open();
        EXPECT_EQ(store->GetInt("tut"), 1);
        EXPECT_TRUE(store->movedAside().empty());
    }
    void RemoveStore() {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file().string() + suffix);
    }
};

TEST_F(CorruptStoreTest, AFileThatIsNotADatabaseIsMovedAsideWithItsLog) {
    const std::string header("SQLite format 3\0", 16);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"garbage", std::string(3000, 'x')},
        {"a few bytes", "SQLite"},
        {"a real header on garbage", header + std::string(4080, '\xff')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveStore();
        const std::string wal(5000, 'w');
        WriteFile(file(), c.bytes);
        WriteFile(file().string() + "-wal", wal);
        ExpectMovedAsFound(c.bytes, wal, "not a database");
    }
    EXPECT_EQ(CountMovedAside(), 3u) << "each damaged store under a name of its own";
}

TEST_F(CorruptStoreTest, ATruncatedStoreIsMovedAsideWithoutFoldingItsLogIn) {
    for (bool liveLog : {false, true}) {
        SCOPED_TRACE(liveLog ? "with a live write-ahead log" : "log folded in");
        RemoveStore();
        {
            auto store = Open();
            for (int i = 0; i < 40; ++i) store->SetString("key" + std::to_string(i), std::string(2000, 'a' + i % 26));
        }
        if (liveLog) {
            // Writes the game made just before it was killed, still only in the log.
            RawConnection other(file());
            sqlite3_db_config(other.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            for (int i = 0; i < 50; ++i)
                other.Exec("INSERT INTO prefs VALUES ('late' || random(), 2, randomblob(300))");
        }
        // Two pages left: the old entries' overflow pages are gone, and no later write in the log
        // rewrote them, so the damage shows whatever pages the log happens to hold.
        ASSERT_GT(fs::file_size(file()), 20u * 4096u);
        fs::resize_file(file(), 2 * 4096);
        ASSERT_EQ(fs::exists(file().string() + "-wal"), liveLog);
        const std::string wal = liveLog ? ReadFile(file().string() + "-wal") : "";
        ExpectMovedAsFound(ReadFile(file()), wal, "integrity check");
    }
}

TEST_F(CorruptStoreTest, ASoundDatabaseThatIsNotAStoreIsMovedAside) {
    {
        RawConnection other(file());
        other.Exec("CREATE TABLE prefs (name TEXT)");
        other.Exec("INSERT INTO prefs VALUES ('not ours')");
    }
    ExpectMovedAsFound(ReadFile(file()), "", "unexpected layout");
}

// Another program's database (the analytics store copied over this one, say) has no prefs table
// at all; it is not taken for a fresh store and written into.
TEST_F(CorruptStoreTest, ADatabaseWithOnlyOtherTablesIsMovedAside) {
    {
        RawConnection other(file());
        other.Exec("CREATE TABLE events (session INTEGER, name TEXT)");
        other.Exec("INSERT INTO events VALUES (1, 'run_1')");
    }
    ExpectMovedAsFound(ReadFile(file()), "", "it holds other tables (events)");
}

}  // namespace
}  // namespace engine::testing
