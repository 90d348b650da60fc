// The simulated Google Mobile Ads SDK as its adapter meets it: loads that fill or fail with the
// SDK's own errors, the events of a show in their order, paid values in micros, banner views on
// the screen, and the start-up and app-state notifications.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/runtime.h"
#include "platform/ads_sdk/admob/banner_view.h"
#include "platform/ads_sdk/admob/interstitial_ad.h"
#include "platform/ads_sdk/admob/mobile_ads.h"
#include "platform/ads_sdk/admob/rewarded_ad.h"
#include "sdk_test_support.h"

namespace platform::admob {
namespace {

using ads_sdk::AdSimulation;
using ads_sdk::SimFormat;
using ads_sdk::SimNetwork;
using ads_sdk::testing::RunFor;

// Plays the part of an adapter using the simulated AdMob classes: load an ad, attach handlers,
// show it, advance time and compare the recorded lines. The fixture's helpers turn each event into
// a short text in one shared list, so a single comparison checks both content and order. Handlers
// are attached after the load and before the show. Events are queued and not raised inside the
// call that causes them, so tests run a little time before they look.
class AdmobSdkTest : public ads_sdk::testing::SdkTest {
protected:
    // Loads a rewarded ad of UNIT and records every event it raises.
    std::shared_ptr<RewardedAd> LoadRewarded(const std::string& unit, std::optional<LoadAdError>* error = nullptr) {
        std::shared_ptr<RewardedAd> loaded;
        // The callback writes to locals of this function, so it has to run within the wait below.
        RewardedAd::Load(unit, AdRequest{}, [&](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> e) {
            loaded = std::move(ad);
            if (error) *error = std::move(e);
        });
        RunFor(1.0f);
        // A failed load leaves the pointer empty; the caller then gets null and, if it asked for
        // one, the error.
        if (loaded) Record(*loaded);
        return loaded;
    }
    void Record(FullScreenAd& ad) {
        ad.OnAdFullScreenContentOpened.Add([this] { events.Add("opened"); });
        ad.OnAdImpressionRecorded.Add([this] { events.Add("impression"); });
        // The value is a whole number of micros, millionths of the currency unit, so the text has
        // no rounding in it.
        ad.OnAdPaid.Add([this](AdValue v) { events.Add("paid " + std::to_string(v.Value) + " " + v.CurrencyCode); });
        ad.OnAdFullScreenContentFailed.Add([this](AdError e) { events.Add("failed " + std::to_string(e.GetCode())); });
        ad.OnAdFullScreenContentClosed.Add([this] { events.Add("closed"); });
    }
    std::function<void(Reward)> RecordReward() {
        return [this](Reward r) { events.Add("reward " + r.Type); };
    }
};

TEST_F(AdmobSdkTest, ALoadFillsOrFailsWithTheSdksErrorAfterItsLatency) {
    struct Case {
        const char* unit;
        ads_sdk::AdFill fill;
        int errorCode;  // -1: loads
    };
    // The last two rows fail although the network is set to fill: an empty unit or the word
    // "default" is rejected as an invalid request, whatever the fill setting.
    const Case cases[] = {
        {"ca-app-pub-1/rewarded", ads_sdk::AdFill::Ready, -1},
        {"ca-app-pub-1/rewarded", ads_sdk::AdFill::Empty, static_cast<int>(AdErrorCode::NoFill)},
        {"", ads_sdk::AdFill::Ready, static_cast<int>(AdErrorCode::InvalidRequest)},
        {"default", ads_sdk::AdFill::Ready, static_cast<int>(AdErrorCode::InvalidRequest)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("unit '") + c.unit + "'");
        // Drops the settings of the previous row before this row's fill and latency are set.
        AdSimulation::Reset();
        Set(SimNetwork::AdMob, SimFormat::Rewarded, [&](ads_sdk::FormatBehaviour& b) {
            b.fill = c.fill;
            b.loadLatencySeconds = 2.0f;
        });
        bool completed = false;
        std::shared_ptr<RewardedAd> loaded;
        std::optional<LoadAdError> error;
        RewardedAd::Load(c.unit, AdRequest{}, [&](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> e) {
            completed = true;
            loaded = std::move(ad);
            error = std::move(e);
        });
        // Stops 0.1 s before the latency of 2.0 s; the second wait brings the total to 2.1 s, just
        // past it.
        RunFor(1.9f);
        EXPECT_FALSE(completed) << "the load completed before its latency";
        RunFor(0.2f);
        ASSERT_TRUE(completed);
        if (c.errorCode < 0) {
            ASSERT_TRUE(loaded);
            EXPECT_FALSE(error);
            EXPECT_TRUE(loaded->CanShowAd());
        } else {
            EXPECT_FALSE(loaded);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->GetCode(), c.errorCode);
            // The SDK's error must carry a text as well as a code.
            EXPECT_FALSE(error->GetMessage().empty());
        }
    }
}

TEST_F(AdmobSdkTest, AShownRewardedAdRaisesItsEventsInOrderAndPaysInMicrosOfTheSettingsCurrency) {
    Set(SimNetwork::AdMob, SimFormat::Rewarded, [](ads_sdk::FormatBehaviour& b) {
        // Comes out as 1.234567 x 1,000,000 = 1234567 micros in the paid event.
        b.paidValue = 1.234567;
        b.currency = "EUR";
    });
    auto ad = LoadRewarded("unit");
    ASSERT_TRUE(ad);
    ad->Show(RecordReward());
    // Checked before any time passes: the ad counts as used from the call to Show, not from its
    // close.
    EXPECT_FALSE(ad->CanShowAd()) << "an ad is shown once";
    const auto shown = AdSimulation::OnScreen();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->format, SimFormat::Rewarded);
    EXPECT_EQ(shown->unitId, "unit");
    RunFor(6.0f);  // the countdown runs out and the headless run closes the ad, reward earned
    // The reward comes before the close, so an adapter can settle it by the time the ad is
    // reported gone.
    EXPECT_EQ(events.Lines(),
              (std::vector<std::string>{"opened", "impression", "paid 1234567 EUR", "reward coins", "closed"}));
    EXPECT_FALSE(AdSimulation::OnScreen());
}

