#pragma once
// AnimatorTrack: plays an animator state from its beginning when a clip starts. Play crossing a
// clip's start, or a forward skip over it, plays that clip's state (the latest one when a skip
// passes several); starting playback or jumping backwards into a clip plays the clip covering the
// new time. The clip's length only matters for that coverage: the state itself runs on as its
// animator decides.

#include <deque>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "platform/timeline/track.h"

namespace platform::timeline {

class AnimatorTrack final : public Track {
public:
    struct Clip {
        double start = 0;
        double duration = 1;
        std::string state;
        int layer = -1;
    };

    engine::Ref<engine::Animator> target;
    std::deque<Clip> clips;

    Clip& AddClip(double start, double duration, std::string state, int layer = -1);

    double End() const override;
    void Evaluate(const TimelineStep& step) override;
};

}  // namespace platform::timeline
