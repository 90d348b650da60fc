/*
 * Builds a timeline's tracks and applies playhead steps to them. Each Add call hands a new track
 * to the asset and returns a reference through which the caller fills it. Evaluate runs the tracks
 * in the order they were added, while PassedMarkers only gathers signals and leaves raising them
 * to its caller.
 */
#include "platform/timeline/timeline_asset.h"

#include <algorithm>

namespace platform::timeline {

double TimelineAsset::duration() const {
    if (fixedDuration > 0) return fixedDuration;
    double end = 0;
    // Muted tracks count too, so muting one does not shorten the timeline.
    for (const auto& t : tracks_) end = std::max(end, t->End());
    return end;
}

ActivationTrack& TimelineAsset::AddActivationTrack(engine::GameObject* target) {
    auto track = std::make_unique<ActivationTrack>();
    track->target = target;
    return Add(std::move(track));
}

TransformTweenTrack& TimelineAsset::AddTransformTweenTrack(engine::Transform* target) {
    auto track = std::make_unique<TransformTweenTrack>();
    track->target = target;
    return Add(std::move(track));
}

CameraCutTrack& TimelineAsset::AddCameraCutTrack(engine::GameObject* sceneCamera) {
    auto track = std::make_unique<CameraCutTrack>();
    track->sceneCamera = sceneCamera;
    return Add(std::move(track));
}

AnimatorTrack& TimelineAsset::AddAnimatorTrack(engine::Animator* target) {
    auto track = std::make_unique<AnimatorTrack>();
    track->target = target;
    return Add(std::move(track));
}

SignalTrack& TimelineAsset::AddSignalTrack() { return Add(std::make_unique<SignalTrack>()); }

void TimelineAsset::Evaluate(const TimelineStep& step) const {
    for (const auto& t : tracks_)
        if (!t->muted) t->Evaluate(step);
}

std::vector<PassedSignal> TimelineAsset::PassedMarkers(const TimelineStep& step) const {
    std::vector<PassedSignal> passed;
    for (const auto& t : tracks_) {
        auto* signals = dynamic_cast<SignalTrack*>(t.get());
        if (!signals || signals->muted) continue;
        // The result points into the track's own deque: appending markers keeps those pointers
        // valid, erasing may not.
        for (SignalMarker& m : signals->markers)
            if (step.Passes(m.time)) passed.push_back({signals, &m});
    }
    // Stable, so equal times keep track order and, within one track, the order of its markers.
    std::stable_sort(passed.begin(), passed.end(),
                     [](const PassedSignal& a, const PassedSignal& b) { return a.marker->time < b.marker->time; });
    return passed;
}

}  // namespace platform::timeline
