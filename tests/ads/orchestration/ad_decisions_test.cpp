/*
 * Drives the ad manager with no network adapter in the scene, so the tests judge a request by what
 * it leaves behind: a house promotion, a pop-up, a log line or an analytics event. Every test
 * calls Start before it touches the manager, and passing false there keeps the timed start-up
 * sequence out of the way. Time moves only when frames are played, so delays are checked by
 * stopping just before and just after them. The memory size, the time scale and the captured log
 * are static state, which is why tests restore or clear them.
 */
#include <gtest/gtest.h>

#include "ads/inhouse/in_house_manager.h"
#include "engine/core/application.h"
#include "engine/core/device_info.h"
#include "keys/save_keys.h"
#include "tests/ads/orchestration/ads_fixture.h"

namespace game::testing {
namespace {

class AdDecisionsTest : public AdsFixture {};

TEST_F(AdDecisionsTest, TheStartUpSequenceStartsTheNetworksOnceAndAllowsAppOpenAdsAfterFiveSeconds) {
    // Set before Start, because the start-up sequence copies it into deviceMem, checked below.
    engine::SystemInfo::systemMemorySize = 1400;
    Start("{}", true);  // 1.6 s in
    EXPECT_EQ(ads->initCount(), 1);
    EXPECT_TRUE(Logged("kelmo => Ads Init"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveKeys::EnableAds), 0);
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(ads->deviceMem, 1400);
    // 1.6 + 3.3 = 4.9 s leaves the flag at 0, and 0.2 s more makes 5.1 s, so the two checks close
    // in on the five-second mark from both sides.
    Seconds(3.3f);  // 4.9 s
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveKeys::EnableAds), 0);
    Seconds(0.2f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveKeys::EnableAds), 1);
    EXPECT_TRUE(Logged("kelmo => Interstitial Ads Is Loading"));
    Seconds(7.5f);
    EXPECT_TRUE(Logged("kelmo => Rewarded Ads Is Loadind"));
    EXPECT_EQ(ads->initCount(), 1);
    // The size is static and would leak into later tests. Only EXPECT checks come before this
    // line, so it runs even after one has failed.
    engine::SystemInfo::systemMemorySize = 4096;
}

TEST_F(AdDecisionsTest, MemoryTiersAskForMoreThanTheirNames) {
    struct Case {
        Ram tier;
        int memory;
        bool enough;
    };
    // The pairs bracket each threshold: RAM_2048 starts at exactly 2500, RAM_1024 somewhere above
    // 1400 and up to 1500, RAM_3072 somewhere above 3499 and up to 4096. None is satisfied even
    // with 0.
    const Case cases[] = {
        {Ram::None, 0, true},         {Ram::RAM_1024, 1400, false}, {Ram::RAM_1024, 1500, true},
        {Ram::RAM_2048, 2499, false}, {Ram::RAM_2048, 2500, true},  {Ram::RAM_3072, 3499, false},
        {Ram::RAM_3072, 4096, true},
    };
    Start("{}", false);
    for (const Case& c : cases) {
        engine::SystemInfo::systemMemorySize = c.memory;
        ads->Memory = c.tier;
        // Called again for each case, so that HaveMemory is judged with this case's size and not
        // an earlier one.
        ads->GetRam();
        EXPECT_EQ(ads->HaveMemory(), c.enough) << static_cast<int>(c.tier) << " with " << c.memory << " MB";
    }
    engine::SystemInfo::systemMemorySize = 4096;
}

// Without a network every letter of a known network finds nothing; the other letters stand the
// house in and say so, and the walk goes on.
TEST_F(AdDecisionsTest, UnknownLettersOfAnInterstitialOrderShowTheHousePromotionAndCountAFailure) {
    Start(R"({"interstitial": "AX"})", false);
    engine::Logger::ClearCapture();
    ads->ShowAds();
    EXPECT_TRUE(InHouseShowing(InHouseSlot::InHouseAd));
    EXPECT_TRUE(Logged("Unknown ad network: X"));
    // Two letters but one failure: A finds nothing and counts nothing, X counts one. The closing
    // line is then logged once for the whole walk.
    EXPECT_EQ(EventCount("Inter_Failed"), 1);
    EXPECT_EQ(Lines("No ads available."), 1);
}

TEST_F(AdDecisionsTest, ARewardedOrderOfUnknownLettersApologisesPerLetterThenOnceForAll) {
    Start(R"({"rewarded": "XY"})", false);
    int granted = 0;
    ads->ShowRewardedAds([&] { ++granted; });
    // X and Y each give the "try again later" text, and the end of the walk gives the shorter one.
    // Only the letters count as failures, hence 2 events for 3 pop-ups.
    EXPECT_EQ(Popups(), (std::vector<std::string>{
                            "Uh-Oh / Sorry, no ad is available at the moment. Please try again later.",
                            "Uh-Oh / Sorry, no ad is available at the moment. Please try again later.",
                            "Uh-Oh / Sorry, no ad is available at the moment.",
                        }));
    EXPECT_EQ(EventCount("Rewarded_Failed"), 2);
    // Leaves time for a delayed grant to show up before the count is checked.
    Seconds(2);
    EXPECT_EQ(granted, 0);
}

