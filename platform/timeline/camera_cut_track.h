#pragma once
// CameraCutTrack: which camera the player looks through. During a clip that clip's camera object
// is active and tagged "MainCamera"; every other camera of the track is inactive, and so is the
// scene camera the track stands in for (when one is given). Outside every clip the track's cameras
// are off and the scene camera is on again. Where clips overlap the one added last wins. Like the
// activation track it writes only when the answer changes during play.

#include <deque>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "platform/timeline/track.h"

namespace platform::timeline {

class CameraCutTrack final : public Track {
public:
    struct Clip {
        double start = 0;
        double duration = 1;
        engine::Ref<engine::GameObject> camera;
    };

    // The gameplay camera that gives way while a cut plays; may be empty.
    engine::Ref<engine::GameObject> sceneCamera;
    std::deque<Clip> clips;

    Clip& AddClip(double start, double duration, engine::GameObject* camera);
    // The camera object a clip shows at TIME, or null.
    engine::GameObject* CameraAt(double time, double timelineDuration) const;

    double End() const override;
    void Evaluate(const TimelineStep& step) override;
};

}  // namespace platform::timeline
