#pragma once
// A runtime whose frames are exactly 1/8 s (a binary fraction, so playheads land on clip edges
// exactly), and helpers to make a director over a code-built timeline.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "platform/timeline/playable_director.h"

namespace platform::timeline::testing {

inline constexpr double kFrame = 0.125;

class TimelineTest : public ::testing::Test {
protected:
    TimelineTest() {
        engine::Logger::ClearCapture();
        runtime->Tick();  // the clock's first frame is empty; start every test on a full one
    }

    static bool Logged(const std::string& text) {
        for (const engine::LogLine& line : engine::Logger::Captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    PlayableDirector* MakeDirector(std::shared_ptr<TimelineAsset> asset,
                                   Extrapolation extrapolation = Extrapolation::None) {
        auto* d = engine::GameObject::Create("Director")->AddComponent<PlayableDirector>();
        d->playOnAwake = false;
        d->extrapolation = extrapolation;
        d->playableAsset = std::move(asset);
        return d;
    }

    // Runs whole frames covering SECONDS of unscaled time.
    void Seconds(double seconds) { runtime->RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(kFrame));
};

}  // namespace platform::timeline::testing
