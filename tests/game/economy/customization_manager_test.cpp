/*
 * Checks how a scene start turns saved choices into worn items and locked buttons, and how a press
 * on a locked button asks for an ad first and opens the item only once the reward comes back. A
 * test writes the saved keys before Play, because the set-up works from them, then reads whole
 * rows back as strings with one digit per element. A locked press leaves a callback in ads, which
 * Grant runs. Unlocks earned by an ad end with the scene, while packs kept in PlayerPrefs open
 * their entries at each start.
 */
#include <climits>

#include "engine/prefs/player_prefs.h"
#include "tests/game/economy/customization_fixture.h"

namespace game::testing {
namespace {

using engine::PlayerPrefs;

TEST_F(CustomizationTest, EachSlotStartsWithTheWornItemAndItsFreeButtonsOpen) {
    struct Case {
        const char* key;
        int saved;
        // Pointers to members let one loop reach a different pair of arrays on the same manager
        // for each row.
        Objects CustomizationManager::*buttons;
        Objects CustomizationManager::*items;
        // One digit per button, 1 for locked. With shirt 3 saved, "01101" reads: 0 is free, 3 is
        // open because it is worn, and 1, 2 and 4 are locked.
        const char* locks;
        // One digit per item, 1 for active. Gloves with 2 saved give "10100", since item 0 stays
        // on beside the worn one.
        const char* shown;
    };
    // Shirt, pants and shoes give the first item free; every other slot the first two.
    const Case cases[] = {
        {"female_shirt", 3, &CustomizationManager::shirtButton, &CustomizationManager::shirts, "01101", "00010"},
        {"female_pant", 0, &CustomizationManager::pantButton, &CustomizationManager::pants, "01111", "10000"},
        {"female_shoes", 4, &CustomizationManager::shoeButton, &CustomizationManager::shoes, "01110", "00001"},
        {"female_cap", 2, &CustomizationManager::capButton, &CustomizationManager::caps, "00011", "00100"},
        {"female_glasses", 1, &CustomizationManager::glassesButton, &CustomizationManager::glasses, "00111", "01000"},
        {"female_bag", 4, &CustomizationManager::bagButton, &CustomizationManager::bags, "00110", "00001"},
        {"female_helmet", 3, &CustomizationManager::helmetButton, &CustomizationManager::helmets, "00101", "00010"},
        // Gloves, masks and watches put the worn item on without taking the others off first.
        {"female_gloves", 2, &CustomizationManager::gloveButton, &CustomizationManager::gloves, "00011", "10100"},
        {"female_mask", 0, &CustomizationManager::maskButton, &CustomizationManager::masks, "00111", "10000"},
        {"female_watch", 4, &CustomizationManager::watcheButton, &CustomizationManager::watches, "00110", "10001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerPrefs::SetInt(c.key, c.saved);
        Play();
        EXPECT_EQ(Locks(unlocks->*c.buttons), c.locks);
        EXPECT_EQ(Shown(unlocks->*c.items), c.shown);
        // Back to 0 so that the next row starts with only its own slot changed.
        PlayerPrefs::SetInt(c.key, 0);
    }
}

// The hair depends on two saved keys. Any hair is hidden under helmet 2, yet the saved hair 3 is
// not lost: with helmet 0 the next start shows it again.
TEST_F(CustomizationTest, TheHelmetSetUpCoversTheHairOrShowsTheSavedOne) {
    PlayerPrefs::SetInt("female_hair", 3);
    PlayerPrefs::SetInt("female_helmet", 2);
    Play();
    EXPECT_EQ(Shown(unlocks->hairs), "00000");
    PlayerPrefs::SetInt("female_helmet", 0);
    Play();
    EXPECT_EQ(Shown(unlocks->hairs), "00010");
    EXPECT_EQ(Shown(unlocks->helmets), "10000");
}

TEST_F(CustomizationTest, ShortPantsShowTheBareLegsAtStart) {
    // The legs change between pants 1 and 2, so both sides of that step are listed.
    const std::pair<int, bool> cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, true}};
    for (const auto& [pants, bare] : cases) {
        PlayerPrefs::SetInt("female_pant", pants);
        Play();
        EXPECT_EQ(legs->activeSelf(), bare) << "pants " << pants;
    }
}

// A broken scene or save costs one slot's set-up at most: the later steps still run.
TEST_F(CustomizationTest, AnEmptyItemOrABadSavedIndexEndsOnlyItsOwnSlot) {
    // The arrays are damaged inside the scene's builder, straight after Build, so the set-up
    // already meets the empty cap and the missing shirt button when it runs.
    runtime->AddScene("Broken", [this](engine::Scene&) {
        Build();
        unlocks->caps[3] = nullptr;
        unlocks->shirtButton.pop_back();
    });
    PlayerPrefs::SetInt("female_shirt", 9);
    PlayerPrefs::SetInt("female_cap", 1);
    PlayerPrefs::SetInt("female_watch", 2);
    engine::SceneManager::LoadScene("Broken");
    runtime->RunFrames(3);
    EXPECT_TRUE(Logged("the cap slot has an empty item; its set-up ends here"));
    EXPECT_EQ(Locks(unlocks->capButton), "00000") << "the step ended before it locked anything";
    EXPECT_TRUE(Logged("the saved shirt 9 is not one of the 5 items"));
    // Four digits because one button was popped. The bad index 9 opens no button, so only the free
    // first shirt is unlocked and the other three are locked as usual.
    EXPECT_EQ(Locks(unlocks->shirtButton), "0111");
    // The watch and the sniper rows hold their normal start values, which shows that the set-up
    // went on past both the cap and the shirt.
    EXPECT_EQ(Locks(unlocks->watcheButton), "00011");
    EXPECT_EQ(Usable(unlocks->sniperGunButton), "10111");
}

TEST_F(CustomizationTest, HelmetsZeroOneAndTheWornOneAreFreeAndTwoNeedsAnAd) {
    PlayerPrefs::SetInt("female_helmet", 4);
    Play();
    // The worn helmet 4 is pressed last on purpose: it is then the one on show, which the "00001"
    // check below relies on while the ad for helmet 2 is pending.
    for (int free : {0, 1, 4}) {
        unlocks->HelmetButtons(free);
        EXPECT_TRUE(unlocks->helmets[static_cast<std::size_t>(free)]->activeSelf()) << free;
    }
    EXPECT_TRUE(ads.empty());
    unlocks->HelmetButtons(2);
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(Shown(unlocks->helmets), "00001") << "nothing changes before the reward";
    Grant();
    EXPECT_EQ(Shown(unlocks->helmets), "00100");
    EXPECT_FALSE(Locked(unlocks->helmetButton, 2));
    // Grant leaves its request in ads, so the size would go to 2 if this second press asked for
    // another ad.
    unlocks->HelmetButtons(2);
    EXPECT_EQ(ads.size(), 1u) << "unlocked for the rest of the scene";
}

// Three requests from three kinds of button wait at the same time, and each reward must open only
// the entry it was asked for. The state is checked before any reward and again after all of them.
TEST_F(CustomizationTest, ASkippedAdUnlocksNothingAndAnEarnedOneOpensTheItem) {
    Play();
    unlocks->ShirtButton(2);
    unlocks->CarButton(5);
    unlocks->RifelAdButton(4);
    ASSERT_EQ(ads.size(), 3u);
    // Nothing comes back for a skipped ad: the items stay locked.
    EXPECT_TRUE(Locked(unlocks->shirtButton, 2));
    EXPECT_TRUE(Locked(unlocks->carButton, 5));
    // Here 1 means usable, the opposite sense to Locks. Rifle 4 is the last digit, still 0 before
    // the reward and 1 after it.
    EXPECT_EQ(Usable(unlocks->rifelButton), "10110");
    EXPECT_EQ(Shown(unlocks->shirts), "10000");

    // Rewards are granted in the order of the presses: 0 is the shirt, 1 the car and 2 the rifle.
    for (std::size_t i = 0; i < ads.size(); ++i) Grant(i);
    EXPECT_EQ(Shown(unlocks->shirts), "00100");
    EXPECT_FALSE(Locked(unlocks->shirtButton, 2));
    EXPECT_FALSE(Locked(unlocks->carButton, 5));
    EXPECT_TRUE(Logged("the garage has no button 5")) << "the garage's choice went to GameManager.SelectCar";
    EXPECT_EQ(Usable(unlocks->rifelButton), "10111");
    EXPECT_EQ(EventCount("rewarded_rifel_gun_selected4"), 1);
}

TEST_F(CustomizationTest, EveryWeaponRowLogsItsOwnEventWithTheIndex) {
    struct Case {
        void (CustomizationManager::*press)(int);
        Objects CustomizationManager::*row;
        int index;
        const char* event;
    };
    // Each index is one that starts unusable without a weapon pack, such as sniper 1 in "10111",
    // so every press has to go through an ad.
    const Case cases[] = {
        {&CustomizationManager::RifelAdButton, &CustomizationManager::rifelButton, 1, "rewarded_rifel_gun_selected1"},
        {&CustomizationManager::RPG_AdButton, &CustomizationManager::rpgButton, 3, "rewarded_rpg_selected3"},
        {&CustomizationManager::SniperGunAdButton, &CustomizationManager::sniperGunButton, 1,
         "rewarded_sniper_selected1"},
        {&CustomizationManager::PistolAdButton, &CustomizationManager::pistolButton, 4, "rewarded_pistol_selected4"},
        {&CustomizationManager::MeleeWeaponAdButton, &CustomizationManager::meleeButton, 2,
         "rewarded_melee_weapon_selected2"},
    };
    Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Earlier requests stay in the list after Grant, so it is emptied to make this row's
        // request the only one.
        ads.clear();
        (unlocks->*c.press)(c.index);
        ASSERT_EQ(ads.size(), 1u);
        Grant();
        EXPECT_TRUE(SlotOn(unlocks->*c.row, c.index));
        EXPECT_FALSE(Locked(unlocks->*c.row, c.index));
        EXPECT_EQ(EventCount(c.event), 1);
    }
}