TEST_F(AdDecisionsTest, AnAppOpenOrderLettingLevelPlayInShowsTheHouseAppOpenOnlyOnceAdsAreEnabled) {
    Start(R"({"appOpen_value": "AI"})", false);
    ads->ShowAppOpenAd();
    EXPECT_FALSE(InHouseShowing(InHouseSlot::AppOpen)) << "EnableAds is still 0";
    // Set by hand because Start(..., false) disabled the sequence that would set it after five
    // seconds.
    engine::PlayerPrefs::SetInt(SaveKeys::EnableAds, 1);
    ads->ShowAppOpenAd();
    EXPECT_TRUE(InHouseShowing(InHouseSlot::AppOpen));
    // One event covers both calls: the flag stopped the first before it counted anything, and the
    // second counted one failure for its two letters.
    EXPECT_EQ(EventCount("AppOpen_Failed"), 1);
}

TEST_F(AdDecisionsTest, AnOrderFarLongerThanAnyIsCutShortWithAWarning) {
    Start(R"({"interstitial": "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"})", false);
    ads->ShowAds();
    // Each X that is walked counts one failure, so the count gives the number of letters used: 8
    // of the 40. The warning reports the full length.
    EXPECT_EQ(EventCount("Inter_Failed"), 8);
    EXPECT_TRUE(Logged("network order of 40 letters"));
}

TEST_F(AdDecisionsTest, RemovedAdsLeaveTheHouseInPlaceOfNetworkAdsButRewardedAdsStillAskTheNetworks) {
    Start("{}", false);
    // Held as a Ref, which turns false once its object is destroyed; a raw pointer could not be
    // tested that way.
    engine::Ref<InHouseManager> listed = Slot("ListedPromo");
    listed->gameObject().AddComponent<ScrollViewAdsController>();
    ads->RemoveAds();
    runtime->Tick();
    EXPECT_FALSE(listed) << "a promotion inside a list goes with its object";
    EXPECT_FALSE(InHouseShowing(InHouseSlot::BannerInHouse));
    Seconds(1.1f);
    EXPECT_TRUE(InHouseShowing(InHouseSlot::BannerInHouse)) << "the house banner, a second after removal";

    ads->ShowAds();
    EXPECT_TRUE(InHouseShowing(InHouseSlot::InHouseAd));
    ads->ShowRewardedAds([] {});
    // One pop-up only: the default order holds known networks, which fail without a pop-up of
    // their own, so just the closing one is left.
    EXPECT_EQ(Popups(), (std::vector<std::string>{"Uh-Oh / Sorry, no ad is available at the moment."}));

    ads->Banner = BannerType::LargeBanner;
    ads->ShowBanner();
    EXPECT_TRUE(InHouseShowing(InHouseSlot::LargeBannerInHouse));
    ads->ShowNativeAd();
    EXPECT_TRUE(InHouseShowing(InHouseSlot::NativeInHouse));
}

TEST_F(AdDecisionsTest, WithBothRemovedOnlyRewardedAdsAreLeft) {
    Start("{}", false);
    ads->RemoveAds();
    ads->RemoveCrossPromo();
    for (InHouseSlot slot : {InHouseSlot::InHouseAd, InHouseSlot::BannerInHouse, InHouseSlot::AppOpen})
        HideInHouse(slot);
    // Waits past the second after which RemoveAds brings up the house banner. The slots were
    // hidden before this wait, so a banner raised during it would fail the check below.
    Seconds(1.1f);
    engine::Logger::ClearCapture();
    ads->ShowAds();
    ads->ShowBanner();
    ads->ShowAppOpenAd();
    EXPECT_FALSE(InHouseShowing(InHouseSlot::InHouseAd) || InHouseShowing(InHouseSlot::BannerInHouse) ||
                 InHouseShowing(InHouseSlot::AppOpen));
    // Zero lines means the interstitial walk never ran, rather than that it ran and found nothing.
    EXPECT_EQ(Lines("No ads available."), 0);
    ads->ShowRewardedAds([] {});
    EXPECT_EQ(NativeDialogs::Pending(), 1u);
}

TEST_F(AdDecisionsTest, TheBannerIsAskedForAgainEveryRefreshPeriodOfGameTimeAndPausingHoldsIt) {
    Start("{}", false);
    ads->refreshBannerTimer = true;
    ads->bannerRefreshTime = 45;
    engine::Logger::ClearCapture();
    ads->ShowBanner();
    EXPECT_EQ(Lines("Banner Refreshing"), 1);
    Seconds(44.5f);
    EXPECT_EQ(Lines("Banner Refreshed.........."), 0);
    // The countdown stands at 44.5 of 45 s here. Ten seconds of frames at scale 0 must add
    // nothing, and the next second of game time carries it to 45.5.
    engine::Time::timeScale = 0;  // paused for ten seconds
    Seconds(10);
    engine::Time::timeScale = 1;
    EXPECT_EQ(Lines("Banner Refreshed.........."), 0);
    Seconds(1);
    EXPECT_EQ(Lines("Banner Refreshed.........."), 1);
    EXPECT_EQ(Lines("Banner Refreshing"), 2) << "a fresh countdown, and only one";
    // The countdown begun by the refresh is about 0.5 s old. Had it survived this call, it would
    // fire some 44.5 s later beside the new one at 45 s, making three refreshes in all instead of
    // two.
    ads->ShowBanner();  // a show restarts the countdown instead of adding one
    Seconds(46);
    EXPECT_EQ(Lines("Banner Refreshed.........."), 2);
}

TEST_F(AdDecisionsTest, APreloadingPassSetsTimeRunningAgain) {
    Start("{}", false);
    engine::Time::timeScale = 0;
    // No frame is played before the check, so the scale is set inside the call itself. A pause set
    // before LoadAd does not outlast it.
    ads->LoadAd();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

}  // namespace
}  // namespace game::testing
