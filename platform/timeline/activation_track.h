#pragma once
// ActivationTrack: its object is active while one of its clips covers the playhead and inactive
// otherwise. Between two evaluations of play it only writes when that answer changes, so other
// code may still show or hide the object in between.

#include <deque>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "platform/timeline/track.h"

namespace platform::timeline {

class ActivationTrack final : public Track {
public:
    struct Clip {
        double start = 0;
        double duration = 1;
    };

    engine::Ref<engine::GameObject> target;
    std::deque<Clip> clips;

    Clip& AddClip(double start, double duration);
    bool ActiveAt(double time, double timelineDuration) const;

    double End() const override;
    void Evaluate(const TimelineStep& step) override;
};

}  // namespace platform::timeline
