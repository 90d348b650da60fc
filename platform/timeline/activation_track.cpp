/*
 * Switches one object on or off by comparing what the clips say at the new playhead with what they
 * said at the previous one.
 */
#include "platform/timeline/activation_track.h"

#include <algorithm>

namespace platform::timeline {

ActivationTrack::Clip& ActivationTrack::AddClip(double start, double duration) {
    // A negative start moves to 0 without shortening the clip: (-1, 3) covers 0 to 3.
    clips.push_back({std::max(0.0, start), std::max(0.0, duration)});
    return clips.back();
}

bool ActivationTrack::ActiveAt(double time, double timelineDuration) const {
    return std::any_of(clips.begin(), clips.end(), [&](const Clip& c) {
        return ClipCovers(c.start, c.start + c.duration, time, timelineDuration);
    });
}

double ActivationTrack::End() const {
    double end = 0;
    for (const Clip& c : clips) end = std::max(end, c.start + c.duration);
    return end;
}

void ActivationTrack::Evaluate(const TimelineStep& step) {
    engine::GameObject* object = target.Get();
    if (!object) return;
    const bool now = ActiveAt(step.time, step.duration);
    // With a clip from 2 to 4, play from 2.5 to 3 returns here.
    if (!step.fullApply() && now == ActiveAt(step.previous, step.duration)) return;
    if (object->activeSelf() != now) object->SetActive(now);
}

}  // namespace platform::timeline
