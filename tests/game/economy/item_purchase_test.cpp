/*
 * Checks how a wardrobe item moves from locked to owned or worn, by cash or by counted ads, and
 * which keys each step leaves in PlayerPrefs. A test seeds the keys, calls Open for a fresh
 * screen, adds items and selects one, because the shared payCash and watchAds buttons act on the
 * selected item. Reopened reads the store from disk, which tells a saved value from one held only
 * in memory. Both item variants spend the same balance, but they count ads under different keys.
 */
#include "game/economy/item_purchase_script.h"

#include <climits>

#include "game/economy/cash_balance.h"
#include "game/economy/item_purchase_script_gpt.h"
#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/game/economy/wardrobe_fixture.h"

namespace game::testing {
namespace {

using PurchaseTest = WardrobeTest;

TEST_F(PurchaseTest, AnItemAuthoredFreeIsFreeAndALockedOneFoundUnlockedTurnsFree) {
    // The saved 0 does not lock shirt 1, since being authored free is enough. The saved 1 for
    // shirt 3 does override its authored Locked.
    engine::PlayerPrefs::SetInt("isUnlockShirt1", 0);
    engine::PlayerPrefs::SetInt("isUnlockShirt3", 1);
    Open();
    // The last two arguments are the price and the number of ads needed, shown on the buttons as
    // "$: 500" and "0/2" once an item is selected.
    ItemPurchaseScript* authored = Item(OutfitType::Shirt, 1, PurchaseType::Free, 500, 2);
    ItemPurchaseScript* bought = Item(OutfitType::Shirt, 3, PurchaseType::Locked, 500, 2);
    ItemPurchaseScript* locked = Item(OutfitType::Shirt, 4, PurchaseType::Locked, 500, 2);
    EXPECT_EQ(authored->purchaseType, PurchaseType::Free);
    EXPECT_EQ(bought->purchaseType, PurchaseType::Free);
    EXPECT_FALSE(Locked(*authored) || Locked(*bought));
    EXPECT_TRUE(Locked(*locked));

    ASSERT_TRUE(authored->GetComponent<engine::Button>()->Press());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("female_shirt"), 1);
    EXPECT_TRUE(Logged("item is free .............11111111"));
    locked->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Shown(m->shirtsFemale), "00001") << "a locked item is previewed";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("female_shirt"), 1) << "and not saved";
    EXPECT_TRUE(watchAds->gameObject().activeSelf() && payCash->gameObject().activeSelf());
    EXPECT_EQ(LabelOf(payCash), "$: 500");
    EXPECT_EQ(LabelOf(watchAds), "0/2");
}

// The charge, the unlock and the worn slot are one grouped write: when the store's file refuses
// it, none of the three reaches the disk, and when it takes it, all three are there.
TEST_F(PurchaseTest, ACashPurchaseReachesTheDiskWholeOrNotAtAll) {
    engine::PrefsOptions impatient;
    // The short wait makes the write blocked below give up after 30 ms, so the test need not sit
    // out the default timeout.
    impatient.busyTimeout = std::chrono::milliseconds(30);
    std::string why;
    prefs_ = engine::PrefsStore::Open(dataDir() / engine::kPrefsFileName, &why, impatient);
    // PlayerPrefs takes a raw pointer, so it has to be given the new store before the next SetInt,
    // now that prefs_ has replaced the old one.
    engine::PlayerPrefs::Use(prefs_.get());
    engine::PlayerPrefs::SetInt("totalcash", 800);
    Open();
    ItemPurchaseScript* item = Item(OutfitType::Shirt, 2, PurchaseType::Locked, 800, 2);
    item->SelectItem();
    {
        engine::testing::RawConnection other(dataDir() / engine::kPrefsFileName);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, so the purchase on the next line
        // cannot be written while this connection holds it.
        other.Exec("BEGIN IMMEDIATE");
        ASSERT_TRUE(payCash->Press());
        EXPECT_TRUE(Logged("could not save 'isUnlockShirt2', 'female_shirt', 'totalcash'"));
        other.Exec("ROLLBACK");
        // A separate store is opened because the live one already holds the purchase in memory.
        // Only the disk can show that none of the three keys got through.
        auto disk = Reopened();
        EXPECT_EQ(disk->GetInt("totalcash"), 800);
        EXPECT_FALSE(disk->HasKey("isUnlockShirt2"));
        EXPECT_FALSE(disk->HasKey("female_shirt"));
    }
    engine::PlayerPrefs::SetInt("Session", 1);  // the next write brings the file up to date
    auto disk = Reopened();
    EXPECT_EQ(disk->GetInt("totalcash"), 0) << "a balance equal to the price buys the item";
    EXPECT_EQ(disk->GetInt("isUnlockShirt2"), 1);
    EXPECT_EQ(disk->GetInt("female_shirt"), 2);
    EXPECT_EQ(item->purchaseType, PurchaseType::Free);
    EXPECT_FALSE(Locked(*item));
    EXPECT_TRUE(Logged("Item purchase"));
    EXPECT_TRUE(Logged("unlock_with_coin"));
}

