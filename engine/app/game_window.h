#pragma once
// GameWindow: the game's desktop window and its frame loop. An SDL2 window (resizable, titled
// "Neon Sprawl", 1280x720 to start) with an OpenGL 3.3 core context through libepoxy, vsync when
// the driver allows it, and the sound device. Each frame it pumps the window's events into input
// and the GUI, opens the GUI frame that Behaviour::OnGUI draws into, ticks the runtime, draws the
// scene, the UI and the debug overlay, and swaps; Time.targetFrameRate caps the rate.
//
// Keys the window keeps for itself: F11 and Alt+Return toggle fullscreen, F12 saves a screenshot
// under the data directory, F3 shows the debug overlay. Focus changes reach Runtime::SetFocus and
// closing the window asks the runtime to quit. The mouse pointer is held (relative mouse mode)
// while engine::Cursor asks for it and the window has the focus.
//
// Open answers null with an error line when there is no display or no usable GL context; the
// caller then plays headless. One window per process.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/debug_overlay.h"
#include "engine/app/window_metrics.h"
#include "engine/audio/audio_output.h"
#include "engine/render/renderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Renderer;
class Runtime;

struct WindowOptions {
    std::filesystem::path dataDir;  // screenshots go to its screenshots/ folder
    int width = 1280;
    int height = 720;
    bool sound = true;    // false: the silent output, as headless
    bool hidden = false;  // for tests: the window exists and draws but is not shown
};

class GameWindow {
public:
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Plays RUNTIME until it is asked to quit (or MAXFRAMES frames have run); the exit code: 0, or
    // 1 when a frame failed outside the runtime's own guards.
    int Run(Runtime& runtime, std::optional<int> maxFrames = std::nullopt);
    // One frame; false once the runtime has been asked to quit.
    bool RunFrame(Runtime& runtime);

    // Handles one event as the loop does (tests push synthetic key presses through here).
    void HandleEvent(Runtime& runtime, const SDL_Event& event);

    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // Saves a screenshot after the next frame is drawn.
    void RequestScreenshot() { screenshotRequested_ = true; }
    // Writes the last drawn frame to FILE now (scenario `screenshot`); false with an error line.
    bool SaveScreenshotTo(const std::filesystem::path& file);
    const std::optional<std::filesystem::path>& lastScreenshot() const { return lastScreenshot_; }

    DebugOverlay& overlay() { return overlay_; }
    AudioOutput& audio() { return *audio_; }
    const WindowMetrics& metrics() const { return metrics_; }
    bool vsync() const { return vsync_; }
    bool hasRenderer() const { return renderer_ != nullptr; }
    // What the last drawn frame cost (draw calls, objects drawn), as the F3 overlay shows it; none
    // without a renderer.
    std::optional<RenderStats> renderStats() const;
    SDL_Window* sdlWindow() const { return window_; }

private:
    GameWindow() = default;
    void RefreshMetrics();
    void DrawFrame(Runtime& runtime);
    void SaveScreenshot();
    // Holds or lets go of the pointer (SDL's relative mouse mode) as engine::Cursor asks.
    void ApplyCursor();

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    bool imguiReady_ = false;
    bool imguiSdlReady_ = false;
    bool imguiGlReady_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool screenshotRequested_ = false;
    bool pointerHeld_ = false;
    bool pointerWarned_ = false;
    int quietMotionFrames_ = 0;  // frames whose mouse motion is the pointer being held or let go
    WindowMetrics metrics_;
    std::optional<std::filesystem::path> lastScreenshot_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioOutput> audio_;
    DebugOverlay overlay_;
};

}  // namespace engine
