/*
 * Follows banner and native-box requests through the simulated networks, from AdMob down to the
 * game's own house ads. Tests choose which networks fill, ask for an ad, let enough frames pass
 * for the fallbacks and then look at the views left on screen. Log lines and analytics events show
 * which path was taken.
 */
#include <gtest/gtest.h>

#include "tests/ads/adapter_fixture.h"

namespace game::testing {
namespace {

using sim::AdFill;
using sim::SimFormat;
using sim::SimNetwork;

// Starts all three networks before each test, because a failed AdMob request may pass on to either
// of the others.
class BannerChainTest : public AdapterTest {
protected:
    BannerChainTest() {
        manager->Banner = BannerType::SmallBanner;
        google->Init();
        levelPlay->Init();
        max->Init();
        // Gives the networks time to finish starting, since some of them answer from a worker
        // thread.
        Seconds(0.5);
    }
    // A slot that is missing or destroyed counts as not showing.
    static bool HouseShowing(engine::Ref<InHouseManager> slot) { return slot && slot->isShowing(); }
};

TEST_F(BannerChainTest, AFailedBannerGoesDownTheNetworksToTheHouseBanner) {
    struct Case {
        const char* name;
        bool admob, levelPlay, max;  // which networks fill their banner
        // Empty when no network fills and the house banner has to stand in.
        std::optional<SimNetwork> shown;
    };
    const Case cases[] = {
        {"AdMob fills", true, true, true, SimNetwork::AdMob},
        {"LevelPlay after AdMob's two requests", false, true, true, SimNetwork::LevelPlay},
        {"MAX after LevelPlay", false, false, true, SimNetwork::Max},
        {"nobody fills", false, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // All cases run in one fixture, so events and log lines of the case before must be cleared
        // or they would satisfy the checks below. The banner on screen is not cleared: the next
        // request has to replace it.
        platform::firebase::Analytics::ClearRecorded();
        engine::Logger::ClearCapture();
        Set(SimNetwork::AdMob, SimFormat::Banner, c.admob ? AdFill::Ready : AdFill::Empty);
        Set(SimNetwork::LevelPlay, SimFormat::Banner, c.levelPlay ? AdFill::Ready : AdFill::Empty);
        Set(SimNetwork::Max, SimFormat::Banner, c.max ? AdFill::Ready : AdFill::Empty);
        google->ShowBanner();
        // Long enough for the whole chain: two AdMob requests, LevelPlay, MAX and the short waits
        // between them.
        Seconds(4);
        auto views = LoadedViews(SimFormat::Banner);
        if (c.shown) {
            ASSERT_EQ(views.size(), 1u) << c.name << ": one banner, the others hidden or removed";
            EXPECT_EQ(views[0].network, *c.shown) << c.name;
        } else {
            EXPECT_TRUE(views.empty()) << c.name;
        }
        // The house banner and the failure event belong to the last case only; they must be absent
        // whenever a network filled.
        EXPECT_EQ(HouseShowing(controller->BannerInHouse), !c.shown) << c.name;
        EXPECT_EQ(HasEvent("Banner_Failed"), !c.shown) << c.name;
        // AdMob's second request is expected exactly when its first finds no ad, so in all cases
        // but the first. The text has to match the adapter's log line, spelling included.
        EXPECT_EQ(Logged("kelmo => Requsting Admob Second Banner"), !c.admob) << c.name;
    }
}

TEST_F(BannerChainTest, EachHopWaitsATenthOfASecondOfRealTimeEvenWhilePaused) {
    Set(SimNetwork::AdMob, SimFormat::Banner, AdFill::Empty);
    // With the time scale at zero, a wait counted in game time would never end and LevelPlay would
    // not be asked.
    engine::Time::timeScale = 0.0f;
    google->ShowBanner();
    Seconds(3);  // real seconds: both AdMob requests fail and LevelPlay's banner loads
    EXPECT_TRUE(Logged("kelmo => Requsting LevelPlay Banner"));
    auto views = LoadedViews(SimFormat::Banner);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].network, SimNetwork::LevelPlay);
}

TEST_F(BannerChainTest, NothingIsRequestedWhileANativePanelHoldsTheBannersBack) {
    // The three networks are asked directly, since a refusal by AdMob alone would not show that
    // the others obey the flag. AdMob is left without an ad so that a request slipping through
    // would also start the fallbacks.
    native->CanShowBanner = false;
    Set(SimNetwork::AdMob, SimFormat::Banner, AdFill::Empty);
    google->ShowBanner();
    levelPlay->ShowBanner();
    max->ShowBanner();
    Seconds(3);
    EXPECT_TRUE(sim::AdSimulation::Views().empty());
    EXPECT_FALSE(HouseShowing(controller->BannerInHouse));
}

TEST_F(BannerChainTest, BannersAndNativeBoxesSitWhereTheSceneSays) {
    // Banner and native box are placed by separate settings, and both are expected on screen
    // together.
    manager->bannerPosition = BannerPosition::Bottom;
    manager->nativeAdsPositions = NativeBannerPosition::Centered;
    google->ShowBanner();
    google->ShowNativeBanner();
    Seconds(1.5);
    auto banners = LoadedViews(SimFormat::Banner);
    auto boxes = LoadedViews(SimFormat::Native);
    ASSERT_EQ(banners.size(), 1u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(banners[0].anchor, sim::ViewAnchor::Bottom);
    EXPECT_EQ(boxes[0].anchor, sim::ViewAnchor::BottomLeft) << "a centred native box sits bottom left";
    // Not a phone (1280x720 at 96 dpi): the wider banner and box.
    EXPECT_EQ(banners[0].width, 468.0f);
    EXPECT_EQ(boxes[0].width, 400.0f);
    EXPECT_TRUE(google->NativeStatus());
}

TEST_F(BannerChainTest, TheCollapsibleBannerFallsBackToTheStandardBanner) {
    manager->collapsibleBanner = BannerType::SmallBanner;
    manager->collapsibleBannerPosition = 1;  // AdMob's code for the bottom
    google->ShowCollapsibleBanner();
    Seconds(1.5);
    auto views = LoadedViews(SimFormat::Banner);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_TRUE(views[0].collapsible);
    EXPECT_EQ(views[0].anchor, sim::ViewAnchor::Bottom);

    // The changed unit takes effect at the next show, with no reload in between. Finding a single
    // view afterwards also proves that the collapsible banner from the first half was removed.
    config->CollapsibleBannerID = "default";  // never set up: the network refuses the unit
    google->ShowCollapsibleBanner();
    Seconds(1.5);
    views = LoadedViews(SimFormat::Banner);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_FALSE(views[0].collapsible);
    EXPECT_EQ(views[0].unitId, "admob-banner");
}

TEST_F(BannerChainTest, AFailedNativeBannerFallsToMaxThenToTheHouseBox) {
    // Only AdMob is emptied; MAX keeps its default fill and so supplies the box.
    Set(SimNetwork::AdMob, SimFormat::Native, AdFill::Empty);
    google->ShowNativeBanner();
    Seconds(2);
    auto boxes = LoadedViews(SimFormat::Native);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].network, SimNetwork::Max);
    EXPECT_TRUE(max->NativeStatus());

    config->AppLovinNativeBannerID = "";  // MAX has no box configured: the house box stands in
    // Removes the box shown in the first half, which would otherwise still be on screen; GetIds
    // then makes MAX take the changed id from the configuration.
    max->DestroyNativeBanner();
    max->GetIds();
    google->ShowNativeBanner();
    Seconds(2);
    EXPECT_TRUE(LoadedViews(SimFormat::Native).empty());
    EXPECT_TRUE(HouseShowing(controller->NativeInHouse));
}

}  // namespace
}  // namespace game::testing
