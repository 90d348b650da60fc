// The shared core: when and on which thread events are raised, and how a full-screen ad leaves
// the screen and whether the viewer earned its reward.
#include "platform/ads_sdk/core/ad_simulation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/audio_source.h"
#include "sdk_test_support.h"

namespace platform::ads_sdk::testing {
namespace {

using AdSimulationTest = SdkTest;

// Drives the ad simulation by hand: tests post events or begin a full-screen ad, move its clock
// with Advance or RunFor, and compare what the handlers recorded. Settings are read as a copy,
// changed and handed back before the step that depends on them. The simulation is shared static
// state, so a test that runs several cases resets it between them.
TEST_F(AdSimulationTest, EventsWaitTheirDelayAtLeastAFrameAndKeepPostingOrder) {
    AdSimulation::Post(SimNetwork::Max, 0.5f, [&] { events.Add("late-1"); });
    AdSimulation::Post(SimNetwork::Max, 0.0f, [&] { events.Add("now"); });
    AdSimulation::Post(SimNetwork::Max, 0.5f, [&] { events.Add("late-2"); });
    EXPECT_TRUE(events.Lines().empty()) << "nothing is raised from inside the posting call";
    // A frame of no length is enough for an event with no delay, but not for the two waiting half
    // a second.
    AdSimulation::Advance(0.0f);
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"now"});
    // Leaves the late events 0.01 s short. The next step completes the 0.5 s, and both then come
    // out in the order they were posted.
    AdSimulation::Advance(0.49f);
    EXPECT_EQ(events.Lines().size(), 1u);
    AdSimulation::Advance(0.01f);
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"now", "late-1", "late-2"}));
}

TEST_F(AdSimulationTest, EachNetworkRaisesOnItsOwnThreadAndTheFrameWaitsForItsWorker) {
    SimSettings s = AdSimulation::Settings();
    // Just this network is moved to the main thread; AdMob keeps its worker thread, so one frame
    // covers both kinds of delivery.
    s[SimNetwork::LevelPlay].eventThread = EventThread::Main;
    AdSimulation::SetSettings(s);
    const auto main = std::this_thread::get_id();
    std::thread::id admobThread, levelplayThread;
    std::atomic<bool> admobSawItsWorker = false;
    AdSimulation::Post(SimNetwork::AdMob, 0, [&] {
        admobThread = std::this_thread::get_id();
        admobSawItsWorker = AdSimulation::OnWorkerThread(SimNetwork::AdMob);
        // A handler that calls back into the SDK from the worker must not stall the frame.
        AdSimulation::Post(SimNetwork::AdMob, 0, [&] { events.Add("follow-up"); });
    });
    AdSimulation::Post(SimNetwork::LevelPlay, 0, [&] { levelplayThread = std::this_thread::get_id(); });
    // The handlers write to locals that are read straight afterwards, which works because Advance
    // waits for the worker to finish before it returns.
    AdSimulation::Advance(0);
    EXPECT_NE(admobThread, main);
    // A default id would mean that the handler had not run at all.
    EXPECT_NE(admobThread, std::thread::id());
    EXPECT_TRUE(admobSawItsWorker);
    EXPECT_EQ(levelplayThread, main);
    // An event posted from inside a handler waits for the next frame, even with no delay.
    EXPECT_TRUE(events.Lines().empty());
    AdSimulation::Advance(0);
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"follow-up"});
}

TEST_F(AdSimulationTest, AThrowingHandlerOnTheWorkerCostsAnErrorLineNotTheOthers) {
    // An exception leaving a thread's function would end the process, so it has to be caught
    // around each handler. This one is posted first, so the event behind it shows that the queue
    // goes on.
    AdSimulation::Post(SimNetwork::AdMob, 0, [] { throw std::runtime_error("boom"); });
    AdSimulation::Post(SimNetwork::AdMob, 0, [&] { events.Add("still raised"); });
    AdSimulation::Advance(0);
    EXPECT_EQ(events.Lines(), std::vector<std::string>{"still raised"});
}

