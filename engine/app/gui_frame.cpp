/*
 * Keeps one process-wide flag for an open GUI frame and drives an ImGui context from two runtime
 * phase hooks. The Render hook opens a frame and the FrameEnd hook closes it. Both consult the
 * flag first, so a frame that was already open is not opened twice.
 */
#include "engine/app/gui_frame.h"

#include <imgui.h>

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {
bool guiFrameOpen = false;
}

bool GuiFrameOpen() { return guiFrameOpen; }
void SetGuiFrameOpen(bool open) { guiFrameOpen = open; }

HeadlessGui::HeadlessGui(Runtime& runtime) : runtime_(runtime) {
    previous_ = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // a headless run leaves no imgui.ini behind
    io.LogFilename = nullptr;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);  // builds the atlas; nothing uploads it
    beginHook_ = runtime.AddPhaseHook(FramePhase::Render, [this] { Begin(); });
    endHook_ = runtime.AddPhaseHook(FramePhase::FrameEnd, [this] { End(); });
}

HeadlessGui::~HeadlessGui() {
    // The hooks capture this, so they go first; a later phase would otherwise call into a
    // destroyed object.
    runtime_.RemovePhaseHook(FramePhase::Render, beginHook_);
    runtime_.RemovePhaseHook(FramePhase::FrameEnd, endHook_);
    ImGui::SetCurrentContext(context_);
    if (guiFrameOpen) ImGui::EndFrame();
    SetGuiFrameOpen(false);
    ImGui::DestroyContext(context_);
    ImGui::SetCurrentContext(previous_);
}

void HeadlessGui::Begin() {
    if (guiFrameOpen) return;  // someone else already opened this frame
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(std::max(1, Screen::width)),
                            static_cast<float>(std::max(1, Screen::height)));
    // ImGui asserts on a zero time step after its first frame, so a tick with no elapsed time
    // counts as 1/60 s.
    io.DeltaTime = Time::unscaledDeltaTime > 0 ? Time::unscaledDeltaTime : 1.0f / 60.0f;
    ImGui::NewFrame();
    SetGuiFrameOpen(true);
}

void HeadlessGui::End() {
    // The flag is shared by the whole process, so the context check keeps this from ending a frame
    // that belongs to another context.
    if (!guiFrameOpen || ImGui::GetCurrentContext() != context_) return;
    ImGui::EndFrame();
    SetGuiFrameOpen(false);
}

}  // namespace engine
