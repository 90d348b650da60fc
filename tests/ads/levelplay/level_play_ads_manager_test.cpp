/*
 * Runs the LevelPlay adapter against the simulated network and checks its reward callbacks, its
 * revenue events and the handing on of a banner that it cannot fill. Rewards and impressions
 * arrive as static SDK events, which lets a test raise one by hand at a moment the simulation
 * would not choose, such as after the ad has closed. A callback belongs to the show that
 * registered it, so several tests count who was called and how often. Frames have to pass after a
 * raised event before its effect is checked.
 */
#include "ads/levelplay/level_play_ads_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/ads_sdk/levelplay/iron_source.h"
#include "platform/ads_sdk/levelplay/iron_source_events.h"
#include "tests/ads/adapter_fixture.h"

namespace game::testing {
namespace {

namespace lp = platform::levelplay;
namespace fb = platform::firebase;
using sim::AdFill;
using sim::SimFormat;
using sim::SimNetwork;

class LevelPlayAdsManagerTest : public AdapterTest {
protected:
    // Init needs a moment to finish before the loads, and the loads another before a show can find
    // an ad.
    void Start() {
        levelPlay->Init();
        Seconds(0.5);
        levelPlay->LoadInterstitial();
        levelPlay->LoadRewarded();
        Seconds(1);
    }
    // Stands in for a reward that the network reports twice or late. The placement and ad info are
    // left at their defaults.
    static void RaiseReward() {
        lp::IronSourceRewardedVideoEvents::onAdRewardedEvent.Raise(lp::IronSourcePlacement{}, lp::IronSourceAdInfo{});
    }
};

TEST_F(LevelPlayAdsManagerTest, WithoutAKeyNothingIsReadyAndTheBannerGoesStraightOnToMax) {
    config->LevelPlayKey = "";
    manager->Banner = BannerType::SmallBanner;
    // MAX has to be running, or the banner would have no network to go on to.
    max->Init();
    Start();
    EXPECT_FALSE(levelPlay->isInterstitialLoaded());
    EXPECT_FALSE(levelPlay->isRewardedLoaded());
    int answers = 0;
    levelPlay->ShowRewardedAd([&](bool) { ++answers; });
    levelPlay->ShowInterstitialAd();
    levelPlay->ShowBanner();
    Seconds(2);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(sim::AdSimulation::OnScreen());
    // The list covers all networks, so a single entry from MAX also shows that LevelPlay loaded no
    // banner.
    auto banners = LoadedViews(SimFormat::Banner);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].network, SimNetwork::Max);
}

TEST_F(LevelPlayAdsManagerTest, WithNoBannerTypeNothingLoadsAndTheChainStops) {
    manager->Banner = BannerType::None;
    Start();
    // An empty fill would normally send the request on to MAX. Here the missing banner type has to
    // stop it earlier.
    Set(SimNetwork::LevelPlay, SimFormat::Banner, AdFill::Empty);
    levelPlay->ShowBanner();
    Seconds(2);
    EXPECT_TRUE(sim::AdSimulation::Views().empty());
    EXPECT_FALSE(controller->BannerInHouse->isShowing());
    // Whoever rewords that log line must change the text here as well, because a text that no
    // longer exists is never found.
    EXPECT_FALSE(Logged("kelmo => Requsting MAX Banner"));
}

