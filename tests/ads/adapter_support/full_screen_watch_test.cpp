/*
 * Drives FullScreenWatch through simulated frames to check its time-out, its handling of closes
 * and the wait it puts on app-open ads. Showing arms a watch on a host component, and Ended
 * reports a close and answers whether it still counted. The static queries look across all
 * watches, which is why the fixture clears that shared state before and after each test.
 */
#include "ads/adapter_support/full_screen_watch.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {
namespace {

class WatchHost : public engine::Behaviour {};

class FullScreenWatchTest : public GameTest {
protected:
    FullScreenWatchTest() { FullScreenWatch::ResetAll(); }
    ~FullScreenWatchTest() override {
        // The runtime goes first, so nothing in the scene is still running when the clock, the
        // audio pause and the watches are reset.
        runtime.reset();
        engine::Time::Reset();
        engine::AudioListener::pause = false;
        FullScreenWatch::ResetAll();
    }
    // Counts in frames of a sixtieth of a second, rounded to the nearest: 9.5 seconds are 570
    // frames.
    void Seconds(double s) { runtime->RunFrames(static_cast<int>(s * 60.0 + 0.5)); }

    WatchHost* host = engine::GameObject::Create("Host")->AddComponent<WatchHost>();
};

TEST_F(FullScreenWatchTest, AnAdWhoseCloseNeverArrivesGivesTheGameBackAtTheTimeOut) {
    FullScreenWatch watch;
    int timedOut = 0;
    engine::Time::timeScale = 0.0f;  // the pause menu froze the game, then the ad showed
    engine::AudioListener::pause = true;
    watch.Showing(*host, 10.0f, [&] { ++timedOut; });
    Seconds(9.5);
    EXPECT_TRUE(FullScreenWatch::AnyShowing());
    EXPECT_EQ(timedOut, 0);
    Seconds(1.0);  // real seconds: the frozen time scale does not hold the time-out up
    EXPECT_EQ(timedOut, 1);
    // The time-out sets normal speed and unpauses the sound, although both were already stopped
    // when the ad showed.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause);
    EXPECT_FALSE(FullScreenWatch::AnyShowing());
    EXPECT_FALSE(watch.Ended()) << "the network's late close is dropped";
    Seconds(20);
    EXPECT_EQ(timedOut, 1);
}

TEST_F(FullScreenWatchTest, ACloseInTimeDisarmsTheTimeOutAndASecondCloseIsDropped) {
    FullScreenWatch watch;
    int timedOut = 0;
    watch.Showing(*host, 2.0f, [&] { ++timedOut; });
    Seconds(1);
    EXPECT_TRUE(watch.Ended());
    EXPECT_FALSE(watch.Ended());
    Seconds(5);
    EXPECT_EQ(timedOut, 0);
}

TEST_F(FullScreenWatchTest, ASecondShowRestartsTheTimeOut) {
    FullScreenWatch watch;
    int timedOut = 0;
    watch.Showing(*host, 2.0f, [&] { ++timedOut; });
    Seconds(1.5);
    // Shown again at 1.5 seconds, the watch is now due at 3.5. The check at 2.5 would fail if the
    // first deadline of 2 still held, and the one at 4 finds a single time-out.
    watch.Showing(*host, 2.0f, [&] { ++timedOut; });
    Seconds(1.0);
    EXPECT_EQ(timedOut, 0);
    Seconds(1.5);
    EXPECT_EQ(timedOut, 1);
    EXPECT_FALSE(FullScreenWatch::AnyShowing()) << "one show counted once";
}

TEST_F(FullScreenWatchTest, AppOpenWaitsWhileAnyAdIsOnScreenAndForAFewSecondsAfter) {
    FullScreenWatch first, second;
    // Starts beyond the quiet period, so that the later waits can only come from the ads shown
    // here.
    Seconds(kAppOpenQuietSeconds + 1);
    EXPECT_FALSE(FullScreenWatch::AppOpenMustWait());
    first.Showing(*host, 60, nullptr);
    second.Showing(*host, 60, nullptr);
    EXPECT_TRUE(FullScreenWatch::AppOpenMustWait());
    first.Ended();
    Seconds(kAppOpenQuietSeconds + 1);
    EXPECT_TRUE(FullScreenWatch::AppOpenMustWait()) << "the other network's ad is still up";
    second.Ended();
    // Measured from the second close: one second short of the quiet period the wait still holds,
    // and 1.5 seconds more end half a second past it.
    Seconds(kAppOpenQuietSeconds - 1);
    EXPECT_TRUE(FullScreenWatch::AppOpenMustWait());
    Seconds(1.5);
    EXPECT_FALSE(FullScreenWatch::AppOpenMustWait());
}

}  // namespace
}  // namespace game::testing
