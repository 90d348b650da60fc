/*
 * Follows remote values from the JSON document given to Start into the manager's fields, and then
 * into what the manager does. Activated values are copied over, and blank ones, or all of them
 * after a fetch that did not succeed, give way to defaults half a second later. Two switches are
 * derived from the fields when the start-up sequence checks them at 1.5 s: Disable from the
 * version and DisableCPAds from CP_Ads. Tests that need those switches therefore run Start with
 * start-up on, the others with it off.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "tests/ads/orchestration/ads_fixture.h"

namespace game::testing {
namespace {

using platform::firebase::LastFetchStatus;

class RemoteSwitchesTest : public AdsFixture {};

TEST_F(RemoteSwitchesTest, ActivatedValuesLandInTheirFieldsAndTheirOrdersAreReported) {
    // The orders and switches given here differ from the defaults, so a field left at its default
    // would fail its check.
    Start(R"({"interstitial": "MA", "rewarded": "I", "appOpen_value": "M", "game_version": "9.9.9",
              "isBannerON": false, "isNativeBannerON": false, "isAppOpenON": false, "isRewardedON": false,
              "isIntertitialRewardedON": false, "CP_Ads": false})");
    EXPECT_EQ(ads->interstitial_value, "MA");
    EXPECT_EQ(ads->rewarded_value, "I");
    EXPECT_EQ(ads->appOpen_value, "M");
    EXPECT_EQ(ads->game_version, "9.9.9");
    EXPECT_FALSE(ads->isBannerON || ads->isNativeBannerON || ads->isAppOpenON || ads->isRewardedON ||
                 ads->isIntertitialRewardedON || ads->CP_Ads);
    EXPECT_FALSE(ads->Disable) << "another version than the running one";
    EXPECT_TRUE(ads->DisableCPAds);
    // The value is part of the event name, so "MA" is reported as its own event rather than as a
    // parameter.
    EXPECT_EQ(EventCount("interstitial_remote_value_MA"), 1);
    EXPECT_EQ(EventCount("rewarded_remote_value_I"), 1);
    EXPECT_EQ(EventCount("appOpen_remote_value_M"), 1);
    EXPECT_TRUE(Logged("Remote => Remote data loaded and ready for use. Last fetch time "));
}

TEST_F(RemoteSwitchesTest, BlankOrdersAndVersionFallBackToTheDefaultsHalfASecondAfterActivation) {
    // Spaces and a tab count as blank too, not just a missing text. Start plays 0.6 s here, just
    // past the half-second check.
    Start(R"({"interstitial": "   ", "rewarded": "", "appOpen_value": "\t", "game_version": " "})", false);
    EXPECT_EQ(ads->interstitial_value, "AIM");
    EXPECT_EQ(ads->rewarded_value, "AIM");
    EXPECT_EQ(ads->appOpen_value, "AM");
    EXPECT_EQ(ads->game_version, "0.0.0");
    EXPECT_TRUE(Logged("Remote => interstitial Defualt Called"));
    EXPECT_TRUE(Logged("Remote => Rewarded Defualt Called"));
    EXPECT_TRUE(Logged("Remote => AppOpen Defualt Called"));
    EXPECT_TRUE(Logged("Remote => Game Version is 0.0.0"));
}

TEST_F(RemoteSwitchesTest, AFailedOrPendingFetchPutsEveryDefaultBack) {
    for (LastFetchStatus status : {LastFetchStatus::Failure, LastFetchStatus::Pending}) {
        SCOPED_TRACE(std::string(platform::firebase::ToString(status)));
        Start("{}", false);
        RemoteConfig::SimulateFetchStatus(status);  // after the set-up, which clears it
        // Moves three fields off their defaults, so that their return can be seen.
        ads->interstitial_value = "X";
        ads->isRewardedON = false;
        ads->CP_Ads = false;
        engine::Logger::ClearCapture();
        ads->CheckRemoteConfigValues();
        // 0.4 s leaves "X" in place and 0.2 s more makes 0.6 s, which brackets the half-second
        // delay.
        Seconds(0.4f);
        EXPECT_EQ(ads->interstitial_value, "X") << "the defaults come back half a second later";
        Seconds(0.2f);
        EXPECT_EQ(ads->interstitial_value, "AIM");
        EXPECT_TRUE(ads->isRewardedON && ads->CP_Ads);
        EXPECT_TRUE(Logged("Remote => FetchComplete was unsuccessful\nLastFetchStatus: " +
                           std::string(platform::firebase::ToString(status))));
        // Start creates a new manager on each pass, so the old one is destroyed, and a frame
        // played, before the next status is tried.
        engine::Destroy(object);
        runtime->Tick();
    }
}

TEST_F(RemoteSwitchesTest, TheRunningVersionSwitchesEveryFormatOffOnceTheSwitchesAreChecked) {
    Start(R"({"game_version": ")" + engine::Application::version() + R"("})");
    // ASSERT, because without the switch the silence checked below would prove nothing about it.
    ASSERT_TRUE(ads->Disable);
    engine::Logger::ClearCapture();
    int granted = 0;
    ads->ShowAds();
    ads->ShowRewardedAds([&] { ++granted; });
    ads->ShowBanner();
    ads->ShowAppOpenAd();
    // With ads removed a request normally goes to the house promotion. Asking again in that state
    // shows that Disable is decided before the house is considered.
    engine::PlayerPrefs::SetInt("RemoveAds", 1);  // the house would stand in, if anything were on
    ads->ShowAds();
    ads->ShowBanner();
    EXPECT_EQ(NativeDialogs::Pending(), 0u) << "rewarded requests do nothing visible";
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(Lines("No ads available."), 0) << "no decision ran";
    EXPECT_FALSE(InHouseShowing(InHouseSlot::InHouseAd) || InHouseShowing(InHouseSlot::BannerInHouse));
}

TEST_F(RemoteSwitchesTest, CrossPromotionOffKeepsEveryHouseSlotShutWhileNetworkDecisionsGoOn) {
    Start(R"({"CP_Ads": false})");
    // Sends interstitial, banner and native requests to the house slots, which is exactly the path
    // that CP_Ads false has to keep shut.
    engine::PlayerPrefs::SetInt("RemoveAds", 1);
    ads->ShowAds();
    ads->ShowAppOpenAd();
    ads->ShowBanner();
    ads->ShowNativeAd();
    for (InHouseSlot slot :
         {InHouseSlot::InHouseAd, InHouseSlot::AppOpen, InHouseSlot::BannerInHouse, InHouseSlot::NativeInHouse})
        EXPECT_FALSE(InHouseShowing(slot));
    EXPECT_TRUE(Logged("kelmo => No CP Ads Show"));
    // Rewarded requests ignore both the removal flag and the house switch. The default order walks
    // its known networks, finds no ad and ends in the single closing pop-up.
    ads->ShowRewardedAds([] {});
    EXPECT_EQ(Popups(), (std::vector<std::string>{"Uh-Oh / Sorry, no ad is available at the moment."}))
        << "rewarded ads still walk the networks";
}

}  // namespace
}  // namespace game::testing
