/*
 * Tests cutscene playback at two levels: a small hand-wired scene for the controller's rules, and
 * the tutorial's opening as its builder lays it out. The controller hands its director to the
 * manager, which wakes and plays it; a skippable cutscene offers its button after five seconds of
 * game time, and pressing it jumps to just before the end. Once the tutorial is marked done, the
 * one-time path plays nothing and the controller hides itself. Since some effects come at once and
 * others only with the next Tick, the place of each Tick among the checks matters.
 */
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/flow/tutorial/cinematic_bars.h"
#include "game/flow/tutorial/timeline_controller.h"
#include "game/flow/tutorial/timeline_manager.h"
#include "game/flow/tutorial/tutorial_cutscene.h"
#include "tests/game/flow/tutorial/tutorial_fixture.h"

namespace game::testing {
namespace {

using platform::timeline::PlayableDirector;
using platform::timeline::PlayState;
using platform::timeline::TimelineAsset;

// One 8 s cutscene laid out as a scene builder would: manager, director, cutscene camera, bars,
// a hidden skip button and the controller tying them together.
class ControllerTest : public TutorialTest {
protected:
    // Wires everything inside one batch, so the controller wakes with its fields set. A second
    // call in the same test builds another full set and moves the pointers to it, leaving the
    // earlier objects in the scene.
    void Build(bool skippable) {
        runtime->BeginBatch();
        manager = engine::GameObject::Create("TimelineManager")->AddComponent<TimelineManager>();
        camera = engine::GameObject::Create("CutsceneCamera");
        camera->AddComponent<engine::Camera>();
        auto asset = std::make_shared<TimelineAsset>();
        asset->fixedDuration = 8.0;
        // The clip spans the full 8 seconds, so the track keeps the camera active for as long as
        // the cutscene plays.
        asset->AddActivationTrack(camera).AddClip(0.0, 8.0);
        director = engine::GameObject::Create("Director")->AddComponent<PlayableDirector>();
        director->playOnAwake = false;
        director->playableAsset = asset;
        // Starts inactive, so a test can tell whether playing has woken it.
        director->gameObject().SetActive(false);
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        bars = BuildCinematicBars(*canvas);
        button = engine::GameObject::Create("Skip", &canvas->transform())->AddComponent<engine::Button>();
        button->AddListener([this] { ++staleClicks; });  // left over from scene wiring
        button->gameObject().SetActive(false);
        controller = engine::GameObject::Create("Controller")->AddComponent<TimelineController>();
        controller->playableDirector = director;
        controller->skipButton = button;
        controller->timelineCmaera = camera;
        controller->CinematicBars = bars;
        controller->isSkipAble = skippable;
        runtime->EndBatch();
    }
    bool SkipShown() const { return button->gameObject().activeSelf(); }
    bool BarsPlaying(std::string_view state) const { return bars->GetCurrentAnimatorStateInfo(0).IsName(state); }

