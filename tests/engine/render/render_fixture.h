#pragma once
// A fresh runtime per test with a known screen size and the default render settings, restored
// afterwards so tests never leak screen or sky state into each other.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"

namespace engine::testing {

class RenderTest : public ::testing::Test {
protected:
    RenderTest() {
        Logger::ClearCapture();
        Screen::width = 200;
        Screen::height = 100;
        Screen::renderScale = 1.0f;
        RenderSettings::Reset();
    }
    ~RenderTest() override {
        runtime.reset();
        Screen::width = saved_.width, Screen::height = saved_.height, Screen::renderScale = saved_.scale;
        RenderSettings::Reset();
    }

    static bool Logged(const std::string& text) {
        for (const LogLine& line : Logger::Captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    // A camera at POSITION looking along the yaw, tagged as the main one.
    static Camera* MakeCamera(const Vector3& position = {}, float yaw = 0, float fov = 90,
                              const char* tag = "MainCamera") {
        GameObject* go = GameObject::Create("Camera");
        go->set_tag(tag);
        go->transform().localPosition = position;
        go->transform().localRotation = Quaternion::Euler(0, yaw, 0);
        Camera* camera = go->AddComponent<Camera>();
        camera->fieldOfView = fov;
        return camera;
    }

    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(std::make_unique<SimulatedClock>());

private:
    struct Saved {
        int width = Screen::width, height = Screen::height;
        float scale = Screen::renderScale;
    } saved_;
};

}  // namespace engine::testing
