// The orchestrator's choices with the real adapters over the simulated networks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/ads/adapter_fixture.h"

namespace game::testing {
namespace {

using sim::AdFill;
using sim::SimFormat;
using sim::SimNetwork;

class NetworkDecisionsTest : public AdapterTest {
protected:
    // Every network started and its interstitial loaded where FILL says so.
    void LoadInterstitials(bool admob, bool levelPlay, bool max) {
        Set(SimNetwork::AdMob, SimFormat::Interstitial, admob ? AdFill::Ready : AdFill::Empty);
        Set(SimNetwork::LevelPlay, SimFormat::Interstitial, levelPlay ? AdFill::Ready : AdFill::Empty);
        Set(SimNetwork::Max, SimFormat::Interstitial, max ? AdFill::Ready : AdFill::Empty);
        manager->Init();
        Seconds(0.5);
        manager->LoadInterstitialAds();
        Seconds(1);
    }
    static std::optional<SimNetwork> OnScreen() {
        auto shown = sim::AdSimulation::OnScreen();
        return shown ? std::optional(shown->network) : std::nullopt;
    }
};

struct OrderCase {
    const char* order;
    bool admob, levelPlay, max;
    std::optional<SimNetwork> shown;
};

class InterstitialOrderTest : public NetworkDecisionsTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(InterstitialOrderTest, TheFirstNetworkOfTheOrderWithAnAdReadyShowsItAndOnlyIt) {
    const OrderCase& c = GetParam();
    LoadInterstitials(c.admob, c.levelPlay, c.max);
    manager->interstitial_value = c.order;
    engine::Logger::ClearCapture();
    manager->ShowAds();
    Frames(2);
    EXPECT_EQ(OnScreen(), c.shown);
    EXPECT_EQ(Logged("No ads available."), !c.shown);
    EXPECT_FALSE(google->CanShowAppOpen) << "an interstitial request forbids app-open ads until the next pass";
}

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
    Seconds(2);
    EXPECT_TRUE(LoadedViews(SimFormat::Banner).empty());
    EXPECT_FALSE(controller->BannerInHouse->isShowing());
    manager->Banner = BannerType::SmallBanner;
    manager->ShowBanner();
    Seconds(2);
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
    sim::AdSimulation::ForceClose(false);
    Seconds(2.5);  // the close, then the preloading pass and AdMob's load
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(platform::dialogs::NativeDialogs::Pending(), 0u) << "an early close says nothing";
    manager->ShowRewardedAds([&] { ++granted; });
    Frames(2);
    ASSERT_EQ(OnScreen(), SimNetwork::AdMob);
    sim::AdSimulation::ForceClose(true);
    Seconds(0.5);
    EXPECT_EQ(granted, 1);
}

}  // namespace
}  // namespace game::testing
