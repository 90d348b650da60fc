#pragma once
// Every input test starts from fresh input state with a fixed frame time of 0.1 s, and reads the
// log lines written since it began.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"

namespace engine::testing {

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        InputSystem::Reset();
        Logger::ClearCapture();
        Time::unscaledDeltaTime = 0.1f;
    }
    ~InputTest() override {
        InputSystem::Reset();
        Time::Reset();
    }

    static void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) InputSystem::BeginFrame();
    }

    static int Count(LogLevel level, const std::string& text) {
        int n = 0;
        for (const LogLine& line : Logger::Captured())
            n += line.level == level && line.text.find(text) != std::string::npos;
        return n;
    }
};

}  // namespace engine::testing
