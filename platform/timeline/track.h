#pragma once
// Track: one lane of a timeline, bound to a scene object, that turns a playhead movement into
// changes on that object. Tracks keep no playback state of their own: everything they need comes
// from the step they are handed (where the playhead was, where it is now, and whether it moved
// continuously or jumped), so one asset can be played by several directors at once.
//
// A clip covers [start, start + duration). The one exception is the timeline's very end: a clip
// that ends exactly at the timeline's duration also covers that final instant, so a finished (or
// skipped-to-the-end) timeline shows its last frame rather than an empty one.

#include <string>

namespace platform::timeline {

enum class StepKind {
    Start,    // the first evaluation after Play from stopped: the playhead appears at `time`
    Advance,  // play moved the playhead on from `previous` to `time`
    Jump,     // the playhead was set directly (a skip), forwards or backwards
};

// How the playhead moved since the tracks were last evaluated.
struct TimelineStep {
    StepKind kind = StepKind::Advance;
    double previous = 0;  // where it was (meaningless for Start)
    double time = 0;      // where it is now
    double duration = 0;  // the timeline's length, for the end-instant rule

    // Start and Jump set every bound value outright; Advance only writes what changed, so a
    // script that hides a bound object between two clips is not overruled every frame.
    bool fullApply() const { return kind != StepKind::Advance; }
    // Whether a moment at T was passed by this step: Start passes only its own instant, play and
    // forward skips the half-open span (previous, time], backward skips nothing.
    bool Passes(double t) const {
        if (kind == StepKind::Start) return t == time;
        return t > previous && t <= time;
    }
};

// Whether a clip spanning [start, end) covers TIME on a timeline of DURATION seconds.
inline bool ClipCovers(double start, double end, double time, double duration) {
    if (time >= start && time < end) return true;
    return time == end && end >= duration && time >= start;
}

class Track {
public:
    virtual ~Track() = default;
    std::string name;
    bool muted = false;  // a muted track is skipped, as an editor's mute button does

    // The time the last clip or marker of the track ends.
    virtual double End() const = 0;
    virtual void Evaluate(const TimelineStep& step) = 0;

protected:
    Track() = default;
};

}  // namespace platform::timeline
