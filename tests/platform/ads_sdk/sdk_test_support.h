#pragma once
// What the simulated networks' tests share: a clean simulation per test, the network clock run
// forward in frames, and a record of events that handlers on any thread may write to.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/ads_sdk/core/ad_simulation.h"

namespace platform::ads_sdk::testing {

class EventRecord {
public:
    void Add(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Runs the network clock for SECONDS in frames of 1/60 s, as a game on the simulated clock does.
inline void RunFor(float seconds) {
    const float step = 1.0f / 60.0f;
    for (float t = 0; t < seconds; t += step) AdSimulation::Advance(step);
}

// The reward faults a network can show, and what each network's events must say for them: how
// many reward events come just before the close event, and how many only after the close (once
// kLateRewardSeconds have passed).
struct RewardFaultCase {
    const char* name;
    bool twice = false;
    bool late = false;
    RewardOutcome outcome = RewardOutcome::Earned;
    int beforeClose = 0;
    int afterClose = 0;
};
inline constexpr RewardFaultCase kRewardFaultCases[] = {
    {"no fault", false, false, RewardOutcome::Earned, 1, 0},
    {"twice", true, false, RewardOutcome::Earned, 2, 0},
    {"late", false, true, RewardOutcome::Earned, 0, 1},
    {"twice and late", true, true, RewardOutcome::Earned, 0, 2},
    {"faults of a skipped ad", true, true, RewardOutcome::Skipped, 0, 0},
};

// COUNT reward lines, then CLOSE when there is one.
inline std::vector<std::string> RewardLines(int count, const std::string& reward, const char* close = nullptr) {
    std::vector<std::string> lines(static_cast<std::size_t>(count), reward);
    if (close) lines.emplace_back(close);
    return lines;
}

// Sets CASE's faults on NETWORK's rewarded format, then for each case SHOW (which loads and shows
// one rewarded ad) and checks the reward and close lines EVENTS records around the close. The
// countdown is the default 5 s.
template <class Show>
void CheckRewardFaults(SimNetwork network, EventRecord& events, const std::string& reward, const char* close,
                       Show show) {
    for (const RewardFaultCase& c : kRewardFaultCases) {
        SCOPED_TRACE(c.name);
        SimSettings s = AdSimulation::Settings();
        FormatBehaviour& b = s[network][SimFormat::Rewarded];
        b.rewardTwice = c.twice;
        b.rewardLate = c.late;
        b.reward = c.outcome;
        AdSimulation::SetSettings(s);
        show();
        RunFor(0.1f);  // opened and paid
        events.Clear();
        RunFor(5.2f);  // closed by itself at 5 s; a late reward is not due before 5.5 s
        EXPECT_EQ(events.Lines(), RewardLines(c.beforeClose, reward, close));
        events.Clear();
        RunFor(0.4f);
        EXPECT_EQ(events.Lines(), RewardLines(c.afterClose, reward));
        events.Clear();
    }
}

class SdkTest : public ::testing::Test {
protected:
    SdkTest() { AdSimulation::Reset(); }
    ~SdkTest() override { AdSimulation::Reset(); }

    void Set(SimNetwork n, SimFormat f, auto change) {
        SimSettings s = AdSimulation::Settings();
        change(s[n][f]);
        AdSimulation::SetSettings(s);
    }

    EventRecord events;
};

}  // namespace platform::ads_sdk::testing
