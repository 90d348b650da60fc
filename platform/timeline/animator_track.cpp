/*
 * Picks at most one clip per step, by coverage when entering at a new place and by crossed starts
 * otherwise, and restarts the animator in its state.
 */
#include "platform/timeline/animator_track.h"

#include <algorithm>

namespace platform::timeline {

AnimatorTrack::Clip& AnimatorTrack::AddClip(double start, double duration, std::string state, int layer) {
    clips.push_back({std::max(0.0, start), std::max(0.0, duration), std::move(state), layer});
    return clips.back();
}

double AnimatorTrack::End() const {
    double end = 0;
    for (const Clip& c : clips) end = std::max(end, c.start + c.duration);
    return end;
}

void AnimatorTrack::Evaluate(const TimelineStep& step) {
    engine::Animator* animator = target.Get();
    if (!animator) return;
    const Clip* chosen = nullptr;
    // A start or backward jump crosses no clip start going forward, so the clip under the playhead
    // is looked up instead.
    const bool entersFromNowhere = step.kind == StepKind::Start ||
                                   (step.kind == StepKind::Jump && step.time < step.previous);
    if (entersFromNowhere) {
        for (const Clip& c : clips)
            if (ClipCovers(c.start, c.start + c.duration, step.time, step.duration) &&
                (!chosen || c.start >= chosen->start))
                chosen = &c;
    } else {
        // A skip over starts at 1 and 2 plays the one at 2; on equal starts, >= lets the clip
        // added last win.
        for (const Clip& c : clips)
            if (step.Passes(c.start) && (!chosen || c.start >= chosen->start)) chosen = &c;
    }
    if (chosen) animator->Play(chosen->state, chosen->layer, 0.0f);
}

}  // namespace platform::timeline
