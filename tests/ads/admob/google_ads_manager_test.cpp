/*
 * Drives the AdMob adapter against a simulated ad network and checks what reaches the screen, the
 * analytics record and the reward callbacks. A test starts the adapter, asks for a load, lets time
 * pass so the ad can arrive, and then shows it; the order matters because a show with nothing
 * loaded puts no ad up. App-open ads depend on two further things that the tests separate: the
 * CanShowAppOpen permission, and a quiet time after another full-screen ad closes. The second
 * fixture reaches the adapter through the foreground notification instead of calling it directly.
 */
#include "ads/admob/google_ads_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/prefs/player_prefs.h"
#include "keys/save_keys.h"
#include "platform/ads_sdk/admob/mobile_ads.h"
#include "tests/ads/adapter_fixture.h"

namespace game::testing {
namespace {

using sim::AdFill;
using sim::SimFormat;
using sim::SimNetwork;

class GoogleAdsManagerTest : public AdapterTest {
protected:
    // localClock is static and outlives the test. One test installs a lambda that refers to its
    // own local variable, so the real clock has to be put back here or a later test would call
    // into a dead stack frame.
    ~GoogleAdsManagerTest() override {
        GoogleAdsManager::localClock = [] { return std::chrono::system_clock::now(); };
    }
    // The half second lets the start finish before a test asks for its first ad.
    void Init() {
        google->Init();
        Seconds(0.5);
    }
    // What the full-screen ad on screen was loaded from; empty when none is up.
    static std::string UnitOnScreen() {
        auto shown = sim::AdSimulation::OnScreen();
        return shown ? shown->unitId : std::string();
    }
};

TEST_F(GoogleAdsManagerTest, FullScreenUnitsFollowTheDeviceMemory) {
    struct Case {
        int deviceMem;
        const char* interstitial;
        const char* appOpen;
        bool rewarded;
    };
    // RAM_1024 asks for 1500 MB: 1400 is below it, 1500 meets it.
    for (Case c : {Case{1400, "admob-low-inter", "admob-low-app-open", false},
                   Case{1500, "admob-inter", "admob-app-open", true}}) {
        // Both cases run inside one test, so the simulated network and the full-screen record are
        // cleared by hand. Otherwise the second case would begin with the ads and the quiet time
        // of the first.
        sim::AdSimulation::Reset();
        FullScreenWatch::ResetAll();
        // The memory is set before Init and the loads, because it decides which unit each load
        // asks for.
        manager->deviceMem = c.deviceMem;
        google->DestroyAppOpenAd();  // the case before left one loaded for its own memory
        Init();
        google->LoadInterstitialAd();
        google->LoadRewardedAd();
        google->LoadAppOpenAd();
        Seconds(1);
        EXPECT_EQ(google->isRewardedLoaded(), c.rewarded) << c.deviceMem;
        google->ShowInterstitialAd();
        Frames(2);
        EXPECT_EQ(UnitOnScreen(), c.interstitial);
        Seconds(8);  // the test ad closes itself after its countdown
        EXPECT_EQ(UnitOnScreen(), "");
        // The interstitial has just closed, and an app-open ad is refused during the quiet time.
        // The extra second puts the show clearly past it.
        Seconds(kAppOpenQuietSeconds + 1);
        google->ShowAppOpenAd();
        Frames(2);
        EXPECT_EQ(UnitOnScreen(), c.appOpen);
        Seconds(8);

        int answers = 0;
        google->ShowRewardedAd([&](bool) { ++answers; });
        Seconds(8);
        EXPECT_EQ(answers, c.rewarded ? 1 : 0) << "below the threshold the callback is never called";
    }
}

TEST_F(GoogleAdsManagerTest, AnInterstitialClosesIntoAReloadAndReportsItsRevenue) {
    // AdMob states paid values in millionths, so this amount is 1234567 of them. Using all six
    // decimals makes a rounding to cents visible, while the tolerance below allows for one
    // millionth.
    Change([](sim::SimSettings& s) { s[SimNetwork::AdMob][SimFormat::Interstitial].paidValue = 1.234567; });
    Init();
    google->LoadInterstitialAd();
    Seconds(1);
    ASSERT_TRUE(google->isInterstitialLoaded());
    engine::Time::timeScale = 0.0f;  // the pause menu froze the game before asking for the ad
    google->ShowInterstitialAd();
    Frames(3);
    EXPECT_FALSE(google->CanShowAppOpen) << "an interstitial on screen forbids an app-open ad";
    Seconds(8);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    // Comparing the whole list checks the order as well as the presence, and fails if either event
    // is sent twice.
    EXPECT_EQ(EventsAmong({"ADMOB_Inter_Shown", "ADMOB_Inter_End"}),
              (std::vector<std::string>{"ADMOB_Inter_Shown", "ADMOB_Inter_End"}));
    const auto events = platform::firebase::Analytics::Recorded();
    // The matches are counted because the checks in the loop would not run at all if no revenue
    // event had been recorded. Three are expected: one for the network's format, one for the
    // format and one for all ads.
    int revenue = 0;
    for (const auto& e : events) {
        if (e.name != "ad_impression_Admob_inter" && e.name != "all_ad_impression_Inter" &&
            e.name != "all_ad_impression")
            continue;
        ++revenue;
        ASSERT_EQ(e.params.size(), 2u) << e.name;
        EXPECT_EQ(e.params[0].name, "value");
        EXPECT_NEAR(std::get<double>(e.params[0].value), 1.234567, 1e-6);
        EXPECT_EQ(e.params[1], (platform::firebase::Parameter{"currency", std::string("USD")}));
    }
    EXPECT_EQ(revenue, 3);
}

TEST_F(GoogleAdsManagerTest, RewardedOutcomesReachTheCallbackOnceOnTheMainThread) {
    struct Case {
        const char* name;
        sim::RewardOutcome reward;
        bool failShow;
        // The answers the callback should hear, in order. An early close expects an empty list,
        // meaning no call at all, whereas a failed show expects one call with false.
        std::vector<bool> heard;
        const char* endEvent;
    };
    const Case cases[] = {
        {"earned", sim::RewardOutcome::Earned, false, {true}, "ADMOB_Rewarded_End"},
        {"closed early", sim::RewardOutcome::Skipped, false, {}, "ADMOB_Rewarded_End"},
        {"failed to show", sim::RewardOutcome::Earned, true, {false}, "ADMOB_Reward_Error"},
    };
    Init();
    for (const Case& c : cases) {
        // The first two cases expect the same end event, so without this the event of the first
        // would satisfy the second.
        platform::firebase::Analytics::ClearRecorded();
        // The outcome is set before the load, so both the load and the show of this case run under
        // it.
        Change([&](sim::SimSettings& s) {
            s[SimNetwork::AdMob][SimFormat::Rewarded].reward = c.reward;
            s[SimNetwork::AdMob][SimFormat::Rewarded].failShow = c.failShow;
        });
        google->LoadRewardedAd();
        Seconds(1);
        ASSERT_TRUE(google->RewardedLoaded) << c.name;
        std::vector<bool> heard;
        std::thread::id thread;
        google->ShowRewardedAd([&](bool earned) {
            heard.push_back(earned);
            thread = std::this_thread::get_id();
        });
        Seconds(8);
        EXPECT_EQ(heard, c.heard) << c.name;
        // When the callback never ran, thread still holds its default value, which matches no
        // running thread.
        if (!heard.empty()) {
            EXPECT_EQ(thread, std::this_thread::get_id()) << c.name;
        }
        EXPECT_TRUE(HasEvent(c.endEvent)) << c.name;
        // Lets whatever follows the close finish before the next case changes the settings.
        Seconds(2);
    }
    // Nothing loaded: the callback hears no at once.
    Set(SimNetwork::AdMob, SimFormat::Rewarded, AdFill::Empty);
    google->LoadRewardedAd();
    Seconds(1);
    ASSERT_FALSE(google->RewardedLoaded);
    std::vector<bool> heard;
    google->ShowRewardedAd([&](bool earned) { heard.push_back(earned); });
    // No frame is stepped between the show and this check, so the answer has to come from inside
    // the call itself.
    EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(GoogleAdsManagerTest, ARewardCallbackThatThrowsIsLoggedAndTheCloseStillGivesTheGameBack) {
    Init();
    google->LoadRewardedAd();
    Seconds(1);
    // Time starts frozen so that the 1 expected at the end can come from nothing but the ad's
    // close.
    engine::Time::timeScale = 0.0f;
    google->ShowRewardedAd([](bool) { throw std::runtime_error("the shop broke"); });
    Seconds(8);
    EXPECT_TRUE(Logged("GoogleAdsManager.OnUserEarnedReward"));
    EXPECT_TRUE(Logged("the shop broke"));
    EXPECT_TRUE(HasEvent("ADMOB_Rewarded_End"));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(GoogleAdsManagerTest, AnAppOpenAdExpiresFourHoursAfterLoadingAndIsReplacedAtTheNextLoad) {
    auto now = std::chrono::system_clock::now();
    // The lambda holds now by reference, so adding to now moves the adapter's clock. Seconds does
    // not touch it, which means the ad's age is counted from exactly this moment.
    GoogleAdsManager::localClock = [&] { return now; };
    Init();
    google->LoadAppOpenAd();
    Seconds(kAppOpenQuietSeconds + 1);
    EXPECT_TRUE(google->IsAppOpenAdAvailable());
    // The ad is now 3:59:59 old and still good. The two seconds added next make it 4:00:01, just
    // past the limit.
    now += std::chrono::hours(4) - std::chrono::seconds(1);
    EXPECT_TRUE(google->IsAppOpenAdAvailable());
    now += std::chrono::seconds(2);
    EXPECT_FALSE(google->IsAppOpenAdAvailable());
    google->ShowAppOpenAd();
    Frames(2);
    EXPECT_FALSE(sim::AdSimulation::OnScreen()) << "an expired ad is not shown";
    // The expired ad is not destroyed first: the load itself has to notice the expiry and request
    // a new one.
    google->LoadAppOpenAd();
    Seconds(1);
    EXPECT_TRUE(google->IsAppOpenAdAvailable());
}

// The foreground notification asks the ad manager for an app-open ad, which comes from here.
class AppOpenOnForegroundTest : public GoogleAdsManagerTest {
protected:
    // Leaves each test with an app-open ad and an interstitial loaded and the quiet time over, so
    // a refusal seen in a test comes from what that test did.
    AppOpenOnForegroundTest() {
        engine::PlayerPrefs::SetInt(SaveKeys::EnableAds, 1);
        manager->appOpen_value = "A";
        Init();
        google->LoadAppOpenAd();
        google->LoadInterstitialAd();
        Seconds(kAppOpenQuietSeconds + 1);
    }
    // Raises the SDK's own event, so the request takes the whole route through the subscribed
    // handler and the ad manager.
    static void Foreground() {
        platform::admob::AppStateEventNotifier::AppStateChanged().Raise(platform::admob::AppState::Foreground);
    }
    // The format is checked too, because an interstitial on screen must not count as an app-open
    // ad.
    static bool AppOpenOnScreen() {
        auto shown = sim::AdSimulation::OnScreen();
        return shown && shown->format == SimFormat::AppOpen;
    }
};

TEST_F(AppOpenOnForegroundTest, ReturningToTheForegroundShowsOneAppOpenAdEvenAfterTwoInits) {
    google->Init();  // the consent flow and the start-up sequence both start the networks
    Seconds(0.5);
    // A second subscription would turn one return to the foreground into two requests for an ad.
    EXPECT_EQ(platform::admob::AppStateEventNotifier::AppStateChanged().Count(), 1u);
    Foreground();
    Frames(3);
    EXPECT_TRUE(AppOpenOnScreen());
    Seconds(8);
    // The error event is included so that a second attempt that failed would also break the
    // comparison.
    EXPECT_EQ(EventsAmong({"ADMOB_AppOpen_Shown", "ADMOB_AppOpen_Error"}),
              std::vector<std::string>{"ADMOB_AppOpen_Shown"});
    EXPECT_TRUE(google->CanShowAppOpen) << "an app-open close gives the permission back";
}

TEST_F(AppOpenOnForegroundTest, NoAppOpenAdOverAnotherFullScreenAdOrRightAfterIt) {
    google->ShowInterstitialAd();
    Frames(3);
    google->CanShowAppOpen = true;  // even with the permission wrongly set
    Foreground();
    Frames(3);
    EXPECT_FALSE(AppOpenOnScreen());
    Seconds(8);  // the interstitial closes; its reload gives the permission back after 1 s
    ASSERT_FALSE(sim::AdSimulation::OnScreen());
    EXPECT_TRUE(google->CanShowAppOpen);
    Foreground();
    Frames(3);
    EXPECT_FALSE(AppOpenOnScreen()) << "within a few seconds of the close";
    Seconds(kAppOpenQuietSeconds);
    // The permission is set by hand again, so the elapsed quiet time is what this last step tests.
    google->CanShowAppOpen = true;
    Foreground();
    Frames(3);
    EXPECT_TRUE(AppOpenOnScreen());
}

}  // namespace
}  // namespace game::testing
