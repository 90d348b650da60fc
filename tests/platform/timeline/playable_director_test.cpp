/*
 * Drives a PlayableDirector through simulated time and checks its playhead, the objects its
 * activation tracks switch, and the signals it raises. A test builds a TimelineAsset, gives it to
 * a director and moves the playhead either frame by frame with Seconds or in one jump with
 * set_time. While playing, both ways apply the tracks and raise the markers passed going forward;
 * while stopped, a jump just stores the time. Time scale is global and affects the frames, not the
 * jumps.
 */
#include "platform/timeline/playable_director.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/platform/timeline/timeline_fixture.h"

namespace platform::timeline::testing {
namespace {

using DirectorTest = TimelineTest;

// Collects signal names from the tracks it listens to in one list, so order across tracks can be
// compared. The handler keeps a pointer to the recorder, which must therefore stay in place for as
// long as the track can raise signals.
struct Recorder {
    std::vector<std::string> raised;
    void Listen(SignalTrack& track) {
        track.onSignal.Add([this](const std::string& name) { raised.push_back(name); });
    }
};

TEST_F(DirectorTest, PlaysInScaledTimeAndStopsAtTheEndLeavingTheLastInstant) {
    auto asset = std::make_shared<TimelineAsset>();
    engine::GameObject* shown = engine::GameObject::Create("Shown");
    engine::GameObject* early = engine::GameObject::Create("Early");
    asset->AddActivationTrack(shown).AddClip(1.0, 1.0);  // ends with the timeline
    asset->AddActivationTrack(early).AddClip(0.0, 1.0);
    PlayableDirector* d = MakeDirector(asset);
    int played = 0, stopped = 0;
    d->onPlayed.Add([&](PlayableDirector&) { ++played; });
    d->onStopped.Add([&](PlayableDirector&) { ++stopped; });
    // Without a fixed duration the length is the end of the last clip: 1.0 + 1.0 = 2.0.
    ASSERT_DOUBLE_EQ(d->duration(), 2.0);

    d->Play();
    EXPECT_EQ(d->state(), PlayState::Playing);
    EXPECT_TRUE(early->activeSelf()) << "Play sets the first instant at once";
    EXPECT_FALSE(shown->activeSelf());

    Seconds(1.5);
    EXPECT_DOUBLE_EQ(d->time(), 1.5);
    EXPECT_FALSE(early->activeSelf());
    EXPECT_TRUE(shown->activeSelf());

    // 1.5 + 0.5 reaches the end. The playhead goes back to 0 without applying the tracks there, or
    // "Shown", whose clip begins at 1.0, would be switched off.
    Seconds(0.5);
    EXPECT_EQ(d->state(), PlayState::Stopped);
    EXPECT_DOUBLE_EQ(d->time(), 0.0) << "ready to replay from the start";
    EXPECT_TRUE(shown->activeSelf()) << "the clip running to the end keeps its last instant";
    EXPECT_EQ(played, 1);
    EXPECT_EQ(stopped, 1);

    // Further frames must neither raise onStopped again nor restart the timeline from the rewound
    // time.
    Seconds(1.0);
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(shown->activeSelf()) << "a stopped director writes nothing";
}

TEST_F(DirectorTest, HoldKeepsPlayingAtTheLastInstantUntilStopped) {
    auto asset = std::make_shared<TimelineAsset>();
    // A fixed duration gives the timeline a length with no clips in it.
    asset->fixedDuration = 1.0;
    PlayableDirector* d = MakeDirector(asset, Extrapolation::Hold);
    int stopped = 0;
    d->onStopped.Add([&](PlayableDirector&) { ++stopped; });
    d->Play();
    // Three seconds run well past the one-second end. The time is held at 1.0 and the state stays
    // Playing, so onStopped comes from the explicit Stop and not from reaching the end.
    Seconds(3.0);
    EXPECT_EQ(d->state(), PlayState::Playing);
    EXPECT_DOUBLE_EQ(d->time(), 1.0);
    EXPECT_EQ(stopped, 0);
    d->Stop();
    EXPECT_EQ(d->state(), PlayState::Stopped);
    EXPECT_DOUBLE_EQ(d->time(), 0.0);
    EXPECT_EQ(stopped, 1);
}

TEST_F(DirectorTest, TimeScaleZeroAndPauseFreezeThePlayhead) {
    auto asset = std::make_shared<TimelineAsset>();
    asset->fixedDuration = 10.0;
    PlayableDirector* d = MakeDirector(asset);
    d->Play();
    Seconds(1.0);
    // Seconds counts unscaled time: two seconds at scale 0 add nothing, and one at scale 2 adds
    // two, so 1.0 becomes 3.0. The state stays Playing throughout, unlike after Pause.
    engine::Time::timeScale = 0.0f;
    Seconds(2.0);
    EXPECT_DOUBLE_EQ(d->time(), 1.0);
    EXPECT_EQ(d->state(), PlayState::Playing);
    engine::Time::timeScale = 2.0f;
    Seconds(1.0);
    EXPECT_DOUBLE_EQ(d->time(), 3.0);

    d->Pause();
    Seconds(1.0);
    EXPECT_DOUBLE_EQ(d->time(), 3.0);
    d->Play();
    EXPECT_EQ(d->state(), PlayState::Playing);
    // The scale is still 2, so half a second moves the playhead by one, from 3.0 to 4.0.
    Seconds(0.5);
    EXPECT_DOUBLE_EQ(d->time(), 4.0) << "Play after Pause resumes where it was";
}

TEST_F(DirectorTest, SkippingRaisesEveryPassedSignalOnceInTimeOrderAcrossTracks) {
    auto asset = std::make_shared<TimelineAsset>();
    asset->fixedDuration = 10.0;
    Recorder rec;
    SignalTrack& a = asset->AddSignalTrack();
    SignalTrack& b = asset->AddSignalTrack();
    a.AddMarker(0.0, "start");
    a.AddMarker(3.0, "a3");
    a.AddMarker(1.0, "a1");  // added out of order on purpose
    b.AddMarker(2.0, "b2");
    b.AddMarker(8.0, "b8");
    rec.Listen(a);
    rec.Listen(b);
    int markerEvents = 0;
    a.markers[2].onSignal.Add([&] { ++markerEvents; });
    PlayableDirector* d = MakeDirector(asset);

    d->Play();
    EXPECT_EQ(rec.raised, (std::vector<std::string>{"start"})) << "a marker at the starting instant fires";
    // The jump from 0 to 5 passes 1, 2 and 3 but not 8. The markers are merged by time, so "b2"
    // comes between the two of the other track, and "start", already raised by Play, isn't
    // repeated.
    d->set_time(5.0);
    EXPECT_EQ(rec.raised, (std::vector<std::string>{"start", "a1", "b2", "a3"}));
    EXPECT_EQ(markerEvents, 1);

    d->set_time(0.5);  // backwards: nothing is raised again
    EXPECT_EQ(rec.raised.size(), 4u);
    Seconds(0.25);
    d->set_time(4.0);  // forward from 0.75: the early markers come round once more
    EXPECT_EQ(rec.raised, (std::vector<std::string>{"start", "a1", "b2", "a3", "a1", "b2", "a3"}));
    rec.raised.clear();
    // From 4.0 six seconds reach the end at 10. The marker at 8 is the one left on the way, and
    // the director then stops by itself.
    Seconds(6.0);
    EXPECT_EQ(rec.raised, (std::vector<std::string>{"b8"}));
    EXPECT_EQ(d->state(), PlayState::Stopped);
}

TEST_F(DirectorTest, AHandlerThatSkipsCutsShortTheStepItInterrupted) {
    auto asset = std::make_shared<TimelineAsset>();
    asset->fixedDuration = 10.0;
    Recorder rec;
    SignalTrack& s = asset->AddSignalTrack();
    for (double t : {1.0, 2.0, 3.0}) s.AddMarker(t, std::to_string(static_cast<int>(t)));
    rec.Listen(s);
    PlayableDirector* d = MakeDirector(asset);
    // The handler jumps back while set_time(3.5) is still raising markers. The newer jump wins: 2
    // and 3 are not raised and the time stays 0.5 instead of being overwritten with 3.5. Going
    // backwards raises nothing, so the handler doesn't set itself off again.
    s.markers[0].onSignal.Add([d] { d->set_time(0.5); });
    d->Play();
    d->set_time(3.5);
    EXPECT_EQ(rec.raised, (std::vector<std::string>{"1"}));
    EXPECT_DOUBLE_EQ(d->time(), 0.5);
}

TEST_F(DirectorTest, AStoppedDirectorOnlyRemembersTheTimeForTheNextPlay) {
    auto asset = std::make_shared<TimelineAsset>();
    engine::GameObject* obj = engine::GameObject::Create("Obj");
    asset->AddActivationTrack(obj).AddClip(2.0, 2.0);
    Recorder rec;
    SignalTrack& s = asset->AddSignalTrack();
    s.AddMarker(1.0, "one");
    rec.Listen(s);
    PlayableDirector* d = MakeDirector(asset);
    // The clip covers 2.0 to 4.0, so applying the tracks at 0.5 would switch the object off;
    // starting with it on makes such a write visible.
    obj->SetActive(true);

    d->set_time(0.5);
    EXPECT_TRUE(obj->activeSelf()) << "untouched while stopped";
    d->set_time(-3.0);
    EXPECT_DOUBLE_EQ(d->time(), 0.0);
    d->set_time(99.0);
    EXPECT_DOUBLE_EQ(d->time(), 4.0) << "clamped to the duration";
    // 2.5 lies inside the clip and past the marker at 1.0. Switching the object off first means
    // that Play itself has to turn it on from the remembered time.
    d->set_time(2.5);
    obj->SetActive(false);
    d->Play();
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_TRUE(rec.raised.empty()) << "starting part-way in passes no earlier marker";
}

TEST_F(DirectorTest, RefusesBadInputWithAWarning) {
    PlayableDirector* empty = MakeDirector(nullptr);
    empty->Play();
    EXPECT_EQ(empty->state(), PlayState::Stopped);
    EXPECT_TRUE(Logged("has no timeline to play"));

    auto asset = std::make_shared<TimelineAsset>();
    asset->fixedDuration = 2.0;
    PlayableDirector* d = MakeDirector(asset);
    d->Play();
    Seconds(0.5);
    // NaN compares false with any number, so limiting the time to the timeline's range would not
    // catch it; it is refused and the playhead stays.
    d->set_time(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(d->time(), 0.5);
    EXPECT_TRUE(Logged("not a number"));
}

TEST_F(DirectorTest, PlayOnAwakeStartsOnceTheBuilderFilledItIn) {
    auto asset = std::make_shared<TimelineAsset>();
    asset->fixedDuration = 1.0;
    // Waking is put off until EndBatch, by which time the asset is set. No Play call follows, so
    // the Playing state comes from waking alone.
    runtime->BeginBatch();
    auto* d = engine::GameObject::Create("Director")->AddComponent<PlayableDirector>();
    d->playableAsset = asset;
    runtime->EndBatch();
    EXPECT_EQ(d->state(), PlayState::Playing);
}

TEST_F(DirectorTest, ReflectionReachesFieldsAndOperationsByName) {
    auto asset = std::make_shared<TimelineAsset>();
    asset->fixedDuration = 6.0;
    engine::GameObject* obj = engine::GameObject::Create("Obj");
    asset->AddActivationTrack(obj).AddClip(4.0, 1.0);
    PlayableDirector* d = MakeDirector(asset);
    const engine::TypeInfo& type = engine::TypeOf<PlayableDirector>();
    for (const char* field : {"playableAsset", "playOnAwake", "extrapolation", "time", "duration", "state"})
        EXPECT_NE(type.FindField(field), nullptr) << field;

    type.FindOperation("Play", 0)->invoke(*d, {});
    EXPECT_EQ(d->state(), PlayState::Playing);
    EXPECT_FALSE(obj->activeSelf());
    // A write through the field is a skip, taken up by the next frame.
    ASSERT_TRUE(type.FindField("time")->set(*d, engine::Value(4.5f)));
    // The frame starts from the written 4.5 and adds its own step of 0.125, giving 4.625, inside
    // the clip from 4.0 to 5.0. The value 4.5 is exact as a float, so passing through one loses
    // nothing.
    runtime->Tick();
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_DOUBLE_EQ(d->time(), 4.625);

    float duration = 0;
    type.FindField("duration")->get(*d).ToFloat(duration);
    EXPECT_FLOAT_EQ(duration, 6.0f);
    type.FindOperation("Stop", 0)->invoke(*d, {});
    EXPECT_EQ(d->state(), PlayState::Stopped);
}

}  // namespace
}  // namespace platform::timeline::testing