TEST_F(PurchaseTest, TheBalanceNeverGoesBelowZeroNorPastTheLargestInt) {
    struct Case {
        int balance;
        long long amount;
        int expected;
    };
    // The sum is clamped at both ends: 5 - 10 and -20 + 5 would both be negative and give 0, while
    // INT_MAX - 5 + 12000 gives INT_MAX. Between the ends it is plain arithmetic, as in 100 - 40 =
    // 60.
    const Case cases[] = {
        {INT_MAX - 5, 12000, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}, {100, -40, 60}, {5, -10, 0}, {-20, 5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(cash::Credited(c.balance, c.amount), c.expected) << c.balance << "+" << c.amount;

    engine::PlayerPrefs::SetInt("totalcash", 300);
    Open();
    // The price is one more than the balance. The purchase test above covers the other side of the
    // limit, where an equal balance is enough.
    ItemPurchaseScript* dear = Item(OutfitType::Pant, 2, PurchaseType::Locked, 301, 2);
    dear->SelectItem();
    payCash->Press();
    EXPECT_TRUE(Logged("Not enough Cois"));
    EXPECT_TRUE(m->shopPanel->activeSelf()) << "the shop opens instead";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("totalcash"), 300);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("isUnlockPant2"));

    // Taking away a price of -50 would raise the balance to 350. The purchase is refused instead,
    // with no credit and no unlock key.
    ItemPurchaseScript* odd = Item(OutfitType::Pant, 3, PurchaseType::Locked, -50, 2);
    odd->SelectItem();
    payCash->Press();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("totalcash"), 300) << "a price below 0 pays nobody";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("isUnlockPant3"));
}

TEST_F(PurchaseTest, AdsCountAcrossRestartsAndARewardForAFreeItemCountsNothing) {
    Open();
    ItemPurchaseScript* item = Item(OutfitType::Shirt, 2, PurchaseType::Locked, 800, 2);
    item->SelectItem();
    // The reward is reported directly, without showing an ad, so the test controls exactly how
    // many are counted.
    item->OnReward();
    EXPECT_EQ(LabelOf(watchAds), "1/2");
    EXPECT_TRUE(Logged("Ads Counter: 1"));
    EXPECT_EQ(Reopened()->GetInt("adsitemShirt2"), 1) << "saved at the reward, not at the end";
    EXPECT_TRUE(Locked(*item));

    Open();  // the screen again: the count is read back
    // The item is built again for the new screen. Its count of 1 can come only from the saved key,
    // so one more reward reaches the 2 needed.
    item = Item(OutfitType::Shirt, 2, PurchaseType::Locked, 800, 2);
    item->SelectItem();
    EXPECT_EQ(LabelOf(watchAds), "1/2");
    item->OnReward();
    EXPECT_EQ(item->purchaseType, PurchaseType::Free);
    EXPECT_FALSE(Locked(*item) || watchAds->gameObject().activeSelf());
    auto disk = Reopened();
    EXPECT_EQ(disk->GetInt("isUnlockShirt2"), 1);
    EXPECT_EQ(disk->GetInt("female_shirt"), 2);
    // The first variant's key holds both the type and the index, so shirt 2 and pants 2 count
    // apart.
    EXPECT_EQ(disk->GetInt("adsitemShirt2"), 2);

    item->OnReward();  // the same ad reported again
    EXPECT_EQ(engine::PlayerPrefs::GetInt("adsitemShirt2"), 2);
    EXPECT_EQ(item->counter, 2);
}

