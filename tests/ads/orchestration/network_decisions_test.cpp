// The orchestrator's choices with the real adapters over the simulated networks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ads_sdk/applovin_max/max_sdk_callbacks.h"
#include "platform/dialogs/native_dialogs.h"
#include "tests/ads/adapter_fixture.h"

namespace game::testing {
namespace {

using sim::AdFill;
using sim::SimFormat;
using sim::SimNetwork;

// Shared steps for the tests that need real adapters: loading interstitials with a chosen fill,
// and reading which network is on screen.
class NetworkDecisionsTest : public AdapterTest {
protected:
    // Every network started and its interstitial loaded where FILL says so.
    void LoadInterstitials(bool admob, bool levelPlay, bool max) {
        // All three fills are set explicitly and before Init, so no network falls back on a fill
        // the test did not choose.
        Set(SimNetwork::AdMob, SimFormat::Interstitial, admob ? AdFill::Ready : AdFill::Empty);
        Set(SimNetwork::LevelPlay, SimFormat::Interstitial, levelPlay ? AdFill::Ready : AdFill::Empty);
        Set(SimNetwork::Max, SimFormat::Interstitial, max ? AdFill::Ready : AdFill::Empty);
        manager->Init();
        // Half a second for the networks to start before loads are requested, then a second for
        // the loads to finish. Showing sooner could find nothing ready whatever the fill.
        Seconds(0.5);
        manager->LoadInterstitialAds();
        Seconds(1);
    }
    // Keeps only the network of the ad on screen, or nullopt when there is none, so the result
    // compares directly with OrderCase::shown.
    static std::optional<SimNetwork> OnScreen() {
        auto shown = sim::AdSimulation::OnScreen();
        return shown ? std::optional(shown->network) : std::nullopt;
    }
};

// One row: the order to walk, which networks have an interstitial ready, and the network expected
// on screen, nullopt for none.
struct OrderCase {
    const char* order;
    bool admob, levelPlay, max;
    std::optional<SimNetwork> shown;
};

class InterstitialOrderTest : public NetworkDecisionsTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(InterstitialOrderTest, TheFirstNetworkOfTheOrderWithAnAdReadyShowsItAndOnlyIt) {
    const OrderCase& c = GetParam();
    LoadInterstitials(c.admob, c.levelPlay, c.max);
    // Assigned after loading, because the failed configuration fetch restores the default order in
    // the meantime and would overwrite it.
    manager->interstitial_value = c.order;
    engine::Logger::ClearCapture();
    manager->ShowAds();
    Frames(2);
    EXPECT_EQ(OnScreen(), c.shown);
    // The message and an ad exclude each other: it must be logged exactly when nothing was shown.
    EXPECT_EQ(Logged("No ads available."), !c.shown);
    EXPECT_FALSE(google->CanShowAppOpen) << "an interstitial request forbids app-open ads until the next pass";
}

// "AIM" with only Max ready passes two networks and shows the third. "MA" with both ready shows
// Max, so position decides. "IM" with only AdMob ready shows nothing, since a ready network
// outside the order is not asked.
INSTANTIATE_TEST_SUITE_P(Orders, InterstitialOrderTest,
                         ::testing::Values(OrderCase{"AIM", false, false, true, SimNetwork::Max},
                                           OrderCase{"AIM", true, false, true, SimNetwork::AdMob},
                                           OrderCase{"MA", true, false, true, SimNetwork::Max},
                                           OrderCase{"IM", true, false, false, std::nullopt},
                                           OrderCase{"", true, true, true, std::nullopt}));

TEST_F(NetworkDecisionsTest, BannerTypeNoneAsksNoNetworkForABanner) {
    manager->Init();
    Seconds(0.5);
    manager->Banner = BannerType::None;
    manager->ShowBanner();
    // Two seconds is as long as the later SmallBanner request gets to load, so an empty list here
    // means that nothing was requested.
    Seconds(2);
    EXPECT_TRUE(LoadedViews(SimFormat::Banner).empty());
    EXPECT_FALSE(controller->BannerInHouse->isShowing());
    manager->Banner = BannerType::SmallBanner;
    manager->ShowBanner();
    Seconds(2);
    // ASSERT rather than EXPECT, because the next line reads element 0.
    ASSERT_EQ(LoadedViews(SimFormat::Banner).size(), 1u);
    EXPECT_EQ(LoadedViews(SimFormat::Banner)[0].network, SimNetwork::AdMob);
}

TEST_F(NetworkDecisionsTest, ARewardedAdClosedEarlyGrantsNothingAndTheNextRequestStartsAnew) {
    manager->Init();
    Seconds(0.5);
    manager->LoadRewardedAds();
    Seconds(1);
    int granted = 0;
    manager->ShowRewardedAds([&] { ++granted; });
    Frames(2);
    ASSERT_EQ(OnScreen(), SimNetwork::AdMob);
    // The argument says whether the ad closes with its reward earned: false here, true for the
    // second ad.
    sim::AdSimulation::ForceClose(false);
    Seconds(2.5);  // the close, then the preloading pass and AdMob's load
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(platform::dialogs::NativeDialogs::Pending(), 0u) << "an early close says nothing";
    manager->ShowRewardedAds([&] { ++granted; });
    Frames(2);
    ASSERT_EQ(OnScreen(), SimNetwork::AdMob);
    sim::AdSimulation::ForceClose(true);
    Seconds(0.5);
    // Both callbacks raise the same counter, so 1 also proves that the first request's callback
    // was dropped and not paid along with the second.
    EXPECT_EQ(granted, 1);
}

// A network that reports a reward twice, or after its ad closed: the player is paid once.
TEST_F(NetworkDecisionsTest, ARewardReportedTwiceOrAfterTheClosePaysOnce) {
    using platform::applovin::MaxSdkCallbacks;
    // Raises the Max reward event directly, without any ad on screen having earned it, which lets
    // the test repeat or delay a reward at will.
    const auto reward = [] {
        platform::applovin::MaxAdInfo info;
        info.AdUnitIdentifier = "max-rewarded";
        info.AdFormat = "REWARDED";
        MaxSdkCallbacks::Rewarded.OnAdReceivedRewardEvent.Raise("max-rewarded", platform::applovin::MaxReward{}, info);
    };
    manager->Init();
    Seconds(0.5);
    manager->LoadRewardedAds();
    Seconds(1);
    manager->rewarded_value = "M";  // after the failed fetch has put the defaults back
    int granted = 0;
    manager->ShowRewardedAds([&] { ++granted; });
    Frames(2);
    ASSERT_EQ(OnScreen(), SimNetwork::Max);
    reward();
    reward();
    Seconds(6);  // the countdown, then the close with its own reward
    // Three rewards reach this one request, two raised by hand and one from the ad's own close,
    // and only one is paid.
    EXPECT_EQ(granted, 1);

    // Makes the next ad end without a reward, so the only ones for the second request are those
    // raised by hand after its close.
    Change([](sim::SimSettings& s) { s[SimNetwork::Max][SimFormat::Rewarded].reward = sim::RewardOutcome::Skipped; });
    Seconds(2);  // the next one preloaded
    manager->ShowRewardedAds([&] { ++granted; });
    Frames(2);
    ASSERT_EQ(OnScreen(), SimNetwork::Max);
    Seconds(6);
    EXPECT_EQ(granted, 1) << "closed before its reward";
    reward();  // the reward arrives after the close
    Frames(3);
    // The close did not cancel the request: the late reward still pays it, taking the count from 1
    // to 2. The payment uses the request up, so the next reward finds nothing to pay.
    EXPECT_EQ(granted, 2);
    reward();
    Frames(3);
    EXPECT_EQ(granted, 2);
}

}  // namespace
}  // namespace game::testing
