// The simulated AppLovin MAX SDK: per-unit loads and readiness, the per-format events of a show
// in their order with the revenue in the ad info, and banners and MRECs on the screen.
#include "platform/ads_sdk/applovin_max/max_sdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "sdk_test_support.h"

namespace platform::applovin {
namespace {

using ads_sdk::AdSimulation;
using ads_sdk::SimFormat;
using ads_sdk::SimNetwork;
using ads_sdk::testing::RunFor;

// Checks the simulated MAX network unit by unit: loads, readiness, the events of a show, and
// banner and MREC views. The fixture records the rewarded format's events as text lines, and the
// banner test adds handlers of its own for the other formats. Tests call MaxSdk, let the clock run
// with RunFor and compare the lines, clearing the record between phases so that each list covers
// one phase.
class MaxSdkTest : public ads_sdk::testing::SdkTest {
protected:
    MaxSdkTest() {
        auto& r = MaxSdkCallbacks::Rewarded;
        // Load events carry the unit id because one test loads several units; the show events
        // leave it out, as one ad is shown at a time.
        r.OnAdLoadedEvent.Add([this](std::string u, MaxAdInfo) { events.Add("loaded " + u); });
        r.OnAdLoadFailedEvent.Add(
            [this](std::string u, MaxErrorInfo e) { events.Add("load failed " + u + " " + std::to_string(e.Code)); });
        r.OnAdDisplayedEvent.Add([this](std::string, MaxAdInfo) { events.Add("displayed"); });
        r.OnAdDisplayFailedEvent.Add(
            [this](std::string, MaxErrorInfo e, MaxAdInfo) { events.Add("display failed " + std::to_string(e.Code)); });
        r.OnAdRevenuePaidEvent.Add([this](std::string, MaxAdInfo i) {
            events.Add("revenue " + std::to_string(i.Revenue) + " " + i.AdFormat + " " + i.NetworkName);
        });
        r.OnAdReceivedRewardEvent.Add([this](std::string, MaxReward, MaxAdInfo) { events.Add("reward"); });
        r.OnAdHiddenEvent.Add([this](std::string, MaxAdInfo) { events.Add("hidden"); });
    }
};

TEST_F(MaxSdkTest, EachUnitLoadsOnceAndReportsReadinessOfItsOwn) {
    MaxSdk::LoadRewardedAd("rewarded-a");
    MaxSdk::LoadRewardedAd("rewarded-a");  // already loading: no second load
    MaxSdk::LoadRewardedAd("default");
    MaxSdk::LoadRewardedAd("");
    RunFor(1.0f);
    EXPECT_EQ(events.Lines(),
              (std::vector<std::string>{"loaded rewarded-a", "load failed default -5603", "load failed  -5603"}));
    EXPECT_TRUE(MaxSdk::IsRewardedAdReady("rewarded-a"));
    EXPECT_FALSE(MaxSdk::IsRewardedAdReady("rewarded-b"));
    EXPECT_FALSE(MaxSdk::IsInterstitialReady("rewarded-a")) << "readiness is per format as well as per unit";

    // The new fill takes readiness away from an ad that has already loaded, and also makes the
    // next load fail, with code 204.
    AdSimulation::SetFill(SimNetwork::Max, SimFormat::Rewarded, ads_sdk::AdFill::Empty, false);
    EXPECT_FALSE(MaxSdk::IsRewardedAdReady("rewarded-a"));
    events.Clear();
    MaxSdk::LoadRewardedAd("rewarded-b");
    RunFor(1.0f);
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"load failed rewarded-b 204"});
}

TEST_F(MaxSdkTest, AShowRaisesDisplayedRevenueRewardHiddenOnTheMainThreadByDefault) {
    std::thread::id hiddenOn;
    MaxSdkCallbacks::Rewarded.OnAdHiddenEvent.Add(
        [&](std::string, MaxAdInfo) { hiddenOn = std::this_thread::get_id(); });
    MaxSdk::LoadRewardedAd("rewarded");
    RunFor(1.0f);
    events.Clear();
    MaxSdk::ShowRewardedAd("rewarded");
    // The ad is spent as soon as the show call returns, before the clock moves, so a second show
    // needs a new load.
    EXPECT_FALSE(MaxSdk::IsRewardedAdReady("rewarded")) << "a shown ad is spent";
    RunFor(6.0f);
    EXPECT_EQ(events.Lines(),
              (std::vector<std::string>{"displayed", "revenue 0.012000 REWARDED AppLovin", "reward", "hidden"}));
    // The test's own thread runs the clock, and by default the events are raised on that same
    // thread.
    EXPECT_EQ(hiddenOn, std::this_thread::get_id());
}

