/*
 * Runs the MAX adapter against the simulated network and checks the memory threshold, rewards,
 * revenue events, the house banner that takes over after a failure, and app-open ads. Some steps
 * bring in the other objects of the fixture, because a failed banner ends in the controller's
 * house slots and an app-open ad must respect an ad shown by AdMob. The memory and banner type are
 * set before the call that reads them. Rewards can also be raised by hand, before or after a
 * close.
 */
#include "ads/max/max_ads_manager.h"

#include <gtest/gtest.h>

#include "platform/ads_sdk/applovin_max/max_sdk.h"
#include "platform/ads_sdk/applovin_max/max_sdk_callbacks.h"
#include "tests/ads/adapter_fixture.h"

namespace game::testing {
namespace {

namespace applovin = platform::applovin;
namespace fb = platform::firebase;
using sim::AdFill;
using sim::SimFormat;
using sim::SimNetwork;

class MaxAdsManagerTest : public AdapterTest {
protected:
    void Start() {
        max->Init();
        Seconds(0.5);
        max->InitializeInterstitialAds();
        max->InitializeRewardedAds();
        max->InitializeRewardedAds();  // each LoadRewardedAds of the ad manager asks again
        Seconds(1);
    }
    // Raises the SDK's reward event directly, for the unit the rewarded ad was loaded from, to
    // imitate a duplicate or late report.
    static void RaiseReward() {
        applovin::MaxSdkCallbacks::Rewarded.OnAdReceivedRewardEvent.Raise("max-rewarded", applovin::MaxReward{},
                                                                          applovin::MaxAdInfo{});
    }
};

TEST_F(MaxAdsManagerTest, BelowTheMemoryThresholdNothingOfMaxRuns) {
    manager->deviceMem = 1400;  // RAM_1024 asks for 1500 MB
    Start();
    // Not even the SDK is started, so the calls further down must cope with a network that was
    // never initialised.
    EXPECT_FALSE(applovin::MaxSdk::IsInitialized());
    EXPECT_FALSE(max->isInterstitialLoaded());
    EXPECT_FALSE(max->isRewardedLoaded());
    EXPECT_FALSE(max->CanLoadBanner()) << "the banner chain goes on to the house banner instead";
    int answers = 0;
    max->ShowRewardedAd([&](bool) { ++answers; });
    max->ShowBanner();
    Seconds(8);
    // As with AdMob below its threshold, the callback is not called at all, not even with false.
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(sim::AdSimulation::OnScreen());
    EXPECT_TRUE(sim::AdSimulation::Views().empty());
}

TEST_F(MaxAdsManagerTest, ARewardReportedTwiceOrAfterTheCloseIsGrantedOnce) {
    Start();
    std::vector<bool> heard;
    // Reported twice: the network's own reward, then a duplicate.
    max->ShowRewardedAd([&](bool earned) { heard.push_back(earned); });
    Seconds(8);
    // The first reward has already used up the callback, so this one finds nobody to tell.
    RaiseReward();
    Frames(2);
    EXPECT_EQ(heard, std::vector<bool>{true});
    // Start asked for rewarded ads twice. Had each request subscribed its own handlers, one close
    // would have sent this event twice.
    EXPECT_EQ(EventsAmong({"MAX_Rewarded_End"}).size(), 1u) << "one set of handlers however often initialised";

    // Reported only after the close: still counts, once.
    Change([](sim::SimSettings& s) { s[SimNetwork::Max][SimFormat::Rewarded].reward = sim::RewardOutcome::Skipped; });
    Seconds(2);  // the reload after the close
    ASSERT_TRUE(max->isRewardedLoaded());
    // Emptied so that the final check counts the answers of the second ad alone.
    heard.clear();
    max->ShowRewardedAd([&](bool earned) { heard.push_back(earned); });
    Seconds(8);
    EXPECT_TRUE(heard.empty()) << "closed without the reward so far";
    EXPECT_TRUE(HasEvent("MAX_Rewarded_End"));
    // The first report grants the reward although the ad is already closed, and the second must be
    // dropped.
    RaiseReward();
    RaiseReward();
    Frames(2);
    EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(MaxAdsManagerTest, APaidImpressionSendsItsDetailsThenTheThreeTotals) {
    Change([](sim::SimSettings& s) { s[SimNetwork::Max][SimFormat::Interstitial].paidValue = 0.0042; });
    Start();
    // Removes what the start and the loads recorded, leaving the events of this show.
    fb::Analytics::ClearRecorded();
    max->ShowInterstitialAd();
    Frames(3);
    auto events = fb::Analytics::Recorded();
    std::vector<fb::RecordedEvent> paid;
    // The show also records events that are not about revenue, so the paid ones are picked out by
    // name, which keeps their order.
    for (const auto& e : events)
        if (e.name.find("impression") != std::string::npos) paid.push_back(e);
    ASSERT_EQ(paid.size(), 4u);
    EXPECT_EQ(paid[0].name, "ad_impression");
    const std::vector<fb::Parameter> details{{"ad_platform", std::string("AppLovin")},
                                             {"ad_source", std::string("AppLovin")},
                                             {"ad_unit_name", std::string("max-inter")},
                                             {"ad_format", std::string("INTER")},
                                             {"value", 0.0042},
                                             {"currency", std::string("USD")}};
    EXPECT_EQ(paid[0].params, details);
    const char* totals[] = {"ad_impression_MAX_inter", "all_ad_impression_Inter", "all_ad_impression"};
    // Each total carries just the value and the currency; the details are sent once, in the event
    // before them.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(paid[i + 1].name, totals[i]);
        EXPECT_EQ(paid[i + 1].params,
                  (std::vector<fb::Parameter>{{"value", 0.0042}, {"currency", std::string("USD")}}));
    }
}

TEST_F(MaxAdsManagerTest, AFailedBannerEndsInTheHouseSlotOfItsSizeUnlessBannersAreHeldBack) {
    Start();
    manager->Banner = BannerType::LargeBanner;
    Set(SimNetwork::Max, SimFormat::Banner, AdFill::Empty);
    max->ShowBanner();
    Seconds(1);
    EXPECT_TRUE(controller->LargeBannerInHouse->isShowing());
    EXPECT_FALSE(controller->BannerInHouse->isShowing());
    EXPECT_EQ(EventsAmong({"Banner_Failed"}).size(), 1u);

    // Cleared by hand, so that the slot can be showing at the second check only if the second
    // failure filled it.
    controller->LargeBannerInHouse->HideInhouseAd();
    max->ShowBanner();
    // Changed after the request but before any time passes, so the failure arrives when banners
    // are already held back.
    native->CanShowBanner = false;  // a native panel opened while the request was out
    Seconds(1);
    EXPECT_FALSE(controller->LargeBannerInHouse->isShowing());
    // The record is not cleared in between, so this is one failure from each request.
    EXPECT_EQ(EventsAmong({"Banner_Failed"}).size(), 2u) << "the failure is still logged";
}

TEST_F(MaxAdsManagerTest, AnAppOpenAdWaitsForAnotherNetworksAdToCloseAndSettle) {
    Start();
    // Loaded before the interstitial is shown, so that the refusals below are not for want of an
    // ad.
    max->LoadHighAppOpenAd();
    google->Init();
    google->LoadInterstitialAd();
    Seconds(1);
    ASSERT_TRUE(google->isInterstitialLoaded());
    google->ShowInterstitialAd();
    Frames(3);
    max->ShowHighAppOpenAd();
    Frames(3);
    // The request was made while AdMob's ad was up, and that ad has to stay on screen.
    EXPECT_EQ(sim::AdSimulation::OnScreen()->network, SimNetwork::AdMob);
    Seconds(8);  // the interstitial closes
    max->ShowHighAppOpenAd();
    Frames(3);
    EXPECT_FALSE(sim::AdSimulation::OnScreen()) << "not straight after the close";
    // The quiet time counts from the close of another network's ad as well, not just from MAX's
    // own.
    Seconds(kAppOpenQuietSeconds);
    max->ShowHighAppOpenAd();
    Frames(3);
    ASSERT_TRUE(sim::AdSimulation::OnScreen());
    EXPECT_EQ(sim::AdSimulation::OnScreen()->format, SimFormat::AppOpen);
    // The permission is kept in the AdMob adapter, and MAX's app-open ad withdraws it there too,
    // so AdMob does not offer one on top.
    EXPECT_FALSE(google->CanShowAppOpen);
}

}  // namespace
}  // namespace game::testing
