/*
 * Runs activation, tween, camera-cut and animator tracks through a PlayableDirector and checks
 * what they do to the objects they are bound to. Apart from the easing test, each one builds an
 * asset in code, hands it to MakeDirector and calls Play. From there Seconds moves the playhead on
 * by whole frames, so its amounts add up, while set_time jumps to an absolute time. Checks right
 * after Play or set_time rely on these applying the tracks at once, without a frame in between.
 */
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "platform/timeline/playable_director.h"
#include "tests/platform/timeline/timeline_fixture.h"

namespace platform::timeline::testing {
namespace {

using TrackTest = TimelineTest;

TEST_F(TrackTest, ActivationFollowsClipsButLeavesOtherCodeAloneBetweenChanges) {
    auto asset = std::make_shared<TimelineAsset>();
    asset->fixedDuration = 6.0;
    engine::GameObject* obj = engine::GameObject::Create("Obj");
    ActivationTrack& track = asset->AddActivationTrack(obj);
    track.AddClip(1.0, 1.0);
    track.AddClip(3.0, 1.0);
    PlayableDirector* d = MakeDirector(asset);
    d->Play();
    // No frame has run since Play, so this state comes from evaluating time 0, which neither clip
    // (1 to 2 and 3 to 4) covers.
    EXPECT_FALSE(obj->activeSelf());
    Seconds(1.0);
    EXPECT_TRUE(obj->activeSelf()) << "a clip covers its start";
    obj->SetActive(false);  // a script hides it mid-clip
    Seconds(0.5);
    EXPECT_FALSE(obj->activeSelf()) << "play does not overrule it every frame";
    // The playhead goes from 1.5 through the gap at 2 to exactly 3.0, so the track changes from
    // hidden to shown again and writes the state.
    Seconds(1.5);
    EXPECT_TRUE(obj->activeSelf()) << "the next clip shows it again";
    Seconds(1.0);
    EXPECT_FALSE(obj->activeSelf()) << "a clip does not cover its end";
    // Both 4.0 and 4.5 lie after the last clip, so the track's own state does not change here;
    // only a write forced by the skip can hide the object again.
    obj->SetActive(true);
    d->set_time(4.5);
    EXPECT_FALSE(obj->activeSelf()) << "a skip sets the state outright";
}

TEST_F(TrackTest, EaseCurvesMeetTheirEnds) {
    struct Case {
        Ease ease;
        float half;
    };
    for (const Case& c :
         {Case{Ease::Linear, 0.5f}, Case{Ease::In, 0.25f}, Case{Ease::Out, 0.75f}, Case{Ease::InOut, 0.5f}}) {
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, 1.0f), 1.0f);
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, 0.5f), c.half);
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, 2.0f), 1.0f) << "clamped";
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, -1.0f), 0.0f) << "clamped";
    }
    // Linear and InOut both give 0.5 half-way, so these two points are what tell them apart.
    EXPECT_LT(ApplyEase(Ease::InOut, 0.1f), 0.1f) << "slow out of A";
    EXPECT_GT(ApplyEase(Ease::InOut, 0.9f), 0.9f) << "slow into B";
}

TEST_F(TrackTest, TweenMovesDuringItsClipAndHoldsTheEndPoseAfter) {
    auto asset = std::make_shared<TimelineAsset>();
    asset->fixedDuration = 6.0;
    engine::GameObject* obj = engine::GameObject::Create("Obj");
    obj->transform().set_position({0, 0, -5});
    const engine::Quaternion turned = engine::Quaternion::Euler(0, 90, 0);
    asset->AddTransformTweenTrack(&obj->transform())
        .AddClip(2.0, 2.0, {0, 0, 0}, {10, 0, 0}, engine::Quaternion::identity(), turned, Ease::Linear);
    PlayableDirector* d = MakeDirector(asset);
    d->Play();
    Seconds(1.0);
    // The clip's start pose has z = 0, so a start pose written too early would show here.
    EXPECT_FLOAT_EQ(obj->transform().position().z, -5.0f) << "untouched before its first clip";
    Seconds(2.0);
    // The playhead is at 3.0, half-way through the clip from 2 to 4: x is 5 of 10 and the turn 45
    // of 90 degrees.
    EXPECT_NEAR(obj->transform().position().x, 5.0f, 1e-4);
    EXPECT_NEAR(obj->transform().eulerAngles().y, 45.0f, 1e-2);
    Seconds(1.5);
    EXPECT_NEAR(obj->transform().position().x, 10.0f, 1e-4) << "the last frame of the clip lands on B";
    obj->transform().set_position({1, 1, 1});
    Seconds(0.5);
    EXPECT_FLOAT_EQ(obj->transform().position().x, 1.0f) << "the hold is written once, not every frame";

    // Going back before the clip first makes the next jump cross all of it, and the x = 1 set by
    // hand above means that reaching 10 takes a fresh write.
    d->set_time(1.0);
    d->set_time(5.0);  // a skip over the whole clip lands on B too
    EXPECT_NEAR(obj->transform().position().x, 10.0f, 1e-4);
    EXPECT_NEAR(obj->transform().eulerAngles().y, 90.0f, 1e-2);
}

