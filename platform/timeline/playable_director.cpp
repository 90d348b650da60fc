/*
 * Moves a playhead over a timeline asset and fires the signals it passes. time_ is the wanted
 * position and evaluated_ the last one applied, so a difference between them is a skip still to be
 * made. Play, set_time, Evaluate and Update all go through Step, which applies the tracks first
 * and then invokes the signal handlers. Handlers may call back into the director, so state is read
 * again after a step.
 */
#include "platform/timeline/playable_director.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace platform::timeline {

void PlayableDirector::set_time(double seconds) {
    if (std::isnan(seconds)) {
        engine::Debug::LogWarning("PlayableDirector on '" + gameObject().name() +
                                  "': a time that is not a number was refused; the playhead stays at " +
                                  std::to_string(time_) + ".");
        return;
    }
    time_ = std::clamp(seconds, 0.0, duration());
    // While stopped only the position is stored, and a later Play starts from it.
    if (state_ != PlayState::Stopped && playableAsset) Step(StepKind::Jump, evaluated_, time_);
}

void PlayableDirector::Play() {
    if (!playableAsset) {
        engine::Debug::LogWarning("PlayableDirector on '" + gameObject().name() + "' has no timeline to play.");
        return;
    }
    if (state_ == PlayState::Playing) return;
    const bool fromStopped = state_ == PlayState::Stopped;
    state_ = PlayState::Playing;
    // The reflected field writes time_ directly, past the check in set_time, so a NaN can still
    // arrive here.
    time_ = std::clamp(std::isnan(time_) ? 0.0 : time_, 0.0, duration());
    if (fromStopped) Step(StepKind::Start, time_, time_);
    else if (time_ != evaluated_) Step(StepKind::Jump, evaluated_, time_);
    // A signal at the starting instant may already have stopped or paused it.
    if (state_ == PlayState::Playing) onPlayed.Invoke(*this);
}

void PlayableDirector::Pause() {
    if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void PlayableDirector::Stop() {
    if (state_ == PlayState::Stopped) return;
    Finish();
}

void PlayableDirector::Evaluate() {
    if (!playableAsset) return;
    time_ = std::clamp(std::isnan(time_) ? 0.0 : time_, 0.0, duration());
    // Does not consult state_, so a stopped director can be evaluated too; the first evaluation
    // after a stop counts as a start.
    Step(hasEvaluated_ ? StepKind::Jump : StepKind::Start, evaluated_, time_);
}

void PlayableDirector::Awake() {
    if (playOnAwake && playableAsset) Play();
}

void PlayableDirector::Update() {
    if (state_ == PlayState::Stopped || !playableAsset) return;
    const double end = duration();
    // A write through the reflected field is a skip like any other.
    if (time_ != evaluated_) {
        // NaN differs from everything, so it enters this branch and falls back to the last applied
        // time. In a timeline of 10 seconds resting at 10, a write of 99 clamps to 10 and makes no
        // step.
        time_ = std::clamp(std::isnan(time_) ? evaluated_ : time_, 0.0, end);
        if (time_ != evaluated_) Step(StepKind::Jump, evaluated_, time_);
    }
    // Checked again because a signal handler in the jump above may have paused or stopped
    // playback.
    if (state_ != PlayState::Playing) return;

    const double previous = time_;
    // At 9.95 with a frame of 0.1 and an end of 10, the step goes exactly to 10. Under Hold, later
    // frames find next equal to previous and make no step.
    const double next = std::min(previous + static_cast<double>(engine::Time::deltaTime), end);
    if (next > previous) {
        time_ = next;
        Step(StepKind::Advance, previous, next);
    }
    // Reads time_ afresh, so a handler that moved the playhead back keeps the timeline playing.
    if (state_ == PlayState::Playing && time_ >= end && extrapolation != Extrapolation::Hold) Finish();
}

void PlayableDirector::Step(StepKind kind, double previous, double now) {
    // Held here so a handler that swaps or drops the asset cannot pull the markers from under us.
    std::shared_ptr<TimelineAsset> asset = playableAsset;
    // Identifies this step. If the first of two passed markers calls Stop, Finish raises the
    // counter and the second marker never fires. Pause leaves the counter alone, so the remaining
    // signals of the step still go out.
    const std::uint64_t serial = ++stepSerial_;
    const TimelineStep step{kind, previous, now, asset->duration()};
    // Recorded before any handler runs, so a nested set_time jumps from this position and not from
    // the old one.
    evaluated_ = now;
    hasEvaluated_ = true;
    asset->Evaluate(step);
    for (const PassedSignal& passed : asset->PassedMarkers(step)) {
        passed.marker->onSignal.Invoke();
        passed.track->onSignal.Invoke(passed.marker->name);
        if (serial != stepSerial_) return;  // a handler skipped or stopped: its own step takes over
    }
}

void PlayableDirector::Finish() {
    // Ends any step still firing signals. Everything is reset before onStopped, so its handlers
    // can call Play and begin afresh from 0. No tracks are evaluated here, so objects stay as the
    // last step left them.
    ++stepSerial_;
    state_ = PlayState::Stopped;
    time_ = 0;
    evaluated_ = 0;
    hasEvaluated_ = false;
    onStopped.Invoke(*this);
}

void PlayableDirector::Reflect(engine::TypeBuilder<PlayableDirector>& t) {
    t.Base<engine::Behaviour>()
        .Field("playableAsset", &PlayableDirector::playableAsset)
        .Field("playOnAwake", &PlayableDirector::playOnAwake)
        .Field("extrapolation", &PlayableDirector::extrapolation)
        .Field("time", &PlayableDirector::time_)
        .Property("duration", [](PlayableDirector& d) { return d.duration(); })
        .Property("state", [](PlayableDirector& d) { return d.state(); })
        .Operation("Play", &PlayableDirector::Play)
        .Operation("Pause", &PlayableDirector::Pause)
        .Operation("Stop", &PlayableDirector::Stop)
        .Operation("Evaluate", &PlayableDirector::Evaluate);
}

}  // namespace platform::timeline
