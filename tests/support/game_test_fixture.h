#pragma once
// A fresh installation for each game test: a temporary data directory with its own preferences
// store, a runtime on the simulated clock, and empty log and analytics captures.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/temp_data_dir.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/player_prefs.h"
#include "platform/analytics/analytics.h"

namespace game::testing {

class GameTest : public ::testing::Test {
protected:
    GameTest() : dir_(dirError_) {
        prefs_ = engine::PrefsStore::Open(dir_.path() / engine::kPrefsFileName, &dirError_);
        engine::PlayerPrefs::Use(prefs_.get());
        engine::Logger::ClearCapture();
        platform::firebase::Analytics::ClearRecorded();
    }
    ~GameTest() override {
        runtime.reset();
        engine::PlayerPrefs::Use(nullptr);
    }

    static bool Logged(const std::string& text) {
        for (const engine::LogLine& line : engine::Logger::Captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
    static int EventCount(const std::string& name) {
        int n = 0;
        for (const auto& e : platform::firebase::Analytics::Recorded()) n += e.name == name;
        return n;
    }
    const std::filesystem::path& dataDir() const { return dir_.path(); }

    std::string dirError_;
    engine::TempDataDir dir_;
    std::unique_ptr<engine::PrefsStore> prefs_;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
};

}  // namespace game::testing
