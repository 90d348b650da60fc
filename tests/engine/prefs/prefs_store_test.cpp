/*
 * Writes preferences through a store, closes it, and opens the same SQLite file again, so that
 * what is compared has come from disk and not from memory. The fixture's Open reports a failed
 * open as a test failure, so tests that expect a refusal call PrefsStore::Open themselves.
 * Failures are staged by a second raw connection that holds a lock or inserts rows directly. The
 * captured log is shared state: error counts run from the last ClearCapture, which the fixture
 * calls before a test starts.
 */
#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/engine/prefs/prefs_test_support.h"

namespace engine::testing {
namespace {

using PrefsStoreTest = PrefsTest;

TEST_F(PrefsStoreTest, ValuesKeepTheirKindAndSurviveAReopen) {
    const std::string name = "Rita \"Razor\" O'Neil \xE2\x98\x85 \\ 100%";
    // The explicit length keeps the NUL and the byte after it; built from the bare literal, the
    // string would end at "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = Open();
        store->SetInt("totalcash", 2500);
        store->SetInt("min", std::numeric_limits<int>::min());
        store->SetInt("max", std::numeric_limits<int>::max());
        store->SetFloat("Vol", 0.3f);
        store->SetString("name", name);
        store->SetString("nul", withNul);
        store->SetString("empty", "");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        store->SetInt("retyped", 5);
        store->SetFloat("retyped", 5.5f);
    }
    // The first store was destroyed at the end of its block, so these reads depend on the file.
    auto store = Open();
    // Nine distinct keys were set and "gone" was deleted, which leaves eight; "retyped" was set
    // twice but counts once.
    EXPECT_EQ(store->size(), 8u);
    EXPECT_EQ(store->GetInt("totalcash"), 2500);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetFloat("Vol", 1.0f), 0.3f);
    EXPECT_EQ(store->GetString("name"), name);
    EXPECT_EQ(store->GetString("nul"), withNul);
    // Presence and kind are asked for because an empty value could not be told from an empty
    // default.
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->KindOf("empty"), PrefKind::String);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->KindOf("gone"), std::nullopt);
    EXPECT_EQ(store->KindOf("retyped"), PrefKind::Float);
    EXPECT_EQ(store->KindOf("totalcash"), PrefKind::Int);
    // Absent keys and keys of another kind read as the default.
    EXPECT_EQ(store->GetInt("absent"), 0);
    EXPECT_EQ(store->GetInt("absent", 7), 7);
    EXPECT_EQ(store->GetString("absent", "dflt"), "dflt");
    // No conversion between kinds: the stored int 2500 does not read as 2500.0f but gives the
    // default.
    EXPECT_EQ(store->GetFloat("totalcash", 1.0f), 1.0f);
    EXPECT_EQ(store->GetInt("Vol", -1), -1);
    EXPECT_EQ(store->GetInt("retyped", -1), -1);
    EXPECT_EQ(store->GetString("totalcash", "x"), "x");
    EXPECT_EQ(store->GetInt("name", 4), 4);
    store->DeleteAll();
    EXPECT_EQ(store->size(), 0u);
    store.reset();
    EXPECT_EQ(Open()->size(), 0u);
    EXPECT_EQ(ErrorLines(), 0);
}

// Compares bit patterns, since a float comparison would fail for a NaN that was kept exactly and
// would pass for -0 that came back as 0.
TEST_F(PrefsStoreTest, FloatsComeBackBitForBit) {
    const std::uint32_t patterns[] = {
        0x00000000u,  // 0
        0x80000000u,  // -0
        0x00000001u,  // the smallest denormal
        0x7f7fffffu,  // the largest finite
        0x7f800000u,  // +inf
        0xff800000u,  // -inf
        0x7fc00000u,  // the usual NaN
        0xffc12345u,  // a negative NaN with a payload
        0x3e99999au,  // 0.3f
    };
    {
        auto store = Open();
        for (std::uint32_t bits : patterns) store->SetFloat(std::to_string(bits), std::bit_cast<float>(bits));
    }
    auto store = Open();
    for (std::uint32_t bits : patterns) {
        ASSERT_EQ(store->KindOf(std::to_string(bits)), PrefKind::Float) << std::hex << bits;
        // The default 1.0f is 0x3f800000, which is not in the table, so a value that fell back to
        // it cannot pass.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat(std::to_string(bits), 1.0f)), bits) << std::hex << bits;
    }
}

