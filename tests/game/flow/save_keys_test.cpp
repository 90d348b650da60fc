/*
 * Checks the PlayerPrefs keys that hold progress and settings, and what they read before anything
 * is saved. The catalogue is walked against an empty store, then the key builders are compared
 * with literal strings, because a changed spelling would leave values saved under the old key
 * unread. Last, the category names, which form part of those keys, are parsed back to their enum
 * values.
 */
#include "keys/save_keys.h"

#include <set>

#include "tests/support/game_test_fixture.h"

namespace game::testing {
namespace {

using SaveKeysTest = GameTest;

TEST_F(SaveKeysTest, AFreshInstallationReadsEveryIntegerAsZeroAndBothVolumesAsOne) {
    std::set<std::string_view> seen;
    for (const SaveKeys::Entry& e : SaveKeys::kCatalogue) {
        // The second member of insert's result is false for a key already in the set, so a
        // repeated catalogue entry fails here by name.
        EXPECT_TRUE(seen.insert(e.key).second) << "key listed twice: " << e.key;
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(e.key));
        if (e.kind == SaveKeys::Kind::Int) EXPECT_EQ(engine::PlayerPrefs::GetInt(e.key), 0) << e.key;
        else EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(e.key, e.absent), 1.0f) << e.key;
    }
    EXPECT_FLOAT_EQ(SaveKeys::Find("Vol")->absent, 1.0f);
    EXPECT_FLOAT_EQ(SaveKeys::Find("SFXVol")->absent, 1.0f);
    EXPECT_EQ(SaveKeys::Find("nothing"), nullptr);
}

TEST_F(SaveKeysTest, KeyFamiliesOfBothItemButtonVariants) {
    struct Case {
        std::string built, expected;
    } cases[] = {
        {SaveKeys::IsUnlock(WardrobeCategory::Shirt, 3), "isUnlockShirt3"},
        {SaveKeys::IsUnlockFormat(ToString(WardrobeCategory::Shirt), 3), "isUnlockShirt3"},
        {SaveKeys::IsUnlock(WardrobeCategory::Gloves, 10), "isUnlockGloves10"},
        {SaveKeys::IsUnlock(WardrobeCategory::Caps, 0), "isUnlockCaps0"},
        {SaveKeys::AdsItem(WardrobeCategory::Pant, 3), "adsitemPant3"},
        {SaveKeys::AdsItem(WardrobeCategory::Watches, 12), "adsitemWatches12"},
        {SaveKeys::AdsItemByIndex(3), "adsitem3"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
    // The second variant's counter for shirt 3 and pants 3 is one and the same key.
    engine::PlayerPrefs::SetInt(SaveKeys::AdsItemByIndex(3), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("adsitem3"), 1);
    EXPECT_NE(SaveKeys::AdsItem(WardrobeCategory::Shirt, 3), SaveKeys::AdsItem(WardrobeCategory::Pant, 3));
}

TEST_F(SaveKeysTest, CategoryNamesRoundTrip) {
    // Relies on the enumerators running without gaps from 0 to Gloves; a category added after
    // Gloves is not covered until this bound moves.
    for (int i = 0; i <= static_cast<int>(WardrobeCategory::Gloves); ++i) {
        auto category = static_cast<WardrobeCategory>(i);
        EXPECT_EQ(ParseWardrobeCategory(ToString(category)), category);
    }
    EXPECT_FALSE(ParseWardrobeCategory("Hat"));
}

}  // namespace
}  // namespace game::testing
