#pragma once
// Renderer: draws the loaded scenes through the main camera, then the UI draw list, into the
// current OpenGL context. It is created by the window once a GL 3.3 core context exists; headless
// runs have no renderer at all (cameras, visibility and WorldToScreenPoint work without one).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/ui_draw_list.h"

namespace engine {

class Runtime;

struct RenderStats {
    int drawCalls = 0;
    int objectsDrawn = 0;
    double frameMilliseconds = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Creates the GL renderer in the current context; null (and an error line) when the context
    // lacks what it needs.
    static std::unique_ptr<Renderer> CreateGL();

    // Draws one frame at the drawable's size in pixels (a zero size draws nothing).
    virtual void RenderFrame(Runtime& runtime, const UiDrawList& ui, int width, int height) = 0;
    // Reads the last drawn frame back and writes it as PNG; false (and an error line) on failure.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    virtual RenderStats stats() const = 0;
};

}  // namespace engine
