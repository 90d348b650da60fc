#include "engine/app/game_window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <chrono>
#include <exception>
#include <thread>

#include "engine/app/frame_pacer.h"
#include "engine/app/gui_frame.h"
#include "engine/app/screenshot_path.h"
#include "engine/audio/sdl_audio_output.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/stop_signals.h"
#include "engine/render/renderer.h"
#include "engine/input/cursor.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

bool windowOpen = false;  // SDL video and ImGui's current context are process-wide

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
    if (windowOpen) {
        error = "a window is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that draw nowhere; a player would face an
    // invisible window, so those count as no display unless asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display (only SDL's " + driver + " video driver is available)";
        return nullptr;
    }
    auto w = std::unique_ptr<GameWindow>(new GameWindow());
    w->options_ = options;
    windowOpen = true;  // from here on the destructor undoes whatever was set up

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    const int width = options.width > 0 ? options.width : 1280;
    const int height = options.height > 0 ? options.height : 720;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->window_ = SDL_CreateWindow("Neon Sprawl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
        error = std::string("the window could not be created: ") + SDL_GetError();
        return nullptr;
    }
    w->glContext_ = SDL_GL_CreateContext(w->window_);
    if (!w->glContext_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->glContext_);
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version()) + ", 33 is needed";
        return nullptr;
    }
    // Vsync when the driver allows it; otherwise frames are paced by targetFrameRate alone.
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!w->vsync_) {
        Debug::LogWarning(std::string("window: no vsync (") + SDL_GetError() + "); running without it");
        SDL_GL_SetSwapInterval(0);
    }

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    w->imguiReady_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the overlay's layout is fixed; nothing to keep between runs
    ImGui::StyleColorsDark();
    w->imguiSdlReady_ = ImGui_ImplSDL2_InitForOpenGL(w->window_, w->glContext_);
    w->imguiGlReady_ = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!w->imguiSdlReady_ || !w->imguiGlReady_) {
        error = "the debug overlay could not start on this GL context";
        return nullptr;
    }

    // Game pads: SDL's controller layer maps every pad its built-in database knows to one layout,
    // so they work without setup; without it no pad event ever arrives. A machine without the
    // joystick subsystem just plays without pads.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Debug::LogWarning(std::string("window: game pads are unavailable: ") + SDL_GetError());

    w->renderer_ = Renderer::CreateGL();
    if (!w->renderer_) Debug::LogWarning("window: no renderer on this GL context; the window shows the overlay only");
    w->audio_ = OpenAudioOutput(options.sound);
    w->RefreshMetrics();
    Debug::Log("window: " + std::to_string(w->metrics_.width) + "x" + std::to_string(w->metrics_.height) +
               " pixels, OpenGL " + std::to_string(epoxy_gl_version()) + (w->vsync_ ? ", vsync" : ""));
    return w;
}

GameWindow::~GameWindow() {
    SetGuiFrameOpen(false);
    renderer_.reset();  // its GL objects go while the context is still current
    audio_.reset();
    if (imguiGlReady_) ImGui_ImplOpenGL3_Shutdown();
    if (imguiSdlReady_) ImGui_ImplSDL2_Shutdown();
    if (imguiReady_) ImGui::DestroyContext();
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (pointerHeld_) SDL_SetRelativeMouseMode(SDL_FALSE);
    ShutdownSdlInput();
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video (and SDL_Quit) stay up: shutting them down unloads the GL driver, whose one-time
    // allocations then read as leaks in unknown modules. The process is ending, or the next window
    // reuses them.
    windowOpen = false;
}

void GameWindow::RefreshMetrics() {
    int pw = 0, ph = 0;
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    const bool minimized = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    const bool dpiKnown = display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0;
    metrics_ = ComputeWindowMetrics(pw, ph, minimized, dpi, dpiKnown);
    PublishToScreen(metrics_);
}

void GameWindow::ToggleFullscreen() {
    const Uint32 mode = fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, mode) != 0) {
        Debug::LogWarning(std::string("window: fullscreen could not be switched: ") + SDL_GetError());
        return;
    }
    fullscreen_ = !fullscreen_;
    RefreshMetrics();
}

