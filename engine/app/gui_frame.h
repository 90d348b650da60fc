#pragma once
// The Dear ImGui frame that Behaviour::OnGUI draws into. The runtime ticks OnGUI inside its frame,
// so a GUI frame must already be open when Runtime::Tick runs: the window opens one before each
// tick and renders it afterwards. A headless run has no window, and HeadlessGui stands in: it keeps
// a GUI context with the screen's size, opens a frame just before OnGUI and ends it at the end of
// the frame without drawing anything, so OnGUI code behaves the same and never finds no frame.
//
// GuiFrameOpen() tells OnGUI code whether ImGui calls are allowed right now.

#include "engine/core/event.h"

struct ImGuiContext;

namespace engine {

class Runtime;

bool GuiFrameOpen();
// Used by whoever opens and closes the frame (the window, HeadlessGui).
void SetGuiFrameOpen(bool open);

class HeadlessGui {
public:
    explicit HeadlessGui(Runtime& runtime);
    ~HeadlessGui();
    HeadlessGui(const HeadlessGui&) = delete;
    HeadlessGui& operator=(const HeadlessGui&) = delete;

private:
    void Begin();
    void End();

    Runtime& runtime_;
    ImGuiContext* context_ = nullptr;
    ImGuiContext* previous_ = nullptr;
    SubscriptionId beginHook_ = 0;
    SubscriptionId endHook_ = 0;
};

}  // namespace engine
