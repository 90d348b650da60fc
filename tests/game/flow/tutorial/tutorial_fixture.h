#pragma once
// A fresh installation per test: its own preferences store in a temporary directory and a
// runtime whose frames are exactly 1/8 s, so timed steps land on whole frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/temp_data_dir.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/player_prefs.h"
#include "game/flow/tutorial/timeline_manager.h"
#include "keys/save_keys.h"

namespace game::testing {

inline constexpr double kFrame = 0.125;

class TutorialTest : public ::testing::Test {
protected:
    TutorialTest() : dir_(dirError_) {
        prefs_ = engine::PrefsStore::Open(dir_.path() / engine::kPrefsFileName, &dirError_);
        engine::PlayerPrefs::Use(prefs_.get());
        engine::Logger::ClearCapture();
        TimelineManager::Instance = nullptr;
        runtime->Tick();  // the clock's first frame is empty
    }
    ~TutorialTest() override {
        runtime.reset();
        engine::PlayerPrefs::Use(nullptr);
    }

    static void TutorialDone() { engine::PlayerPrefs::SetInt(SaveKeys::Tutorial, 1); }
    void Seconds(double seconds) { runtime->RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }

    static bool Logged(const std::string& text) {
        for (const engine::LogLine& line : engine::Logger::Captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    std::string dirError_;
    engine::TempDataDir dir_;
    std::unique_ptr<engine::PrefsStore> prefs_;
    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(kFrame));
};

}  // namespace game::testing