TEST_F(TrackTest, CameraCutsTakeOverTheMainCameraAndGiveItBack) {
    auto camera = [](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::Camera>();
        return go;
    };
    engine::GameObject* gameplay = camera("Gameplay");
    gameplay->set_tag("MainCamera");
    engine::GameObject* wide = camera("Wide");
    engine::GameObject* close = camera("Close");
    wide->SetActive(false);
    close->SetActive(false);
    auto asset = std::make_shared<TimelineAsset>();
    asset->fixedDuration = 5.0;
    CameraCutTrack& cuts = asset->AddCameraCutTrack(gameplay);
    cuts.AddClip(0.0, 3.0, wide);
    cuts.AddClip(2.0, 2.0, close);  // overlaps the wide shot: the later clip wins
    PlayableDirector* d = MakeDirector(asset);

    d->Play();
    EXPECT_EQ(engine::Camera::main(), wide->GetComponent<engine::Camera>());
    EXPECT_FALSE(gameplay->activeSelf());
    // At 2.0 both shots cover the playhead, wide until 3.0 and close from 2.0 to 4.0.
    Seconds(2.0);
    EXPECT_EQ(engine::Camera::main(), close->GetComponent<engine::Camera>());
    EXPECT_FALSE(wide->activeSelf());
    // At 4.0 the close shot has ended and no clip covers the last second of the asset, so the
    // gameplay camera returns.
    Seconds(2.0);
    EXPECT_EQ(engine::Camera::main(), gameplay->GetComponent<engine::Camera>());
    EXPECT_FALSE(close->activeSelf());
    d->set_time(1.0);
    EXPECT_EQ(engine::Camera::main(), wide->GetComponent<engine::Camera>()) << "a backward skip cuts back";
}

TEST_F(TrackTest, AnimatorClipsPlayTheirStateWhenTheyStart) {
    auto controller = std::make_shared<engine::AnimatorController>();
    auto& machine = *controller->AddLayer("Base Layer").stateMachine;
    // No transitions are added between the states, so leaving Idle can only be the track's doing.
    for (const char* s : {"Idle", "Wave", "Bow", "Sit"}) machine.AddState(s);
    engine::GameObject* actor = engine::GameObject::Create("Actor");
    auto* animator = actor->AddComponent<engine::Animator>();
    animator->set_runtimeAnimatorController(controller);
    auto asset = std::make_shared<TimelineAsset>();
    asset->fixedDuration = 8.0;
    AnimatorTrack& track = asset->AddAnimatorTrack(animator);
    track.AddClip(1.0, 1.0, "Wave");
    track.AddClip(2.0, 1.0, "Bow");
    track.AddClip(3.0, 1.0, "Sit");
    PlayableDirector* d = MakeDirector(asset);
    auto playing = [&](const char* state) { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); };

    d->Play();
    Seconds(0.5);
    EXPECT_TRUE(playing("Idle"));
    // This reaches 1.125, one frame past Wave's start.
    Seconds(0.625);
    EXPECT_TRUE(playing("Wave"));
    d->set_time(3.5);  // skips over Bow's and Sit's starts: the later one is what plays
    runtime->Tick();
    EXPECT_TRUE(playing("Sit"));
    // 2.25 is inside Bow, past its start, so a backward skip has to play the clip it lands in even
    // though that start is not crossed going forwards.
    d->set_time(2.25);  // backwards into Bow's clip
    runtime->Tick();
    EXPECT_TRUE(playing("Bow"));
}

TEST_F(TrackTest, MutedTracksAndEmptyBindingsAreSkipped) {
    auto asset = std::make_shared<TimelineAsset>();
    engine::GameObject* obj = engine::GameObject::Create("Obj");
    asset->AddActivationTrack(obj).AddClip(0.0, 2.0);
    ActivationTrack& muted = asset->AddActivationTrack(obj);
    muted.AddClip(3.0, 1.0);
    muted.muted = true;
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    asset->AddActivationTrack(gone).AddClip(0.0, 1.0);
    asset->AddTransformTweenTrack(&gone->transform())
        .AddClip(0.0, 1.0, {}, {1, 1, 1}, engine::Quaternion::identity(), engine::Quaternion::identity());
    engine::Destroy(gone);
    // Lets the destroy take effect before Play, so that both tracks bound to this object start
    // with an empty binding; getting through Play is their test.
    runtime->Tick();
    obj->SetActive(false);
    PlayableDirector* d = MakeDirector(asset);
    d->Play();
    EXPECT_TRUE(obj->activeSelf());
    // No fixedDuration is set here, so the length comes from the clips: the muted one ends last,
    // at 3 + 1.
    EXPECT_DOUBLE_EQ(d->duration(), 4.0) << "a muted track still counts towards the length";
    d->set_time(3.5);
    EXPECT_FALSE(obj->activeSelf()) << "the muted clip does not show it";
}

}  // namespace
}  // namespace platform::timeline::testing
