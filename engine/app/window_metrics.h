#pragma once
// What the window tells the game about the screen: the drawable's size in pixels and the display's
// dots per inch. A minimised window, or one resized down to nothing, has no drawable; the frame then
// draws nothing and Screen keeps the last real size, so layout code never divides by zero. A
// display that reports no usable dpi counts as the desktop's usual 96.

namespace engine {

struct WindowMetrics {
    int width = 0;  // drawable pixels, never negative
    int height = 0;
    float dpi = 96.0f;
    bool drawable() const { return width > 0 && height > 0; }
};

inline constexpr float kDefaultDpi = 96.0f;

// PIXELWIDTH and PIXELHEIGHT as the GL drawable reports them; REPORTEDDPI is ignored when not
// DPIKNOWN or outside 20..1000.
WindowMetrics ComputeWindowMetrics(int pixelWidth, int pixelHeight, bool minimized, float reportedDpi, bool dpiKnown);

// Writes METRICS to Screen; a size without a drawable leaves Screen's size as it was.
void PublishToScreen(const WindowMetrics& metrics);

}  // namespace engine
