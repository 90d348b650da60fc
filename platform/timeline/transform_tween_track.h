#pragma once
// TransformTweenTrack: during a clip its transform moves (world position and/or rotation) from
// the clip's A pose to its B pose, shaped by the clip's ease. Before its first clip the track
// leaves the transform alone; after a clip (and between clips) it holds the B pose of the clip
// that ended last, written once when the playhead leaves the clip or jumps past it.

#include <deque>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "platform/timeline/track.h"

namespace platform::timeline {

enum class Ease { Linear, In, Out, InOut };

// Progress 0..1 shaped by EASE; the input is clamped to 0..1.
float ApplyEase(Ease ease, float t);

class TransformTweenTrack final : public Track {
public:
    struct Clip {
        double start = 0;
        double duration = 1;
        engine::Vector3 fromPosition;
        engine::Vector3 toPosition;
        engine::Quaternion fromRotation;
        engine::Quaternion toRotation;
        bool tweenPosition = true;
        bool tweenRotation = true;
        Ease ease = Ease::InOut;
    };

    engine::Ref<engine::Transform> target;
    std::deque<Clip> clips;

    Clip& AddClip(double start, double duration, const engine::Vector3& fromPosition, const engine::Vector3& toPosition,
                  const engine::Quaternion& fromRotation, const engine::Quaternion& toRotation,
                  Ease ease = Ease::InOut);

    double End() const override;
    void Evaluate(const TimelineStep& step) override;
};

}  // namespace platform::timeline