TEST_F(LevelPlayAdsManagerTest, ABannerImpressionSendsItsDetailsThenTheThreeTotals) {
    // Start is not called, so the impression handler has to be in place before Init.
    lp::IronSourceImpressionData data;
    data.adUnit = "banner";
    data.adNetwork = "ironsource";
    data.instanceName = "Bidding";
    data.revenue = 0.0005;
    lp::IronSourceEvents::onImpressionDataReadyEvent.Raise(data);
    data.adUnit = "offerwall";  // a unit with no totals of its own
    lp::IronSourceEvents::onImpressionDataReadyEvent.Raise(data);
    data.revenue.reset();  // nothing paid: nothing reported
    lp::IronSourceEvents::onImpressionDataReadyEvent.Raise(data);
    Frames(2);
    auto events = fb::Analytics::Recorded();
    // Four events for the banner, its details and three totals, then one for the offerwall, which
    // has details alone, and none for the impression without revenue.
    ASSERT_EQ(events.size(), 5u);
    const std::vector<fb::Parameter> details{
        {"ad_platform", std::string("ironSource")}, {"ad_source", std::string("ironsource")},
        {"ad_unit_name", std::string("Bidding")},   {"ad_format", std::string("banner")},
        {"currency", std::string("USD")},           {"value", 0.0005}};
    EXPECT_EQ(events[0].name, "ad_impression");
    EXPECT_EQ(events[0].params, details);
    const char* totals[] = {"ad_impression_IS_Banner", "all_ad_impression_Banner", "all_ad_impression"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i + 1].name, totals[i]);
        EXPECT_EQ(events[i + 1].params,
                  (std::vector<fb::Parameter>{{"value", 0.0005}, {"currency", std::string("USD")}}));
    }
    EXPECT_EQ(events[4].name, "ad_impression");
}

TEST_F(LevelPlayAdsManagerTest, ARewardRaisedOnTheWorkerReachesTheCallbackOnTheMainThreadOnce) {
    Start();
    std::vector<bool> heard;
    std::thread::id thread;
    levelPlay->ShowRewardedAd([&](bool earned) {
        heard.push_back(earned);
        thread = std::this_thread::get_id();
    });
    Seconds(8);
    // The callback was used up by the first reward, so heard must still hold a single entry.
    RaiseReward();  // a duplicate after the close
    Frames(2);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(EventsAmong({"IS_Rewarded_Shown", "IS_Rewarded_End"}),
              (std::vector<std::string>{"IS_Rewarded_Shown", "IS_Rewarded_End"}));
}

// The first ad closes without its reward, so its callback is still waiting. The second show finds
// no video and must not replace that callback, or the late reward would go to the wrong request:
// first ends at 1 and second at 0.
TEST_F(LevelPlayAdsManagerTest, ShowingWithoutAVideoKeepsTheEarlierCallbackAndCallsNothing) {
    Change([](sim::SimSettings& s) {
        s[SimNetwork::LevelPlay][SimFormat::Rewarded].reward = sim::RewardOutcome::Skipped;
    });
    Start();
    int first = 0, second = 0;
    levelPlay->ShowRewardedAd([&](bool) { ++first; });
    Seconds(8);
    Set(SimNetwork::LevelPlay, SimFormat::Rewarded, AdFill::Empty);
    Seconds(2);
    ASSERT_FALSE(levelPlay->isRewardedLoaded());
    levelPlay->ShowRewardedAd([&](bool) { ++second; });
    RaiseReward();  // the first ad's reward, late
    Frames(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(LevelPlayAdsManagerTest, AFailedShowAnswersNoAndReloads) {
    // The ad loads normally and fails at the show, which is the point where the game is already
    // paused.
    Set(SimNetwork::LevelPlay, SimFormat::Rewarded, AdFill::Ready, true);
    Start();
    engine::Time::timeScale = 0.0f;
    std::vector<bool> heard;
    levelPlay->ShowRewardedAd([&](bool earned) { heard.push_back(earned); });
    // One second is enough, because a failed show has no countdown to wait for.
    Seconds(1);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_TRUE(HasEvent("IS_Rewarded_Error"));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(LevelPlayAdsManagerTest, AHandlerThatThrowsIsLoggedAndLaterEventsStillRun) {
    Start();
    levelPlay->ShowRewardedAd([](bool) { throw std::runtime_error("grant failed"); });
    Seconds(8);
    EXPECT_TRUE(Logged("LevelPlayAdsManager.RewardedVideoOnAdRewardedEvent"));
    EXPECT_TRUE(Logged("grant failed"));
    // The end event is sent after the callback threw, which shows that the exception did not leave
    // its handler.
    EXPECT_TRUE(HasEvent("IS_Rewarded_End"));
}

}  // namespace
}  // namespace game::testing
