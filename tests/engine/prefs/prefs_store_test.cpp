#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "app/temp_data_dir.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"

namespace engine {
namespace {

bool Logged(const std::string& text) {
    for (const LogLine& line : Logger::Captured())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

class PrefsStoreTest : public ::testing::Test {
protected:
    PrefsStoreTest() : dir(error) { Logger::ClearCapture(); }
    std::filesystem::path file() const { return dir.path() / kPrefsFileName; }
    std::unique_ptr<PrefsStore> Open() {
        std::string why;
        auto store = PrefsStore::Open(file(), &why);
        EXPECT_TRUE(store) << why;
        return store;
    }
    std::string error;
    app::TempDataDir dir;
};

TEST_F(PrefsStoreTest, ValuesKeepTheirKindAndSurviveAReopen) {
    {
        auto store = Open();
        store->SetInt("totalcash", 2500);
        store->SetInt("min", std::numeric_limits<int>::min());
        store->SetFloat("Vol", 0.3f);
        store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store->SetString("name", "Rita \"Razor\" O'Neil \xE2\x98\x85");
        store->SetString("empty", "");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        store->SetInt("retyped", 5);
        store->SetFloat("retyped", 5.5f);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("totalcash"), 2500);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetFloat("Vol", 1.0f), 0.3f) << "floats round-trip exactly";
    EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->GetString("name"), "Rita \"Razor\" O'Neil \xE2\x98\x85");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->KindOf("retyped"), PrefKind::Float);
    // Absent keys and keys of another kind read as the default.
    EXPECT_EQ(store->GetInt("absent"), 0);
    EXPECT_EQ(store->GetInt("absent", 7), 7);
    EXPECT_EQ(store->GetFloat("totalcash", 1.0f), 1.0f);
    EXPECT_EQ(store->GetInt("Vol", -1), -1);
    EXPECT_EQ(store->GetString("totalcash", "x"), "x");
    store->DeleteAll();
    EXPECT_EQ(store->size(), 0u);
    EXPECT_EQ(Open()->size(), 0u);
}

TEST_F(PrefsStoreTest, AKeyIsDataNeverSql) {
    auto store = Open();
    const std::string nasty = "x'); DROP TABLE prefs; --";
    store->SetInt(nasty, 3);
    store.reset();
    EXPECT_EQ(Open()->GetInt(nasty), 3);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST_F(PrefsStoreTest, AStoreThatIsNotADatabaseIsMovedAsideAndTheGameStartsFresh) {
    WriteFile(file(), std::string(3000, 'x'));
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->size(), 0u);
    ASSERT_FALSE(store->movedAside().empty());
    EXPECT_TRUE(std::filesystem::exists(store->movedAside())) << "the damaged file is kept";
    EXPECT_NE(store->movedAside().filename().string().find("prefs.sqlite.corrupt-"), std::string::npos);
    EXPECT_TRUE(Logged("failed its integrity check"));
    EXPECT_TRUE(Logged(store->movedAside().string()));
    store->SetInt("tut", 1);
    store.reset();
    EXPECT_EQ(Open()->GetInt("tut"), 1);
}

TEST_F(PrefsStoreTest, ATruncatedStoreIsMovedAsideToo) {
    {
        auto store = Open();
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    // Fold the write-ahead log into the main file, then cut the file in half.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    auto size = std::filesystem::file_size(file());
    std::filesystem::resize_file(file(), size / 2);
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->movedAside().empty());
    EXPECT_EQ(store->size(), 0u);
}

TEST_F(PrefsStoreTest, AnUnwritableDataDirectoryIsNamedInTheMessage) {
    // Root writes through permission bits, so as root a place no one can write stands in.
    std::filesystem::path locked = ::geteuid() == 0 ? std::filesystem::path("/proc/neonsprawl") : dir.path() / "locked";
    if (::geteuid() != 0) {
        std::filesystem::create_directories(locked);
        ::chmod(locked.c_str(), 0500);
    }
    auto message = PrepareDataDirectory(locked);
    if (::geteuid() != 0) ::chmod(locked.c_str(), 0700);
    ASSERT_TRUE(message);
    EXPECT_NE(message->find(locked.string()), std::string::npos);
}

TEST_F(PrefsStoreTest, ADataDirectoryBlockedByAFileIsNamedInTheMessage) {
    std::filesystem::path blocked = dir.path() / "blocked";
    WriteFile(blocked, "not a folder");
    auto message = PrepareDataDirectory(blocked / "neonsprawl");
    ASSERT_TRUE(message);
    EXPECT_NE(message->find((blocked / "neonsprawl").string()), std::string::npos);
    EXPECT_FALSE(PrepareDataDirectory(dir.path() / "fresh" / "nested"));
}

TEST(DataDirectoryTest, FlagThenXdgThenHome) {
    EXPECT_EQ(ResolveDataDirectory(std::filesystem::path("/x/y")), "/x/y");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string keep = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(ResolveDataDirectory(std::nullopt), "/data/xdg/neonsprawl");
    ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as the base directory spec says
    EXPECT_EQ(ResolveDataDirectory(std::nullopt),
              std::filesystem::path(std::getenv("HOME")) / ".local" / "share" / "neonsprawl");
    if (oldXdg) ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

TEST(PlayerPrefsTest, WithoutAStoreReadsGiveDefaultsAndWritesAreRefusedOnce) {
    PlayerPrefs::Use(nullptr);
    Logger::ClearCapture();
    EXPECT_EQ(PlayerPrefs::GetInt("totalcash", 3), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Vol", 1.0f), 1.0f);
    PlayerPrefs::SetInt("totalcash", 5);
    PlayerPrefs::SetInt("coins", 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("totalcash"));
    int errors = 0;
    for (const LogLine& line : Logger::Captured()) errors += line.level == LogLevel::Error;
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace engine
