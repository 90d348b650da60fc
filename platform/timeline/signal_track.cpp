/*
 * Adds markers to a signal track and finds the time of its latest one.
 */
#include "platform/timeline/signal_track.h"

#include <algorithm>

namespace platform::timeline {

SignalMarker& SignalTrack::AddMarker(double time, std::string markerName) {
    SignalMarker& m = markers.emplace_back();
    // A negative time becomes 0, which a start at 0 still passes.
    m.time = std::max(0.0, time);
    m.name = std::move(markerName);
    return m;
}

double SignalTrack::End() const {
    double end = 0;
    for (const SignalMarker& m : markers) end = std::max(end, m.time);
    return end;
}

}  // namespace platform::timeline
