#pragma once
// PlayableDirector: the behaviour that plays a TimelineAsset on its object. While playing it moves
// its playhead by the frame's scaled time every Update (so time scale 0 freezes it) and evaluates
// every track at the new time.
//
// Lifecycle: Stopped --Play--> Playing <--Pause/Play--> Paused; Stop from either goes back to
// Stopped with the playhead at 0. Play starts from the current time, so setting `time` before
// Play starts part-way in. onPlayed is raised whenever playback (re)starts, onStopped when it
// stops, by Stop or by reaching the end.
//
// The end: with Extrapolation::None the director evaluates the final instant, then stops, leaving
// every track as that instant set it (the playhead reads 0 again, ready for a replay). With Hold
// it stays Playing at the last instant until stopped.
//
// Setting the time (set_time, a skip) evaluates every track at the new time at once when playing
// or paused; signals between the old and the new time are raised once each, in time order, and a
// backward jump raises none. A stopped director only remembers the time for the next Play. A
// write to the reflected field "time" is picked up the same way at the next Update.

#include <cstdint>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "platform/timeline/timeline_asset.h"

namespace platform::timeline {

enum class PlayState { Stopped, Playing, Paused };

// What the director does when the playhead reaches the end.
enum class Extrapolation { Hold, None };

class PlayableDirector final : public engine::Behaviour {
public:
    std::shared_ptr<TimelineAsset> playableAsset;
    bool playOnAwake = true;
    Extrapolation extrapolation = Extrapolation::None;

    engine::Event<PlayableDirector&> onPlayed;
    engine::Event<PlayableDirector&> onStopped;

    double time() const { return time_; }
    // Clamped to 0..duration; a value that is not a number is refused with a warning.
    void set_time(double seconds);
    double duration() const { return playableAsset ? playableAsset->duration() : 0.0; }
    PlayState state() const { return state_; }

    void Play();
    void Pause();
    void Stop();
    // Sets every track to the current time without playing (and raises the signals passed since
    // the last evaluation, as a skip does).
    void Evaluate();

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<PlayableDirector>& t);

private:
    void Step(StepKind kind, double previous, double now);
    void Finish();

    double time_ = 0;
    double evaluated_ = 0;  // the time the tracks were last set to
    PlayState state_ = PlayState::Stopped;
    bool hasEvaluated_ = false;
    std::uint64_t stepSerial_ = 0;  // lets a signal handler's skip cut short the markers of the step it interrupts
};

}  // namespace platform::timeline
