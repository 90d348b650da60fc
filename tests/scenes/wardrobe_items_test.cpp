// The wardrobe's balance file: the shipped one reads without a complaint and offers every locked
// item for cash and ads; a bad entry is named with one error line and its item stays locked at the
// default price, while the file's other entries still load; a broken file leaves the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "scenes/character_selection/wardrobe_items.h"
#include "scenes/game_config.h"

namespace game::scenes {
namespace {

// Writes small JSON texts to a temporary file, loads them with LoadWardrobeItems and checks both
// the offers and the error lines. A test calls Load and then reads Errors(), which joins the
// captured Error lines into one text to search. Load does not clear the capture, so lines pile up
// over several loads unless the test clears it in between. The shipped file is loaded by its own
// path and held to the pricing rules instead of to a full list of prices.
class WardrobeItemsFile : public ::testing::Test {
protected:
    WardrobeItemsFile() { engine::Logger::ClearCapture(); }
    // Removing a file that was never written is no error, which covers the test that only reads
    // the shipped file.
    ~WardrobeItemsFile() override { std::filesystem::remove(path); }

    WardrobeItems Load(const std::string& text) {
        // The stream is a temporary, so the text is flushed and closed before the next line reads
        // it.
        std::ofstream(path) << text;
        return LoadWardrobeItems(path);
    }
    static std::string Errors() {
        std::string all;
        for (const engine::LogLine& line : engine::Logger::Captured())
            if (line.level == engine::LogLevel::Error) all += line.text + "\n";
        return all;
    }

    // The running test's name is part of the file name, so tests run side by side in separate
    // processes do not overwrite each other's file.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("ns_wardrobe_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
};

TEST_F(WardrobeItemsFile, TheShippedFileLoadsCleanAndKeepsTheStartingItemsFree) {
    const WardrobeItems items =
        LoadWardrobeItems(std::filesystem::path(NS_SOURCE_DIR) / "data" / "wardrobe_items.json");
    EXPECT_EQ(Errors(), "");
    for (int c = 0; c < kOutfitTypeCount; ++c)
        for (int i = 0; i < kWardrobeItemsPerCategory; ++i) {
            const auto category = static_cast<OutfitType>(c);
            const WardrobeOffer& offer = items.Of(category, i);
            SCOPED_TRACE(std::string(ToString(category)) + std::to_string(i));
            // Items free by rule must be free whatever the file says. The others may be free by
            // the file's choice, as Caps 1 is below; only a locked one needs a price above zero
            // and at least one ad, so that there is a way to get it.
            if (FreeByRule(category, i)) {
                EXPECT_TRUE(offer.free);
            } else if (!offer.free) {
                EXPECT_TRUE(offer.price > 0 && offer.ads >= 1);
            }
        }
    EXPECT_TRUE(items.Of(OutfitType::Shirt, 3).secondVariant && items.Of(OutfitType::Pant, 3).secondVariant);
    EXPECT_EQ(items.Of(OutfitType::Shirt, 3).ads, items.Of(OutfitType::Pant, 3).ads) << "they share one count";
    EXPECT_FALSE(items.Of(OutfitType::Shirt, 1).free);
    EXPECT_TRUE(items.Of(OutfitType::Caps, 1).free);
    EXPECT_EQ(items.cashPack1, 12000);
    EXPECT_EQ(items.cashPack2, 15000);
}

TEST_F(WardrobeItemsFile, ABadEntryKeepsItsItemLockedAtTheDefaultAndTheOthersLoad) {
    struct Case {
        const char* entry;
        const char* error;
    };
    // Each entry is bad in one way. Those for \"Scarf\", index 5, a missing index and the bare 7
    // name no valid item, and the one for index 0 tries to lock a starting item.
    const Case cases[] = {
        {R"({"category": "Shirt", "index": 2, "price": -1, "ads": 4})", "items[0].price must be a cash price"},
        {R"({"category": "Shirt", "index": 2, "price": 300, "ads": 0})",
         "items[0].ads must be a number of rewarded ads"},
        {R"({"category": "Shirt", "index": 2, "price": "cheap"})", "items[0].price must be"},
        {R"({"category": "Shirt", "index": 2, "price": 1.5})", "items[0].price must be"},
        {R"({"category": "Shirt", "index": 2, "free": "yes"})", "items[0].free must be true or false"},
        {R"({"category": "Shirt", "index": 0, "free": false})", "cannot lock an item every player starts with"},
        {R"({"category": "Scarf", "index": 2, "price": 300})", "items[0].category must name a wardrobe category"},
        {R"({"category": "Shirt", "index": 5, "price": 300})", "items[0].index must be an item index from 0 to 4"},
        {R"({"category": "Shirt", "price": 300})", "items[0].index is missing"},
        {R"(7)", "items[0] must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        engine::Logger::ClearCapture();
        // The bad entry becomes items[0] and a good Pant entry follows as items[1], so every case
        // also shows that loading goes on after the complaint.
        const WardrobeItems items = Load(std::string(R"({"items": [)") + c.entry +
                                         R"(, {"category": "Pant", "index": 4, "price": 42, "ads": 5}]})");
        EXPECT_NE(Errors().find(c.error), std::string::npos) << Errors();
        EXPECT_NE(Errors().find("wardrobe items " + path.string()), std::string::npos) << "the file is named";
        // Shirt 2 is the item most of the bad entries aim at. Both its price and its ads must be
        // the defaults, even where only one of the two was bad. In the cases that aim elsewhere it
        // was never set.
        const WardrobeOffer& shirt = items.Of(OutfitType::Shirt, 2);
        EXPECT_FALSE(shirt.free);
        EXPECT_EQ(shirt.price, kDefaultPrice);
        EXPECT_EQ(shirt.ads, kDefaultAds);
        // One case asks for this item to be locked, and the request must have no effect.
        EXPECT_TRUE(items.Of(OutfitType::Shirt, 0).free);
        EXPECT_EQ(items.Of(OutfitType::Pant, 4).price, 42) << "the next entry still loads";
        EXPECT_EQ(items.Of(OutfitType::Pant, 4).ads, 5);
    }
}

TEST_F(WardrobeItemsFile, ABrokenFileOrBadPackLeavesTheDefaults) {
    // A text cut off in the middle, a list where an object belongs, and \"items\" as an object
    // instead of a list.
    for (const char* text : {"{\"items\": [", "[]", "{\"items\": {}}"}) {
        SCOPED_TRACE(text);
        engine::Logger::ClearCapture();
        const WardrobeItems items = Load(text);
        EXPECT_NE(Errors(), "");
        // The defaults are not one setting for everything: Shirt 1 is locked while Mask 1 is free.
        EXPECT_FALSE(items.Of(OutfitType::Shirt, 1).free);
        EXPECT_EQ(items.Of(OutfitType::Shirt, 1).price, kDefaultPrice);
        EXPECT_TRUE(items.Of(OutfitType::Mask, 1).free);
    }
    // One amount is negative and the other far too large, and each pack falls back to its default,
    // the same amount the shipped file gives. The capture still holds the loop's lines here, but
    // none of those texts mentions a cash pack, so the search below can only match this load.
    const WardrobeItems packs = Load(R"({"cash_pack_1": -5, "cash_pack_2": 1e12})");
    EXPECT_EQ(packs.cashPack1, 12000);
    EXPECT_EQ(packs.cashPack2, 15000);
    EXPECT_NE(Errors().find("cash_pack_1 must be an amount of cash"), std::string::npos);
}

}  // namespace
}  // namespace game::scenes