TEST_F(CustomizationTest, ARewardReportedTwiceAppliesOnceAndOneAfterTheSceneWentDoesNothing) {
    Play();
    unlocks->PistolAdButton(3);
    unlocks->ShirtButton(4);
    ASSERT_EQ(ads.size(), 2u);
    Grant(0);
    // The same callback runs a second time. The event count of 1 below shows that the repeat does
    // not apply the reward again.
    Grant(0);
    EXPECT_EQ(EventCount("rewarded_pistol_selected3"), 1);

    // The callbacks are copied so that the one for shirt 4, late[1], can still be run once the
    // scene that asked for it has been replaced.
    std::vector<RewardAction> late = ads;
    engine::SceneManager::LoadScene("Menu");
    runtime->RunFrames(2);
    // Clears what the scene change logged, so anything captured from here on comes from the late
    // callback.
    engine::Logger::ClearCapture();
    late[1]();
    EXPECT_TRUE(engine::Logger::Captured().empty()) << "the callback found nothing to unlock and said nothing";
}

TEST_F(CustomizationTest, TheJetPackButtonPutsItOnOrAsksForAnAdFirst) {
    Play();
    unlocks->JetButton();
    ASSERT_EQ(ads.size(), 1u) << "the fixture's jet-pack button starts locked";
    // The scene has no JetManager, so this message is the sign that JetIn was reached. It must not
    // appear before the reward.
    EXPECT_FALSE(Logged("no JetManager"));
    Grant();
    EXPECT_TRUE(Logged("no JetManager in the scene")) << "the reward went on to JetIn";
    // Child 1 of a button is its lock overlay, and an inactive overlay means unlocked.
    EXPECT_FALSE(unlocks->jetButton->transform().GetChild(1)->gameObject().activeSelf());
    unlocks->JetButton();
    EXPECT_EQ(ads.size(), 1u);
}

