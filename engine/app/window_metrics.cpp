/*
 * Reduces raw window readings to a usable size and dpi, then copies them into Screen.
 */
#include "engine/app/window_metrics.h"

#include <cmath>

#include "engine/core/application.h"

namespace engine {

WindowMetrics ComputeWindowMetrics(int pixelWidth, int pixelHeight, bool minimized, float reportedDpi, bool dpiKnown) {
    WindowMetrics m;
    // Both sides are set or neither is: 800x0 yields 0x0, so drawable() is false.
    if (!minimized && pixelWidth > 0 && pixelHeight > 0) {
        m.width = pixelWidth;
        m.height = pixelHeight;
    }
    m.dpi = dpiKnown && std::isfinite(reportedDpi) && reportedDpi >= 20.0f && reportedDpi <= 1000.0f ? reportedDpi
                                                                                                     : kDefaultDpi;
    return m;
}

void PublishToScreen(const WindowMetrics& metrics) {
    // Written before the early return, so the dpi stays current even while there is no drawable.
    Screen::dpi = metrics.dpi;
    if (!metrics.drawable()) return;
    Screen::width = metrics.width;
    Screen::height = metrics.height;
}

}  // namespace engine
