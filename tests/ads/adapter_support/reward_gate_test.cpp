/*
 * Checks that each shown ad gives the game one answer, whatever the network reports afterwards.
 * Begin opens a record for an ad and returns it; Answer on the gate goes to the current record,
 * while the static Answer goes to the record it is handed.
 */
#include "ads/adapter_support/reward_gate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace game {
namespace {

TEST(RewardGateTest, OnlyTheFirstAnswerOfEachShownAdReachesTheGame) {
    struct Case {
        const char* name;
        std::vector<bool> reports;
        std::vector<bool> heard;
    };
    const Case cases[] = {
        {"reward reported twice", {true, true}, {true}},
        {"failure after the reward", {true, false}, {true}},
        {"reward after a failure", {false, true}, {false}},
        {"failure reported twice", {false, false}, {false}},
    };
    for (const Case& c : cases) {
        // Collecting the answers in a list catches both a wrong value and a repeated call.
        std::vector<bool> heard;
        RewardGate gate;
        gate.Begin([&](bool earned) { heard.push_back(earned); });
        for (bool r : c.reports) gate.Answer(r);
        EXPECT_EQ(heard, c.heard) << c.name;
    }
}

TEST(RewardGateTest, ALateAnswerOfAnEarlierAdGoesToThatAdsCallbackOnly) {
    int first = 0, second = 0;
    RewardGate gate;
    // Holding on to this record is what lets a late report find the first ad once the gate has
    // moved on to the second.
    auto earlier = gate.Begin([&](bool) { ++first; });
    gate.Begin([&](bool) { ++second; });
    RewardGate::Answer(earlier, true);  // the first ad's reward, after the second began
    gate.Answer(true);
    gate.Answer(true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(RewardGateTest, ACallbackThatThrowsStillCountsAsAnswered) {
    int calls = 0;
    RewardGate gate;
    gate.Begin([&](bool) {
        ++calls;
        throw std::runtime_error("boom");
    });
    // The exception reaches the caller, yet the ad is already marked as answered; otherwise the
    // next Answer would call back again and throw out of the test.
    EXPECT_THROW(gate.Answer(true), std::runtime_error);
    gate.Answer(true);
    EXPECT_EQ(calls, 1);
}

TEST(RewardGateTest, AnAnswerWithNoAdShownOrAnEmptyCallbackDoesNothing) {
    RewardGate gate;
    gate.Answer(true);  // nothing began
    gate.Begin(nullptr);
    gate.Answer(true);
    EXPECT_TRUE(gate.current()->answered);
}

}  // namespace
}  // namespace game
