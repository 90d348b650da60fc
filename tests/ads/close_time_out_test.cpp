// Every network's full-screen ad, held on screen with its close never coming: the game is given
// back at the adapter's time-out and the late close is dropped.

#include <gtest/gtest.h>

#include <functional>

#include "tests/ads/adapter_fixture.h"

namespace game::testing {
namespace {

class CloseTimeOutTest : public AdapterTest {};

// The adapters are started once and shared by all cases, so each case has to leave the screen free
// for the next one.
TEST_F(CloseTimeOutTest, EachNetworksAdGivesTheGameBackWhenItsCloseNeverComes) {
    struct Case {
        const char* name;
        std::function<void()> show;
        const char* endEvent;
    };
    // The rewarded cases pass no callback, so their time-out also has to cope with an empty one.
    const Case cases[] = {
        {"AdMob interstitial", [this] { google->ShowInterstitialAd(); }, "ADMOB_Inter_End"},
        {"AdMob rewarded", [this] { google->ShowRewardedAd(nullptr); }, "ADMOB_Rewarded_End"},
        {"MAX interstitial", [this] { max->ShowInterstitialAd(); }, "MAX_Inter_End"},
        {"MAX rewarded", [this] { max->ShowRewardedAd(nullptr); }, "MAX_Rewarded_End"},
        {"LevelPlay interstitial", [this] { levelPlay->ShowInterstitialAd(); }, "IS_Inter_End"},
    };
    // Keeps the simulated ad from closing by itself after its countdown.
    Change([](sim::SimSettings& s) { s.holdOpen = true; });
    google->closeTimeoutSeconds = max->closeTimeoutSeconds = levelPlay->closeTimeoutSeconds = 10;
    google->Init();
    levelPlay->Init();
    max->Init();
    Seconds(0.5);
    for (const Case& c : cases) {
        // Drops the events of the case before, so the check for a missing end event concerns this
        // ad alone.
        platform::firebase::Analytics::ClearRecorded();
        google->LoadInterstitialAd();
        google->LoadRewardedAd();
        levelPlay->LoadInterstitial();
        max->InitializeInterstitialAds();
        max->InitializeRewardedAds();
        Seconds(1);
        engine::Time::timeScale = 0.0f;  // paused for the ad
        c.show();
        // Half of the 10 second time-out: the ad is still up and the sound still paused.
        Seconds(5);
        ASSERT_TRUE(sim::AdSimulation::OnScreen()) << c.name;
        EXPECT_TRUE(engine::AudioListener::pause) << c.name;
        // Now 11 seconds after the show, one past the time-out.
        Seconds(6);
        EXPECT_EQ(engine::Time::timeScale, 1.0f) << c.name;
        EXPECT_FALSE(engine::AudioListener::pause) << c.name;
        // The real close arrives after the game was given back, and must not be handled as a
        // second close.
        sim::AdSimulation::ForceClose(false);
        Seconds(1);
        EXPECT_FALSE(HasEvent(c.endEvent)) << c.name << ": the late close is dropped";
        Seconds(kAppOpenQuietSeconds);
    }
}

}  // namespace
}  // namespace game::testing
