#pragma once
// A fresh runtime per test with a known screen, no pointers left from an earlier test, and
// helpers that build widgets the way scene builders do.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::testing {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        Logger::ClearCapture();
        Screen::width = 1280;
        Screen::height = 720;
        EventSystem::Reset();
    }
    ~UiTest() override {
        EventSystem::Reset();
        Screen::width = 1280;
        Screen::height = 720;
    }

    static bool Logged(const std::string& text) {
        for (const LogLine& line : Logger::Captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    // A widget at a fixed place: anchored and pivoted bottom-left, SIZE canvas units at OFFSET.
    static GameObject* Widget(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size) {
        GameObject* go = GameObject::Create(name, &parent.transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->Place({0, 0}, size, offset);
        return go;
    }
    static GameObject* ImageWidget(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size) {
        GameObject* go = Widget(parent, name, offset, size);
        go->AddComponent<Image>();
        return go;
    }
    // A button with an image, counting its clicks into COUNTER.
    static Button* ButtonWidget(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size,
                                int* counter) {
        GameObject* go = ImageWidget(parent, name, offset, size);
        auto* b = go->AddComponent<Button>();
        if (counter) b->AddListener([counter] { ++*counter; });
        return b;
    }
    static void Click(Vector2 at, int pointer = 0) {
        EventSystem::Pointer(pointer, PointerPhase::Down, at);
        EventSystem::Pointer(pointer, PointerPhase::Up, at);
    }

    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(std::make_unique<SimulatedClock>());
};

}  // namespace engine::testing