TEST_F(AdmobSdkTest, RewardFaultsCallTheRewardHandlerTwiceOrOnlyAfterTheClose) {
    std::vector<std::shared_ptr<RewardedAd>> shown;  // kept alive, as the adapter keeps its ad
    // The shared check receives the texts to look for in the event list, the reward line and the
    // close line, and a function that loads and shows one more ad each time it is called.
    ads_sdk::testing::CheckRewardFaults(SimNetwork::AdMob, events, "reward coins", "closed", [&] {
        auto ad = LoadRewarded("unit");
        // A failed assertion leaves just this lambda, not the whole test.
        ASSERT_TRUE(ad);
        ad->Show(RecordReward());
        shown.push_back(ad);
    });
}

TEST_F(AdmobSdkTest, ALateRewardReachesItsHandlerAfterTheAdIsGone) {
    Set(SimNetwork::AdMob, SimFormat::Rewarded, [](ads_sdk::FormatBehaviour& b) { b.rewardLate = true; });
    auto ad = LoadRewarded("unit");
    ASSERT_TRUE(ad);
    ad->Show(RecordReward());
    // Just past the 5 s countdown: the ad has finished, but the delayed reward is still on its
    // way.
    RunFor(5.2f);
    ad->Destroy();
    // Both Destroy and the loss of the test's reference come before the reward, so its delivery
    // must not depend on the ad object.
    ad.reset();
    // What came before is dropped, so the comparison covers only what arrives after the ad has
    // gone.
    events.Clear();
    RunFor(0.4f);
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"reward coins"});
}

TEST_F(AdmobSdkTest, ClosingBeforeTheCountdownOrASettingOfSkippedGivesNoReward) {
    auto ad = LoadRewarded("unit");
    ASSERT_TRUE(ad);
    ad->Show(RecordReward());
    RunFor(1.0f);
    AdSimulation::PressClose();
    // The press closes the ad, and this short wait lets its events be delivered.
    RunFor(0.1f);
    EXPECT_EQ(events.Lines().back(), "closed");
    // Searching backwards from position 0 can match only at the start, so this says that no line
    // begins with "reward".
    for (const auto& line : events.Lines()) EXPECT_NE(line.rfind("reward", 0), 0u) << line;
}

TEST_F(AdmobSdkTest, AShowThatCannotHappenRaisesOnlyTheFailure) {
    // Set to fail when shown, then: shown twice, shown while another ad is up, shown after the
    // network stopped filling.
    Set(SimNetwork::AdMob, SimFormat::Rewarded, [](ads_sdk::FormatBehaviour& b) { b.failShow = true; });
    auto failing = LoadRewarded("unit");
    ASSERT_TRUE(failing);
    failing->Show(RecordReward());
    RunFor(0.1f);
    // A show that fails raises neither an opened nor a closed event, so an adapter cannot count on
    // a close to follow.
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"failed 0"});
    EXPECT_FALSE(AdSimulation::OnScreen());

    events.Clear();
    failing->Show(RecordReward());
    RunFor(0.1f);
    // The failed attempt has used the ad up: the second try reports code 4, not the 0 of the show
    // that was set to fail.
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"failed 4"}) << "an ad already used";

    Set(SimNetwork::AdMob, SimFormat::Rewarded, [](ads_sdk::FormatBehaviour& b) { b.failShow = false; });
    // Both ads are loaded before either is shown, so the second is refused because the screen is
    // taken and not for want of an ad.
    auto first = LoadRewarded("unit");
    auto second = LoadRewarded("unit");
    first->Show({});
    // Nothing of the first ad is lost here, because its events are still queued. They come during
    // the wait below, followed by the second ad's failure in the same list.
    events.Clear();
    second->Show({});
    RunFor(0.1f);
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"opened", "impression", "paid 12000 USD", "failed 0"}));
    // Takes the first ad off the screen before the next part.
    AdSimulation::ForceClose(false);

    auto stale = LoadRewarded("unit");
    AdSimulation::SetFill(SimNetwork::AdMob, SimFormat::Rewarded, ads_sdk::AdFill::Empty, false);
    EXPECT_FALSE(stale->CanShowAd()) << "an empty network has nothing to show, even what it loaded before";
}