TEST_F(MaxSdkTest, RewardFaultsRaiseTheRewardEventTwiceOrOnlyAfterTheHiddenEvent) {
    // The two names must equal the lines the fixture writes, since the helper compares text. For
    // the "twice" case it expects reward, reward, hidden, and then nothing in the next 0.4 s.
    ads_sdk::testing::CheckRewardFaults(SimNetwork::Max, events, "reward", "hidden", [] {
        MaxSdk::LoadRewardedAd("rewarded");
        RunFor(1.0f);
        ASSERT_TRUE(MaxSdk::IsRewardedAdReady("rewarded"));
        MaxSdk::ShowRewardedAd("rewarded");
    });
}

TEST_F(MaxSdkTest, ASkippedOrFailedShowEarnsNothing) {
    // Set changes this one field in a copy of the current settings and writes the copy back, so
    // the format keeps its other values.
    Set(SimNetwork::Max, SimFormat::Rewarded,
        [](ads_sdk::FormatBehaviour& b) { b.reward = ads_sdk::RewardOutcome::Skipped; });
    MaxSdk::LoadRewardedAd("rewarded");
    RunFor(1.0f);
    MaxSdk::ShowRewardedAd("rewarded");
    RunFor(6.0f);
    const auto lines = events.Lines();
    EXPECT_EQ(lines.back(), "hidden");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "reward"), 0);

    events.Clear();
    MaxSdk::ShowRewardedAd("rewarded");  // nothing loaded
    // The last argument makes shows fail although the ad loads. It is set after the first show, so
    // the two -1 lines have different causes: first no ad, then a loaded ad that fails to show.
    AdSimulation::SetFill(SimNetwork::Max, SimFormat::Rewarded, ads_sdk::AdFill::Ready, true);
    MaxSdk::LoadRewardedAd("rewarded");
    RunFor(1.0f);
    MaxSdk::ShowRewardedAd("rewarded");
    RunFor(0.1f);
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"display failed -1", "loaded rewarded", "display failed -1"}));
    EXPECT_FALSE(AdSimulation::OnScreen());
}

TEST_F(MaxSdkTest, BannersAndMrecsAreCreatedLoadingAndDrawnWhenShownAtTheirGridPoint) {
    MaxSdkCallbacks::Banner.OnAdLoadedEvent.Add(
        [&](std::string u, MaxAdInfo i) { events.Add("banner " + u + " " + i.AdFormat); });
    MaxSdkCallbacks::MRec.OnAdLoadFailedEvent.Add(
        [&](std::string u, MaxErrorInfo e) { events.Add("mrec failed " + u + " " + std::to_string(e.Code)); });
    MaxSdk::CreateBanner("banner", BannerPosition::BottomCenter);
    MaxSdk::SetBannerWidth("banner", 468);
    // An MREC takes its fill from the Native format, so this fails the MREC and leaves the
    // banner's load alone.
    AdSimulation::SetFill(SimNetwork::Max, SimFormat::Native, ads_sdk::AdFill::Empty, false);
    MaxSdk::CreateMRec("mrec", AdViewPosition::BottomLeft);
    RunFor(1.0f);
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"banner banner BANNER", "mrec failed mrec 204"}));
    auto views = AdSimulation::Views();
    // The MREC's failed load does not remove its view, so two views are expected, in the order of
    // creation. The ASSERT guards the indexing below.
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].anchor, ads_sdk::ViewAnchor::Bottom);
    EXPECT_EQ(views[0].width, 468.0f);
    EXPECT_FALSE(views[0].visible) << "created hidden until shown";
    EXPECT_EQ(views[1].anchor, ads_sdk::ViewAnchor::BottomLeft);
    EXPECT_EQ(views[1].height, 250.0f);
    MaxSdk::ShowBanner("banner");
    // The views are asked for again because the list taken above dates from before the show call.
    EXPECT_TRUE(AdSimulation::Views()[0].visible);
    MaxSdk::DestroyBanner("banner");
    MaxSdk::DestroyMRec("mrec");
    EXPECT_TRUE(AdSimulation::Views().empty());
}

}  // namespace
}  // namespace platform::applovin
