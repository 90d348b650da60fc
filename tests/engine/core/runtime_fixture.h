#pragma once
// A fresh runtime on the simulated clock for each test, with the log capture cleared.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine::testing {

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() { Logger::ClearCapture(); }

    // True when a captured line contains TEXT.
    static bool Logged(const std::string& text) {
        for (const LogLine& line : Logger::Captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(std::make_unique<SimulatedClock>());
};

}  // namespace engine::testing