TEST_F(AdmobSdkTest, EventsArriveOnTheSdksWorkerThreadAndNothingAfterDestroy) {
    std::thread::id loadThread;
    std::shared_ptr<InterstitialAd> ad;
    // The thread is noted inside the callback itself, since that is the code whose thread matters.
    InterstitialAd::Load("inter", AdRequest{}, [&](std::shared_ptr<InterstitialAd> loaded, std::optional<LoadAdError>) {
        loadThread = std::this_thread::get_id();
        ad = std::move(loaded);
    });
    RunFor(1.0f);
    EXPECT_NE(loadThread, std::this_thread::get_id());
    ASSERT_TRUE(ad);
    Record(*ad);
    ad->Show();
    // Called before any time passes, so the events of the show are still queued and must be
    // dropped. The late reward in the test above is different: its handler is still called after
    // Destroy.
    ad->Destroy();
    RunFor(0.1f);
    EXPECT_TRUE(events.Lines().empty());
}

TEST_F(AdmobSdkTest, ABannerViewIsDrawnWhereAskedOnceLoadedAndGoesWithDestroy) {
    auto banner = BannerView::Create("banner", AdSize::Banner(), AdPosition::Top);
    banner->OnBannerAdLoaded.Add([this] { events.Add("loaded"); });
    banner->OnAdPaid.Add([this](AdValue v) { events.Add("paid " + std::to_string(v.Value)); });
    AdRequest collapsible;
    collapsible.Extras["collapsible"] = "bottom";
    banner->LoadAd(collapsible);
    // The view is registered as soon as the load is requested and is marked as loaded later, when
    // the ad arrives.
    ASSERT_TRUE(AdSimulation::View(banner->viewId()));
    EXPECT_FALSE(AdSimulation::View(banner->viewId())->loaded);
    RunFor(1.0f);
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"loaded", "paid 400"}));
    auto view = AdSimulation::View(banner->viewId());
    ASSERT_TRUE(view);
    // The "collapsible" entry in the request's extras ends up as a flag on the view.
    EXPECT_TRUE(view->loaded && view->visible && view->collapsible);
    EXPECT_EQ(view->anchor, ads_sdk::ViewAnchor::Top);
    EXPECT_EQ(view->width, 320.0f);
    banner->Hide();
    // Hiding takes effect at once and keeps the view registered; Destroy is what removes it.
    EXPECT_FALSE(AdSimulation::View(banner->viewId())->visible);
    banner->Destroy();
    EXPECT_TRUE(AdSimulation::Views().empty());

    // A medium rectangle with no unit fails; a view dropped by its owner leaves the screen.
    auto mrec = BannerView::Create("", AdSize::MediumRectangle(), AdPosition::BottomLeft);
    mrec->OnBannerAdLoadFailed.Add([this](LoadAdError e) { events.Add("failed " + std::to_string(e.GetCode())); });
    mrec->LoadAd(AdRequest{});
    RunFor(1.0f);
    EXPECT_EQ(events.Lines().back(), "failed 1");
    // The view stays registered although its load failed, and a medium rectangle is counted under
    // the Native format, not as a banner.
    EXPECT_EQ(AdSimulation::Views().at(0).format, SimFormat::Native);
    // Dropping the last reference without calling Destroy must remove the view too.
    mrec.reset();
    EXPECT_TRUE(AdSimulation::Views().empty());
}

TEST_F(AdmobSdkTest, InitialisationCompletesOnceForEveryCallerAndFocusChangesAreAppStates) {
    // Start-up and focus changes are carried by the frames of a runtime, so this test makes one of
    // its own.
    engine::Runtime runtime;
    int completions = 0;
    MobileAds::Initialize([&](InitializationStatus) { ++completions; });
    // The second request is made while the first is still pending. Each caller gets its own
    // callback, which makes two completions in total.
    MobileAds::Initialize([&](InitializationStatus status) {
        ++completions;
        EXPECT_FALSE(status.getAdapterStatusMap().empty());
    });
    // Nothing is reported as ready inside the call; start-up finishes during the frames that
    // follow.
    EXPECT_FALSE(MobileAds::IsInitialized());
    runtime.RunFrames(30);
    EXPECT_TRUE(MobileAds::IsInitialized());
    EXPECT_EQ(completions, 2);

    AppStateEventNotifier::AppStateChanged().Add([this](AppState s) { events.Add(std::string(NameOf(s))); });
    // Losing focus is reported as Background and regaining it as Foreground. A few frames after
    // each change let the notice go out before the next one.
    runtime.SetFocus(false);
    runtime.RunFrames(3);
    runtime.SetFocus(true);
    runtime.RunFrames(3);
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"Background", "Foreground"}));
}

}  // namespace
}  // namespace platform::admob
