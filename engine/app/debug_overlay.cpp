/*
 * Keeps recent frame times in a ring buffer and shows them in a small ImGui window with the
 * runtime's and renderer's counts. RecordFrame advances the write position that Draw and the
 * averages rely on. Draw only reads, so it shows frames recorded before the call.
 */
#include "engine/app/debug_overlay.h"

#include <imgui.h>

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/render/renderer.h"

namespace engine {

void DebugOverlay::RecordFrame(double milliseconds) {
    history_[next_] = static_cast<float>(milliseconds);
    // Once the buffer is full, next_ points at the oldest sample, which the next call overwrites.
    next_ = (next_ + 1) % kHistory;
    count_ = std::min(count_ + 1, kHistory);
}

double DebugOverlay::averageMilliseconds() const {
    if (count_ == 0) return 0.0;
    double sum = 0;
    // Until the buffer fills, samples occupy slots 0 to count_ - 1, so unwritten zeros stay out of
    // the average.
    for (std::size_t i = 0; i < count_; ++i) sum += history_[i];
    return sum / static_cast<double>(count_);
}

void DebugOverlay::Draw(const RuntimeStats& runtime, const RenderStats* render) const {
    if (!visible_) return;
    // Oldest first for the graph.
    std::array<float, kHistory> ordered{};
    // With 120 samples and next_ at 5, this reads slots 5 to 119, then 0 to 4.
    const std::size_t start = count_ < kHistory ? 0 : next_;
    for (std::size_t i = 0; i < count_; ++i) ordered[i] = history_[(start + i) % kHistory];

    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.7f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("Debug", nullptr, flags)) {
        const double avg = averageMilliseconds();
        ImGui::Text("frame %.2f ms (avg %.2f ms, %.0f fps)", lastMilliseconds(), avg, avg > 0 ? 1000.0 / avg : 0.0);
        ImGui::PlotLines("##frametimes", ordered.data(), static_cast<int>(count_), 0, nullptr, 0.0f, 50.0f,
                         ImVec2(240, 50));
        ImGui::Text("objects %zu", runtime.objects);
        if (render) ImGui::Text("draw calls %d (objects drawn %d)", render->drawCalls, render->objectsDrawn);
        else ImGui::TextUnformatted("draw calls - (no renderer)");
        ImGui::Text("routines %zu", runtime.routines);
    }
    // ImGui requires End after Begin even when Begin returns false.
    ImGui::End();
}

}  // namespace engine