TEST_F(PrefsStoreTest, AKeyIsDataNeverSql) {
    const std::string keys[] = {"x'); DROP TABLE prefs; --", "a\"b", std::string("nul\0key", 7), "?1", ""};
    {
        auto store = Open();
        int i = 0;
        for (const std::string& key : keys) store->SetInt(key, ++i);
    }
    auto store = Open();
    EXPECT_EQ(store->size(), std::size(keys));
    int i = 0;
    // Values run from 1 to 5 in table order, so two keys that were mixed up or merged would show
    // as a wrong number.
    for (const std::string& key : keys) EXPECT_EQ(store->GetInt(key), ++i) << key;
    EXPECT_FALSE(store->HasKey("nul")) << "a key is not cut at a NUL byte";
}

// Another process holding the write lock past the busy timeout stands in for every failed write
// (full disk, read-only store): SQLite reports them all through the same step.
TEST_F(PrefsStoreTest, AFailedWriteIsLoggedKeptInMemoryAndSavedWithTheNextChangeThatSucceeds) {
    // A short wait keeps the deliberately blocked writes from slowing the test.
    PrefsOptions impatient;
    impatient.busyTimeout = std::chrono::milliseconds(30);
    auto store = Open(impatient);
    store->SetInt("tut", 1);
    store->SetInt("level", 1);
    RawConnection other(file());
    {
        SCOPED_TRACE("a failed write, then one that succeeds");
        // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write
        // statement.
        other.Exec("BEGIN IMMEDIATE");
        store->SetInt("totalcash", 2500);
        EXPECT_TRUE(Logged("could not save 'totalcash'"));
        EXPECT_TRUE(Logged("database is locked"));
        EXPECT_EQ(store->GetInt("totalcash"), 2500) << "play goes on with the new value";
        store->DeleteKey("tut");
        // A deletion that could not be saved is pending work just like a set: "totalcash" and
        // "tut" make two.
        EXPECT_EQ(store->unsavedCount(), 2u);
        EXPECT_EQ(ErrorLines(), 2);
        other.Exec("COMMIT");
        // This write succeeds and carries the two pending changes with it, so the count drops from
        // 2 to 0.
        store->SetInt("coins", 3);
        EXPECT_EQ(store->unsavedCount(), 0u);
        store.reset();
        store = Open(impatient);
        EXPECT_EQ(store->GetInt("totalcash"), 2500);
        EXPECT_EQ(store->GetInt("coins"), 3);
        EXPECT_FALSE(store->HasKey("tut"));
        EXPECT_EQ(store->GetInt("level"), 1);
    }
    {
        SCOPED_TRACE("a failed clear holds back the changes made after it");
        Logger::ClearCapture();
        other.Exec("BEGIN IMMEDIATE");
        store->DeleteAll();
        store->SetInt("after", 1);
        EXPECT_EQ(ErrorLines(), 2);
        other.Exec("COMMIT");
        // The held-back clear has to reach the file before "after" and "later". Applied last it
        // would wipe them; dropped, it would leave "totalcash", "coins" and "level" behind. Hence
        // exactly two entries below.
        store->SetInt("later", 2);
        EXPECT_EQ(store->unsavedCount(), 0u);
        store.reset();
        store = Open(impatient);
        EXPECT_EQ(store->size(), 2u);
        EXPECT_EQ(store->GetInt("after"), 1);
        EXPECT_EQ(store->GetInt("later"), 2);
    }
    {
        SCOPED_TRACE("a failed grouped write is kept whole and saved whole");
        Logger::ClearCapture();
        other.Exec("BEGIN IMMEDIATE");
        const IntChange purchase[] = {{"totalcash", 500}, {"isUnlockShirt3", 1}};
        store->SetInts(purchase);
        EXPECT_TRUE(Logged("could not save 'totalcash', 'isUnlockShirt3'"));
        EXPECT_EQ(store->GetInt("isUnlockShirt3"), 1);
        // A group counts by key, not as one change.
        EXPECT_EQ(store->unsavedCount(), 2u);
        other.Exec("COMMIT");
        // A second store reads the file while the first is still open with its unsaved pair, so it
        // sees just what was really written.
        EXPECT_FALSE(Open(impatient)->HasKey("isUnlockShirt3")) << "nothing of it reached the file";
        store->SetInt("coins", 4);
        EXPECT_EQ(store->unsavedCount(), 0u);
        auto reopened = Open(impatient);
        EXPECT_EQ(reopened->GetInt("totalcash"), 500);
        EXPECT_EQ(reopened->GetInt("isUnlockShirt3"), 1);
    }
    {
        SCOPED_TRACE("closing the store saves what is still unsaved");
        other.Exec("BEGIN IMMEDIATE");
        store->SetInt("last", 9);
        // The lock is released but no further change follows, so closing the store is the one
        // remaining chance to write "last".
        other.Exec("COMMIT");
        store.reset();
        EXPECT_EQ(Open()->GetInt("last"), 9);
    }
}

