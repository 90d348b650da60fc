/*
 * Checks that the static PlayerPrefs calls reach whichever store was installed with Use, and what
 * they do when none is. Each test installs its own store, and the error lines captured by the
 * logger show whether a refused write was reported.
 */
#include "engine/prefs/player_prefs.h"

#include <gtest/gtest.h>

#include "tests/engine/prefs/prefs_test_support.h"

namespace engine::testing {
namespace {

class PlayerPrefsTest : public PrefsTest {
protected:
    // The installed pointer is static and would outlast the test, while the store belongs to the
    // test body.
    ~PlayerPrefsTest() override { PlayerPrefs::Use(nullptr); }
};

TEST_F(PlayerPrefsTest, ForwardsToTheInstalledStore) {
    auto store = Open();
    PlayerPrefs::Use(store.get());
    EXPECT_EQ(PlayerPrefs::Current(), store.get());
    PlayerPrefs::SetInt("totalcash", 2500);
    PlayerPrefs::SetFloat("Vol", 0.5f);
    PlayerPrefs::SetString("name", "Rita");
    EXPECT_EQ(store->GetInt("totalcash"), 2500);
    EXPECT_EQ(PlayerPrefs::GetFloat("Vol"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Rita");
    // "Vol" holds a float, so reading it as an int gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("Vol", 7), 7);
    PlayerPrefs::DeleteKey("name");
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    EXPECT_TRUE(PlayerPrefs::HasKey("totalcash"));
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(store->size(), 0u);
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(PlayerPrefsTest, WithoutAStoreReadsGiveDefaultsAndWritesAreRefusedWithOneLine) {
    PlayerPrefs::Use(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("totalcash", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("Vol", 1.0f), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("name", "x"), "x");
    PlayerPrefs::SetInt("totalcash", 5);
    PlayerPrefs::SetString("name", "y");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("totalcash"));
    // Three refused calls share one line, which names the first key.
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(Logged("'totalcash'"));
    // Each time the store goes away the game hears of it again.
    auto store = Open();
    PlayerPrefs::Use(store.get());
    // Removing the store again re-arms the report, so the count goes from 1 to 2.
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::SetInt("coins", 1);
    EXPECT_EQ(ErrorLines(), 2);
}

}  // namespace
}  // namespace engine::testing