    TimelineManager* manager = nullptr;
    engine::GameObject* camera = nullptr;
    PlayableDirector* director = nullptr;
    engine::Animator* bars = nullptr;
    engine::Button* button = nullptr;
    TimelineController* controller = nullptr;
    int staleClicks = 0;
};

TEST_F(ControllerTest, WhenCreatedItDropsStaleListenersAndGoesAwayOnceTheTutorialIsDone) {
    Build(true);
    EXPECT_EQ(button->onClick.Count(), 0u);
    EXPECT_TRUE(controller->gameObject().activeSelf());

    // Marked before the second Build, so here the controller meets the finished tutorial as it
    // wakes.
    TutorialDone();
    Build(true);
    EXPECT_FALSE(controller->gameObject().activeSelf());
}

TEST_F(ControllerTest, PlayOneTimeAfterTheTutorialPlaysNothingAndHidesTheController) {
    Build(true);
    // Marked after Build, when the controller is already awake and active, so PlayOneTime has to
    // check for itself.
    TutorialDone();
    controller->PlayOneTime();
    EXPECT_FALSE(controller->gameObject().activeSelf());
    // Longer than the five-second button delay, so a wrongly started skip timer would have shown
    // the button by now.
    Seconds(6.0);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_FALSE(director->gameObject().activeSelf());
    EXPECT_FALSE(SkipShown());
    EXPECT_EQ(manager->playableDirector, nullptr);
}

TEST_F(ControllerTest, PlayGoesThroughTheManagerWhichWakesTheDirector) {
    Build(false);
    controller->PlayOneTime();
    EXPECT_TRUE(director->gameObject().activeSelf());
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_EQ(manager->playableDirector, director);
    EXPECT_TRUE(camera->activeSelf());
}

TEST_F(ControllerTest, ACutsceneThatCannotBeSkippedNeverShowsTheButton) {
    Build(false);
    controller->Play();
    // Runs past both the five-second delay and the 8-second length.
    Seconds(10.0);
    EXPECT_FALSE(SkipShown());
    EXPECT_EQ(button->onClick.Count(), 0u);
}

TEST_F(ControllerTest, TheSkipButtonComesAfterFiveScaledSecondsAndSkipsToJustBeforeTheEnd) {
    Build(true);
    controller->Play();
    Seconds(2.0);
    engine::Time::timeScale = 0.0f;  // paused: the delay waits too
    Seconds(10.0);
    EXPECT_FALSE(SkipShown());
    engine::Time::timeScale = 1.0f;
    // With the 2 seconds before the pause this makes 4.875 s of game time, and the next 0.125
    // completes the 5.
    Seconds(2.875);
    EXPECT_FALSE(SkipShown());
    Seconds(0.125);
    ASSERT_TRUE(SkipShown());
    // The director stands at 5.0 and not 15.0, so the ten paused seconds held back the timeline as
    // well as the button.
    EXPECT_DOUBLE_EQ(director->time(), 5.0);
    // The single listener is the skip handler, added as the button appears. Pressing the button
    // removes it again.
    EXPECT_EQ(button->onClick.Count(), 1u);

    ASSERT_TRUE(button->Press());
    EXPECT_EQ(staleClicks, 0);
    // The skip lands a tenth of a second before the end, 8.0 - 0.1, so the director still reaches
    // its end in the normal way.
    EXPECT_DOUBLE_EQ(director->time(), 7.9);
    EXPECT_FALSE(SkipShown());
    EXPECT_EQ(button->onClick.Count(), 0u);
    // Checked before any Tick: the skip itself turns the camera off, although the activation clip
    // still covers 7.9.
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_FALSE(controller->gameObject().activeSelf());
    // In this one step the bars enter their outgoing state and the director runs from 7.9 past 8.0
    // and stops.
    runtime->Tick();
    EXPECT_TRUE(BarsPlaying(kCinematicBarsOut));
    EXPECT_EQ(director->state(), PlayState::Stopped) << "the last tenth of a second plays out";
}

TEST_F(ControllerTest, ASkipDueAfterTheCutsceneEndedShowsNoButton) {
    Build(true);
    // The cutscene now ends at 3 s, two seconds before the button is due, so the pending delay
    // finds the director stopped and must leave the button hidden.
    director->playableAsset->fixedDuration = 3.0;
    controller->Play();
    Seconds(6.0);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_FALSE(SkipShown());
}

TEST_F(ControllerTest, WithoutAManagerTheCutsceneStillPlays) {
    Build(true);
    engine::Destroy(&manager->gameObject());
    // Destruction takes effect with the Tick, so without it the controller could still find the
    // manager.
    runtime->Tick();
    controller->Play();
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_TRUE(Logged("no TimelineManager in the scene"));
}

TEST_F(ControllerTest, BarsSlideInAndOutByTheirAnimatorState) {
    Build(false);
    auto* view = bars->GetComponent<CinematicBarsView>();
    runtime->Tick();
    EXPECT_FLOAT_EQ(view->Coverage(), 0.0f) << "hidden at rest";
    bars->Play(kCinematicBarsIn);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(view->Coverage(), 1.0f);
    EXPECT_FLOAT_EQ(view->topBar->anchoredPosition.y, 0.0f) << "fully in at the top edge";
    bars->Play(kCinematicBarsOut);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(view->Coverage(), 0.0f);
    // A bar at rest sits one bar height beyond its screen edge, which for the bottom bar is a
    // negative y, and slides to 0 when fully in.
    EXPECT_FLOAT_EQ(view->bottomBar->anchoredPosition.y, -kCinematicBarHeight);
}

// The opening cutscene of the tutorial mission, as BuildTutorialCutscene lays it out.
class OpeningCutsceneTest : public TutorialTest {
protected:
    OpeningCutsceneTest() {
        runtime->BeginBatch();
        player = engine::GameObject::Create("Player");
        player->transform().set_position({20, 0, 30});
        gameplayCamera = engine::GameObject::Create("Main Camera");
        gameplayCamera->set_tag("MainCamera");
        gameplayCamera->AddComponent<engine::Camera>();
        cutscene = BuildTutorialCutscene(player->transform(), *gameplayCamera);
        runtime->EndBatch();
        runtime->Tick();
    }
    float CameraDistance() const {
        return (cutscene.cutsceneCamera->transform().position() - player->transform().position()).magnitude();
    }
    // The end state shared by watching and skipping: the gameplay camera is main again and the
    // cutscene's own parts are hidden. The director must have stopped too, so after a skip a Tick
    // has to run before this is called.
    void ExpectHandedBack() const {
        EXPECT_EQ(engine::Camera::main(), gameplayCamera->GetComponent<engine::Camera>());
        EXPECT_FALSE(cutscene.cutsceneCamera->activeSelf());
        EXPECT_FALSE(cutscene.skipButton->gameObject().activeSelf());
        EXPECT_FALSE(cutscene.controller->gameObject().activeSelf());
        EXPECT_FALSE(cutscene.title->gameObject().activeSelf());
        EXPECT_EQ(cutscene.director->state(), PlayState::Stopped);
    }

