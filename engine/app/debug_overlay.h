#pragma once
// The F3 debug overlay: frame time (the latest, the average and a graph of the last kHistory
// frames), live object count, draw calls and running routines. It records every frame whether it
// shows or not, so the graph is full the moment it opens. Drawing needs an open GUI frame.

#include <array>
#include <cstddef>

namespace engine {

struct RenderStats;
struct RuntimeStats;

class DebugOverlay {
public:
    static constexpr std::size_t kHistory = 120;

    void RecordFrame(double milliseconds);
    double averageMilliseconds() const;
    double lastMilliseconds() const { return count_ ? history_[(next_ + kHistory - 1) % kHistory] : 0.0; }

    bool visible() const { return visible_; }
    void Toggle() { visible_ = !visible_; }

    // RENDER may be null (no renderer): the draw-call line then says so.
    void Draw(const RuntimeStats& runtime, const RenderStats* render) const;

private:
    std::array<float, kHistory> history_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    bool visible_ = false;
};

}  // namespace engine
