#pragma once
// SignalTrack: markers that raise an event once when the playhead passes them — by play, or by a
// forward skip over them (see TimelineStep::Passes). The director raises them itself, across all
// signal tracks in time order, so Evaluate does nothing here.

#include <deque>
#include <string>

#include "engine/core/event.h"
#include "platform/timeline/track.h"

namespace platform::timeline {

struct SignalMarker {
    double time = 0;
    std::string name;
    engine::Event<> onSignal;
};

class SignalTrack final : public Track {
public:
    std::deque<SignalMarker> markers;
    // Raised with the marker's name after the marker's own event, for listeners of the whole track.
    engine::Event<const std::string&> onSignal;

    SignalMarker& AddMarker(double time, std::string markerName);

    double End() const override;
    void Evaluate(const TimelineStep&) override {}
};

struct PassedSignal {
    SignalTrack* track = nullptr;
    SignalMarker* marker = nullptr;
};

}  // namespace platform::timeline
