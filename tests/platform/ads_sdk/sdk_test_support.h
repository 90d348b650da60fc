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