TEST_F(CustomizationTest, PressesOutsideTheArraysOrWithoutAnOverlayAreSafe) {
    Play();
    // The three presses miss in different ways: 7 is well past the five shirts, -1 is below the
    // first car, and 5 is exactly one past the last melee button.
    unlocks->ShirtButton(7);
    unlocks->CarButton(-1);
    unlocks->MeleeWeaponAdButton(5);
    EXPECT_TRUE(Logged("no button 7 in shirtButton"));
    EXPECT_TRUE(Logged("no button 5 in meleeButton"));
    EXPECT_TRUE(ads.empty());
    // A button the scene built without an overlay has nothing locking it.
    engine::Destroy(&unlocks->glassesButton[3]->transform().GetChild(1)->gameObject());
    runtime->RunFrames(1);
    unlocks->GlassesButton(3);
    EXPECT_TRUE(ads.empty());
    EXPECT_TRUE(unlocks->glasses[3]->activeSelf());
}

TEST_F(CustomizationTest, TheWeaponPacksDecideWhichWeaponsStartUsable) {
    struct Case {
        int pack;
        const char *rifles, *rockets, *snipers, *pistols, *melee;
    };
    // Rifles 2 and 3 and snipers 2 to 4 come with every start; the second pack replaces the first.
    const Case cases[] = {
        {0, "10110", "10000", "10111", "10000", "10000"},
        {5, "10110", "10110", "10111", "10000", "10000"},
        {6, "10110", "10000", "10111", "10110", "10110"},
        {7, "10110", "10000", "10111", "10000", "10000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        PlayerPrefs::SetInt("unlock_weapon", c.pack);
        Play();
        EXPECT_EQ(Usable(unlocks->rifelButton), c.rifles);
        EXPECT_EQ(Usable(unlocks->rpgButton), c.rockets);
        EXPECT_EQ(Usable(unlocks->sniperGunButton), c.snipers);
        EXPECT_EQ(Usable(unlocks->pistolButton), c.pistols);
        EXPECT_EQ(Usable(unlocks->meleeButton), c.melee);
    }
}

TEST_F(CustomizationTest, AWeaponUnlockedByAnAdIsLockedAgainAfterARestart) {
    Play();
    unlocks->RPG_AdButton(2);
    Grant();
    EXPECT_EQ(Usable(unlocks->rpgButton), "10100");
    // The restart sets the row up again from the saved packs. An ad unlock is not among them, so
    // rocket 2 falls back to locked.
    game->RestartGame();
    runtime->RunFrames(3);
    EXPECT_EQ(Usable(unlocks->rpgButton), "10000");
}

TEST_F(CustomizationTest, TheBonusPackAddsCashAtEveryStartAndOpensItsCarsAndRifles) {
    PlayerPrefs::SetInt("totalcash", 200);
    Play();
    EXPECT_EQ(PlayerPrefs::GetInt("totalcash"), 200) << "no pack, no bonus";
    EXPECT_EQ(Locks(unlocks->carButton), "111111111111");

    PlayerPrefs::SetInt("pcks_unlock", 1);
    for (int start = 1; start <= 3; ++start) {
        game->RestartGame();
        runtime->RunFrames(3);
        // The bonus is paid at each start, not once per pack: 200 becomes 1700, then 3200, then
        // 4700.
        EXPECT_EQ(PlayerPrefs::GetInt("totalcash"), 200 + 1500 * start);
    }
    // The two zeros are cars 2 and 11, the ones this pack opens. In the next check rifle 4 joins
    // rifles 2 and 3, which are usable anyway.
    EXPECT_EQ(Locks(unlocks->carButton), "110111111110");
    EXPECT_EQ(Usable(unlocks->rifelButton), "10111");

    // The pack is still saved, so this start adds 1500 to a balance only 100 below the limit. A
    // plain int sum would overflow.
    PlayerPrefs::SetInt("totalcash", INT_MAX - 100);
    Play();
    EXPECT_EQ(PlayerPrefs::GetInt("totalcash"), INT_MAX) << "the balance stops at the top, never wraps";
}

}  // namespace
}  // namespace game::testing