TEST_F(PrefsStoreTest, AStoreHeldByAnotherProcessIsWaitedForNeverTakenForDamaged) {
    // The temporary store closes at the end of this statement, so it does not stand in the way of
    // the journal mode switch below.
    Open()->SetInt("totalcash", 2500);
    RawConnection other(file());
    // A rollback-journal writer with its lock held is the one thing that keeps even readers out.
    other.Exec("PRAGMA journal_mode=DELETE");
    other.Exec("BEGIN EXCLUSIVE");
    other.Exec("INSERT INTO prefs VALUES ('coins', 0, 3)");
    PrefsOptions impatient;
    impatient.busyTimeout = std::chrono::milliseconds(50);
    std::string error;
    EXPECT_FALSE(PrefsStore::Open(file(), &error, impatient));
    EXPECT_NE(error.find(file().string()), std::string::npos) << error;
    EXPECT_NE(error.find("database is locked"), std::string::npos) << error;
    // A locked file must not be treated as a corrupt one, or the player's progress would be
    // renamed away while another process is using it.
    EXPECT_EQ(CountMovedAside(), 0u);
    other.Exec("COMMIT");
    auto store = Open(impatient);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("totalcash"), 2500);
    EXPECT_EQ(store->GetInt("coins"), 3);
}

TEST_F(PrefsStoreTest, AMissingDirectoryIsNamedAndNothingIsCreated) {
    std::string error;
    const std::filesystem::path missing = dir.path() / "missing" / kPrefsFileName;
    EXPECT_FALSE(PrefsStore::Open(missing, &error));
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}

TEST_F(PrefsStoreTest, EntriesThisBuildCannotReadAreAbsentAndLeftInTheFile) {
    // Opening and closing once creates the file and its table for the raw inserts.
    Open().reset();
    {
        RawConnection other(file());
        // Three unreadable rows: an unknown kind 7, text under the int kind 0, and 4294967296,
        // which is 2^32 and does not fit an int. Cut to 32 bits it would read as 0, so the -1
        // expected below also rules out truncation.
        other.Exec("INSERT INTO prefs VALUES ('future', 7, 1), ('textcash', 0, 'lots'), ('huge', 0, 4294967296)");
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("future"));
        EXPECT_FALSE(store->HasKey("textcash"));
        EXPECT_EQ(store->GetInt("huge", -1), -1);
        EXPECT_TRUE(Logged("'future'"));
        // The skipped entry is logged below error level, and the store file is not moved aside for
        // it.
        EXPECT_EQ(ErrorLines(), 0);
        EXPECT_EQ(store->movedAside(), std::filesystem::path());
    }
    RawConnection other(file());
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other.get(), "SELECT count(*) FROM prefs", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 3);
    // The statement must be finalized before the connection's destructor runs, because
    // sqlite3_close refuses to close while one is outstanding.
    sqlite3_finalize(count);
}

}  // namespace
}  // namespace engine::testing