void GameWindow::HandleEvent(Runtime& runtime, const SDL_Event& event) {
    if (imguiSdlReady_) ImGui_ImplSDL2_ProcessEvent(&event);
    // The pointer jumping as it is held or let go is no movement of the player's: fed, it would
    // count as the mouse being used and take a pad player's button hints away.
    if (event.type == SDL_MOUSEMOTION && quietMotionFrames_ > 0) return;
    int logicalWidth = 0, logicalHeight = 0;  // event positions are in window units, not pixels
    SDL_GetWindowSize(window_, &logicalWidth, &logicalHeight);
    FeedSdlEvent(event, logicalHeight);
    switch (event.type) {
        case SDL_QUIT: runtime.RequestQuit(); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: runtime.SetFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: runtime.SetFocus(false); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED: RefreshMetrics(); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN: {
            if (event.key.repeat) break;
            const SDL_Keycode key = event.key.keysym.sym;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) ToggleFullscreen();
            else if (key == SDLK_F12) RequestScreenshot();
            else if (key == SDLK_F3) overlay_.Toggle();
            break;
        }
        default: break;
    }
}

bool GameWindow::RunFrame(Runtime& runtime) {
    const auto start = std::chrono::steady_clock::now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(runtime, event);
    if (quietMotionFrames_ > 0) --quietMotionFrames_;
    InputSystem::InstallFrameHook(runtime);  // what arrived above becomes this frame's input in Tick
    StopSignals::Poll(runtime);
    if (runtime.quitRequested()) return false;

    // The GUI frame is open across the tick, so OnGUI can draw into it.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    SetGuiFrameOpen(true);
    runtime.Tick();
    ApplyCursor();
    audio_->Submit(CaptureAudioSnapshot());
    RenderStats renderStats;
    if (renderer_) renderStats = renderer_->stats();
    overlay_.Draw(runtime.Stats(), renderer_ ? &renderStats : nullptr);
    ImGui::Render();
    SetGuiFrameOpen(false);

    DrawFrame(runtime);

    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double sleep = FrameSleepSeconds(Time::targetFrameRate, elapsed);
    if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    overlay_.RecordFrame(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return !runtime.quitRequested();
}

std::optional<RenderStats> GameWindow::renderStats() const {
    if (!renderer_) return std::nullopt;
    return renderer_->stats();
}

void GameWindow::ApplyCursor() {
    // The pointer is held only while the game asks and the window has the focus: a player who
    // switches away gets the desktop's pointer back at once.
    const bool focused = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    const bool hold = Cursor::locked() && focused;
    if (hold == pointerHeld_) return;
    if (SDL_SetRelativeMouseMode(hold ? SDL_TRUE : SDL_FALSE) != 0) {
        if (!pointerWarned_)
            Debug::LogWarning(std::string("window: the mouse pointer cannot be held: ") + SDL_GetError());
        pointerWarned_ = true;
        return;
    }
    pointerHeld_ = hold;
    quietMotionFrames_ = 3;
    if (!hold) {
        // Back where the player last saw it: the middle, where mouse look left the crosshair.
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        SDL_WarpMouseInWindow(window_, w / 2, h / 2);
    }
}

void GameWindow::DrawFrame(Runtime& runtime) {
    if (!metrics_.drawable()) {
        // Minimised or sized to nothing: no drawable, no swap (which would not wait for vsync), so
        // the loop idles instead of spinning.
        SDL_Delay(16);
        return;
    }
    glViewport(0, 0, metrics_.width, metrics_.height);
    if (renderer_) {
        renderer_->RenderFrame(runtime, UiSystem::CurrentDrawList(), metrics_.width, metrics_.height);
    } else {
        glClearColor(0.02f, 0.02f, 0.05f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (screenshotRequested_) SaveScreenshot();  // before the swap, while the back buffer holds the frame
    SDL_GL_SwapWindow(window_);
}

void GameWindow::SaveScreenshot() {
    screenshotRequested_ = false;
    if (!renderer_) {
        Debug::LogError("screenshot: no renderer to read the frame back from");
        return;
    }
    std::string error;
    auto path = NextScreenshotPath(options_.dataDir, std::chrono::system_clock::now(), error);
    if (!path) {
        Debug::LogError("screenshot: " + error);
        return;
    }
    if (renderer_->SaveScreenshot(*path)) {
        lastScreenshot_ = *path;
        Debug::Log("screenshot: saved " + path->filename().string());
    }
}

bool GameWindow::SaveScreenshotTo(const std::filesystem::path& file) {
    if (!renderer_) {
        Debug::LogError("screenshot: no renderer to read the frame back from");
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!renderer_->SaveScreenshot(file)) return false;
    lastScreenshot_ = file;
    return true;
}

int GameWindow::Run(Runtime& runtime, std::optional<int> maxFrames) {
    try {
        for (int frame = 0; !maxFrames || frame < *maxFrames; ++frame)
            if (!RunFrame(runtime)) break;
    } catch (const std::exception& e) {
        if (GuiFrameOpen()) ImGui::EndFrame();
        SetGuiFrameOpen(false);
        Debug::LogError(std::string("window: the frame loop stopped: ") + e.what());
        return 1;
    }
    return 0;
}

}  // namespace engine
