/*
 * Turns a playhead step into a pose on the bound transform. Evaluate scans the clips for one
 * covering the time and, failing that, for the one that ended last; Pose then eases the progress
 * and writes the channels that clip enables. Clips need no sorting, since every call scans them
 * all.
 */
#include "platform/timeline/transform_tween_track.h"

#include <algorithm>

namespace platform::timeline {

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::In: return t * t;
        case Ease::Out: return 1.0f - (1.0f - t) * (1.0f - t);
        // Flat at both ends: 0.25 gives 0.0625 * 2.5, about 0.156.
        case Ease::InOut: return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

TransformTweenTrack::Clip& TransformTweenTrack::AddClip(double start, double duration,
                                                        const engine::Vector3& fromPosition,
                                                        const engine::Vector3& toPosition,
                                                        const engine::Quaternion& fromRotation,
                                                        const engine::Quaternion& toRotation, Ease ease) {
    Clip c;
    c.start = std::max(0.0, start);
    c.duration = std::max(0.0, duration);
    c.fromPosition = fromPosition;
    c.toPosition = toPosition;
    c.fromRotation = fromRotation;
    c.toRotation = toRotation;
    c.ease = ease;
    clips.push_back(c);
    return clips.back();
}

double TransformTweenTrack::End() const {
    double end = 0;
    for (const Clip& c : clips) end = std::max(end, c.start + c.duration);
    return end;
}

namespace {

void Pose(engine::Transform& t, const TransformTweenTrack::Clip& c, float progress) {
    const float k = ApplyEase(c.ease, progress);
    // The easing keeps k within 0..1, so the unclamped lerp cannot overshoot either position.
    if (c.tweenPosition) t.set_position(engine::Vector3::LerpUnclamped(c.fromPosition, c.toPosition, k));
    if (c.tweenRotation) t.set_rotation(engine::Quaternion::Slerp(c.fromRotation, c.toRotation, k));
}

}  // namespace

void TransformTweenTrack::Evaluate(const TimelineStep& step) {
    engine::Transform* t = target.Get();
    if (!t) return;
    // The clip under the playhead wins; where clips overlap, the one added last.
    const Clip* covering = nullptr;
    // The latest end wins; on a tie, the clip added later.
    const Clip* lastEnded = nullptr;
    for (const Clip& c : clips) {
        const double end = c.start + c.duration;
        if (ClipCovers(c.start, end, step.time, step.duration)) covering = &c;
        else if (end <= step.time && (!lastEnded || end >= lastEnded->start + lastEnded->duration)) lastEnded = &c;
    }
    if (covering) {
        const double span = covering->duration;
        // A zero-length clip has no span to divide by and takes its end pose at once.
        Pose(*t, *covering, span > 0 ? static_cast<float>((step.time - covering->start) / span) : 1.0f);
        return;
    }
    if (!lastEnded) return;
    // Hold the finished clip's end pose, written once: on the step that leaves it or jumps here.
    const double end = lastEnded->start + lastEnded->duration;
    // With an end at 2, an advance from 1.9 to 2.1 writes the pose; the next one, from 2.1, does
    // not, so scripts may move the transform meanwhile.
    if (step.fullApply() || step.previous < end) Pose(*t, *lastEnded, 1.0f);
}

}  // namespace platform::timeline