    engine::GameObject* player = nullptr;
    engine::GameObject* gameplayCamera = nullptr;
    TutorialCutscene cutscene;
};

TEST_F(OpeningCutsceneTest, GlidesToThePlayerUnderBarsAndATitleThenHandsBack) {
    EXPECT_FALSE(cutscene.cutsceneCamera->activeSelf()) << "nothing plays by itself";
    cutscene.controller->PlayOneTime();
    EXPECT_EQ(engine::Camera::main(), cutscene.cutsceneCamera->GetComponent<engine::Camera>());
    EXPECT_FALSE(gameplayCamera->activeSelf());
    // Measured before any frame runs, as the reference for how far the camera has come by the end.
    const float start = CameraDistance();
    Seconds(2.0);
    EXPECT_TRUE(cutscene.bars->GetCurrentAnimatorStateInfo(0).IsName(kCinematicBarsIn));
    EXPECT_TRUE(cutscene.title->gameObject().activeSelf());
    EXPECT_EQ(cutscene.title->text, "Neon Sprawl");
    // Brings the run to 7.5 s, when the bars are already going out but the hand-back has yet to be
    // checked. One more second carries it past the end.
    Seconds(5.5);
    EXPECT_LT(CameraDistance(), start / 5) << "it has come down to the player";
    EXPECT_TRUE(cutscene.bars->GetCurrentAnimatorStateInfo(0).IsName(kCinematicBarsOut));
    Seconds(1.0);
    ExpectHandedBack();
}

TEST_F(OpeningCutsceneTest, SkippingEndsTheSameWayAsWatching) {
    cutscene.controller->PlayOneTime();
    Seconds(5.0);
    ASSERT_TRUE(cutscene.skipButton->gameObject().activeSelf());
    EXPECT_TRUE(cutscene.skipButton->Press());
    EXPECT_EQ(engine::Camera::main(), gameplayCamera->GetComponent<engine::Camera>()) << "at once, not at the end";
    // The camera is handed back by the press itself, but the director needs this step to play out
    // the remainder and stop.
    runtime->Tick();
    ExpectHandedBack();
}

TEST_F(OpeningCutsceneTest, OnceTheTutorialIsDoneTheGameplayCameraIsNeverTouched) {
    TutorialDone();
    cutscene.controller->PlayOneTime();
    // Longer than the 8.5 s after which the watched run has handed back, so a cutscene that
    // started would have had time to play through. The gameplay camera's own active flag is
    // checked because playing switches it off.
    Seconds(9.0);
    EXPECT_TRUE(gameplayCamera->activeSelf());
    EXPECT_FALSE(cutscene.cutsceneCamera->activeSelf());
}

}  // namespace
}  // namespace game::testing
