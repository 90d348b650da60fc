// The simulated LevelPlay SDK: everything hangs on the application key; rewarded-video and
// interstitial events in their order with impression data; one banner at a time.
#include "platform/ads_sdk/levelplay/iron_source.h"

#include <gtest/gtest.h>

#include <thread>

#include "sdk_test_support.h"

namespace platform::levelplay {
namespace {

using ads_sdk::AdSimulation;
using ads_sdk::SimFormat;
using ads_sdk::SimNetwork;
using ads_sdk::testing::RunFor;

// Drives the simulated LevelPlay network through its public calls and checks which events come
// back, in what order and with which codes. The fixture turns the SDK's events into text lines in
// the shared record; a test calls IronSource, runs the network clock with RunFor and compares the
// whole list, so an extra or misplaced event fails it just as a missing one does. The record is
// locked because events may arrive on a worker thread.
class LevelPlaySdkTest : public ads_sdk::testing::SdkTest {
protected:
    LevelPlaySdkTest() {
        using V = IronSourceRewardedVideoEvents;
        V::onAdAvailableEvent.Add([this](IronSourceAdInfo) { events.Add("available"); });
        // The code is part of the line so that tests can tell failures apart: 508 in the test
        // without a key, 509 when the network has no fill.
        V::onAdLoadFailedEvent.Add(
            [this](IronSourceError e) { events.Add("load failed " + std::to_string(e.getCode())); });
        V::onAdOpenedEvent.Add([this](IronSourceAdInfo) { events.Add("opened"); });
        V::onAdRewardedEvent.Add(
            [this](IronSourcePlacement p, IronSourceAdInfo) { events.Add("rewarded " + p.getRewardName()); });
        V::onAdClosedEvent.Add([this](IronSourceAdInfo) { events.Add("closed"); });
        V::onAdShowFailedEvent.Add(
            [this](IronSourceError e, IronSourceAdInfo) { events.Add("show failed " + std::to_string(e.getCode())); });
        IronSourceInterstitialEvents::onAdShowSucceededEvent.Add(
            [this](IronSourceAdInfo) { events.Add("show succeeded"); });
        IronSourceInterstitialEvents::onAdClosedEvent.Add([this](IronSourceAdInfo) { events.Add("inter closed"); });
        // std::to_string prints six decimals, so a revenue of 0.012 reads 0.012000 in the expected
        // lines. An impression without revenue reads -1.000000 and cannot pass for a paid one.
        IronSourceEvents::onImpressionDataReadyEvent.Add([this](IronSourceImpressionData d) {
            events.Add("impression " + d.adUnit + " " + std::to_string(d.revenue.value_or(-1)));
        });
    }
};

TEST_F(LevelPlaySdkTest, WithoutAnApplicationKeyNothingStartsOrLoads) {
    bool started = false;
    IronSourceEvents::onSdkInitializationCompletedEvent.Add([&] { started = true; });
    IronSource::Init("");
    IronSource::LoadRewardedVideo();
    RunFor(1.0f);
    EXPECT_FALSE(started);
    EXPECT_FALSE(IronSource::IsRewardedVideoAvailable());
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"load failed 508"});
}

TEST_F(LevelPlaySdkTest, ARewardedVideoOpensReportsItsImpressionRewardsAndClosesOnAWorkerThread) {
    // A default id stands for no thread, so the inequality at the end counts together with the
    // event list, which shows that the reward was raised.
    std::thread::id rewardedOn;
    IronSourceRewardedVideoEvents::onAdRewardedEvent.Add(
        [&](IronSourcePlacement, IronSourceAdInfo) { rewardedOn = std::this_thread::get_id(); });
    IronSource::Init("app-key");
    RunFor(0.5f);
    EXPECT_TRUE(IronSource::IsInitialized());
    IronSource::LoadRewardedVideo();
    RunFor(1.0f);
    ASSERT_TRUE(IronSource::IsRewardedVideoAvailable());
    IronSource::ShowRewardedVideo();
    EXPECT_FALSE(IronSource::IsRewardedVideoAvailable());
    // The default countdown is 5 s, so 6 s covers the ad from opening to closing by itself.
    RunFor(6.0f);
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"available", "opened", "impression rewarded_video 0.012000",
                                                        "rewarded coins", "closed"}));
    EXPECT_NE(rewardedOn, std::this_thread::get_id());
}

TEST_F(LevelPlaySdkTest, RewardFaultsRaiseTheRewardedEventTwiceOrOnlyAfterTheClosedEvent) {
    IronSource::Init("app-key");
    // The helper calls this once per fault case, so it must load a new ad each time. With both
    // faults on, it expects the close line alone, then two reward lines in the next 0.4 s.
    ads_sdk::testing::CheckRewardFaults(SimNetwork::LevelPlay, events, "rewarded coins", "closed", [] {
        IronSource::LoadRewardedVideo();
        RunFor(1.0f);
        // A failed ASSERT leaves only this lambda; the helper still goes on with its own checks.
        ASSERT_TRUE(IronSource::IsRewardedVideoAvailable());
        IronSource::ShowRewardedVideo();
    });
}

TEST_F(LevelPlaySdkTest, InterstitialShowsSucceedOrFailAndAnEmptyNetworkRefusesToLoad) {
    IronSource::Init("app-key");
    IronSource::LoadInterstitial();
    RunFor(1.0f);
    IronSource::ShowInterstitial();
    RunFor(6.0f);
    EXPECT_EQ(events.Lines(),
              (std::vector<std::string>{"show succeeded", "impression interstitial 0.002500", "inter closed"}));

    events.Clear();
    IronSource::ShowRewardedVideo();  // nothing loaded
    RunFor(0.1f);
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"show failed 520"});
    AdSimulation::SetFill(SimNetwork::LevelPlay, SimFormat::Rewarded, ads_sdk::AdFill::Empty, false);
    events.Clear();
    IronSource::LoadRewardedVideo();
    RunFor(1.0f);
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"load failed 509"});
}

TEST_F(LevelPlaySdkTest, ANewBannerReplacesTheOldAndDestroyTakesItAway) {
    int loaded = 0;
    IronSourceBannerEvents::onAdLoadedEvent.Add([&](IronSourceAdInfo) { ++loaded; });
    IronSource::Init("app-key");
    IronSource::LoadBanner(IronSourceBannerSize::BANNER, IronSourceBannerPosition::BOTTOM);
    IronSourceBannerSize wide(468, 90);
    // The clock has not moved since the first load, so that one is still pending when this call
    // replaces it. The different width and position show which banner survived.
    IronSource::LoadBanner(wide, IronSourceBannerPosition::TOP);
    RunFor(1.0f);
    EXPECT_EQ(loaded, 1) << "the replaced banner's load is dropped";
    const auto views = AdSimulation::Views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].anchor, ads_sdk::ViewAnchor::Top);
    EXPECT_EQ(views[0].width, 468.0f);
    EXPECT_TRUE(views[0].loaded);
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"impression banner 0.000400"});
    IronSource::DestroyBanner();
    EXPECT_TRUE(AdSimulation::Views().empty());
}

}  // namespace
}  // namespace platform::levelplay