TEST_F(PurchaseTest, TheSecondVariantSharesItsCountByIndexAndWearsWithoutAnAdOnceItIsReached) {
    engine::PlayerPrefs::SetInt("totalcash", 5000);
    Open();
    ItemPurchaseScriptGPT* pants = GptItem(OutfitType::Pant, 3, 1200, 2);
    ItemPurchaseScriptGPT* shirt = GptItem(OutfitType::Shirt, 3, 1200, 2);
    // This variant's count key has only the index, "adsitem3" for both items, while the unlock key
    // still names the type. Ads watched for pants 3 therefore count for shirt 3 too.
    EXPECT_EQ(pants->GetAdsItemKey(), shirt->GetAdsItemKey());
    EXPECT_EQ(shirt->GetUnlockKey(), "isUnlockShirt3");
    pants->SelectItem();
    pants->OnReward();
    pants->OnReward();
    pants->OnReward();  // past the need: not counted, or no press could use it
    EXPECT_EQ(engine::PlayerPrefs::GetInt("adsitem3"), 2);
    EXPECT_EQ(LabelOf(watchAds), "2/2");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("isUnlockPant3")) << "a reward only counts";

    shirt->SelectItem();
    EXPECT_EQ(Shown(m->shirtsFemale), "10000") << "no preview";
    // The shirt was never rewarded itself. The shared count of 2 already meets its need, so the
    // press wears and saves it at once but writes no unlock key.
    watchAds->Press();
    EXPECT_EQ(Shown(m->shirtsFemale), "00010");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("female_shirt"), 3);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("isUnlockShirt3"));
    EXPECT_FALSE(watchAds->gameObject().activeSelf());

    Open();
    shirt = GptItem(OutfitType::Shirt, 3, 1200, 2);
    EXPECT_TRUE(Locked(*shirt)) << "still locked on the next visit";
    // The press selects the shirt on the new screen, which payCash needs before it can charge for
    // it: 5000 - 1200 = 3800.
    shirt->GetComponent<engine::Button>()->Press();
    payCash->Press();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("totalcash"), 3800) << "the same balance as the first variant";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isUnlockShirt3"), 1);
    EXPECT_FALSE(Locked(*shirt));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("coins"));
}

TEST_F(PurchaseTest, ABagIsBoughtForCashButNeverPreviewedNorAdUnlocked) {
    engine::PlayerPrefs::SetInt("totalcash", 700);
    Open();
    ItemPurchaseScript* bag = Item(OutfitType::Bag, 2, PurchaseType::Locked, 600, 1);
    bag->SelectItem();
    EXPECT_EQ(Shown(m->bagsFemale), "10000");
    watchAds->Press();
    EXPECT_TRUE(Logged("ads items call"));
    EXPECT_FALSE(Logged("no rewarded ad")) << "no ad is asked for a bag";
    // The bag is still selected after the ad press, so cash buys it without another SelectItem.
    // 700 - 600 leaves 100, and the bag is shown only now.
    payCash->Press();
    EXPECT_EQ(Shown(m->bagsFemale), "00100");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("female_bag"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("totalcash"), 100);
}

}  // namespace
}  // namespace game::testing