// How a rewarded ad with a 5 s countdown leaves the screen, and what the viewer gets.
TEST_F(AdSimulationTest, TheRewardIsEarnedOnlyByWaitingOutTheCountdownOrByTheSettingsOnAutoClose) {
    struct Case {
        const char* name;
        float waited;
        RewardOutcome setting;
        int close;  // 0: auto-close, 1: close button, 2: forced complete, 3: forced skip
        bool earned;
    };
    // The close button goes by the countdown: 4.0 s is too early and 5.1 s is enough. Auto-close
    // goes by the setting. A forced close overrides both, earning at 0.0 s under Skipped and
    // earning nothing at 4.9 s under Earned.
    const Case cases[] = {
        {"close button before the countdown", 4.0f, RewardOutcome::Earned, 1, false},
        {"close button after the countdown", 5.1f, RewardOutcome::Earned, 1, true},
        {"auto-close, settings earn", 5.1f, RewardOutcome::Earned, 0, true},
        {"auto-close, settings skip", 5.1f, RewardOutcome::Skipped, 0, false},
        {"ad-close complete at once", 0.0f, RewardOutcome::Skipped, 2, true},
        {"ad-close skip after the countdown", 4.9f, RewardOutcome::Earned, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdSimulation::Reset();
        Set(SimNetwork::Max, SimFormat::Rewarded, [&](FormatBehaviour& b) { b.reward = c.setting; });
        // The close button is a person's: in the window the ad waits for it.
        AdSimulation::SetInteractive(c.close == 1);
        // Empty until the close callback runs, which keeps "not closed yet" apart from "closed
        // without a reward".
        std::optional<bool> earned;
        ASSERT_TRUE(AdSimulation::BeginFullScreen({SimNetwork::Max, SimFormat::Rewarded, "unit",
                                                   [&](FullScreenClose close) { earned = close.rewardEarned; }}));
        // In the auto-close cases the ad ends by itself during this wait, so no further step is
        // needed.
        RunFor(c.waited);
        if (c.close == 1) {
            EXPECT_TRUE(AdSimulation::PressClose());
        } else if (c.close >= 2) {
            EXPECT_TRUE(AdSimulation::ForceClose(c.close == 2));
        }
        // No time is advanced after the press or the forced close, so the callback must already
        // have run when those calls return.
        ASSERT_TRUE(earned.has_value());
        EXPECT_EQ(*earned, c.earned);
        EXPECT_FALSE(AdSimulation::OnScreen());
    }
}

TEST_F(AdSimulationTest, AHeldAdStaysUpAfterItsCountdownAndOnlyOneIsUpAtATime) {
    SimSettings s = AdSimulation::Settings();
    s.holdOpen = true;
    AdSimulation::SetSettings(s);
    int closed = 0;
    ASSERT_TRUE(AdSimulation::BeginFullScreen(
        {SimNetwork::AdMob, SimFormat::Interstitial, "inter-1", [&](FullScreenClose) { ++closed; }}));
    // A second ad is refused whatever its network, and the first one stays as it was.
    EXPECT_FALSE(AdSimulation::BeginFullScreen({SimNetwork::Max, SimFormat::Interstitial, "inter-2", {}}));
    // Far longer than the countdown, which stops at zero and does not go negative while the ad is
    // held.
    RunFor(30);
    const auto shown = AdSimulation::OnScreen();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->network, SimNetwork::AdMob);
    EXPECT_EQ(shown->unitId, "inter-1");
    EXPECT_EQ(shown->countdownLeft, 0.0f);
    EXPECT_TRUE(shown->held);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(AdSimulation::PressClose());
    EXPECT_FALSE(AdSimulation::PressClose()) << "nothing is left to close";
    EXPECT_EQ(closed, 1);
}

TEST_F(AdSimulationTest, TheGamesSoundPausesWhileAnAdIsUpAndReturnsToWhatItWas) {
    // Both starting states are tried because the earlier value must be restored: simply unpausing
    // at the close would pass the first round and fail the second.
    for (const bool pausedBefore : {false, true}) {
        engine::AudioListener::pause = pausedBefore;
        ASSERT_TRUE(AdSimulation::BeginFullScreen({SimNetwork::AdMob, SimFormat::AppOpen, "open", {}}));
        EXPECT_TRUE(engine::AudioListener::pause);
        AdSimulation::ForceClose(false);
        EXPECT_EQ(engine::AudioListener::pause, pausedBefore);
    }
    // The second round ends with the sound paused, and the flag is static, so it is cleared for
    // later tests.
    engine::AudioListener::pause = false;
}

}  // namespace
}  // namespace platform::ads_sdk::testing
