#pragma once
// TimelineAsset: a cutscene built in code — an ordered list of tracks, each bound to a scene
// object, with clips and markers in seconds. A director plays it; the asset itself keeps no
// playback state (see track.h), so it may be shared. Tracks are owned by the asset and never move
// in memory once added, so the references the Add* calls return stay valid for the asset's life.
//
// Its duration is fixedDuration when that is above 0, else the end of its last clip or marker.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "platform/timeline/activation_track.h"
#include "platform/timeline/animator_track.h"
#include "platform/timeline/camera_cut_track.h"
#include "platform/timeline/signal_track.h"
#include "platform/timeline/track.h"
#include "platform/timeline/transform_tween_track.h"

namespace platform::timeline {

class TimelineAsset final : public engine::Object {
public:
    double fixedDuration = 0;

    double duration() const;

    ActivationTrack& AddActivationTrack(engine::GameObject* target);
    TransformTweenTrack& AddTransformTweenTrack(engine::Transform* target);
    CameraCutTrack& AddCameraCutTrack(engine::GameObject* sceneCamera = nullptr);
    AnimatorTrack& AddAnimatorTrack(engine::Animator* target);
    SignalTrack& AddSignalTrack();

    const std::vector<std::unique_ptr<Track>>& tracks() const { return tracks_; }

    // Sets every unmuted track for STEP (signals excluded: see PassedMarkers).
    void Evaluate(const TimelineStep& step) const;
    // The markers of unmuted signal tracks that STEP passes, in time order (ties in track order).
    std::vector<PassedSignal> PassedMarkers(const TimelineStep& step) const;

private:
    template <class T>
    T& Add(std::unique_ptr<T> track) {
        T& ref = *track;
        tracks_.push_back(std::move(track));
        return ref;
    }
    std::vector<std::unique_ptr<Track>> tracks_;
};

}  // namespace platform::timeline
