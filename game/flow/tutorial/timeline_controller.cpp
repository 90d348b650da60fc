/*
 * Starts a cutscene's director, through the scene's TimelineManager when there is one, and offers
 * a way out of it. Play may schedule skip, which only reveals and wires the button; the click then
 * runs SkipTimeline, which moves the director close to its end and puts the cutscene's extras
 * away. The saved tutorial flag is read in Awake and PlayOneTime, while Play itself doesn't look
 * at it.
 */
#include "game/flow/tutorial/timeline_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/flow/tutorial/timeline_manager.h"
#include "keys/save_keys.h"

namespace game {

void TimelineController::Awake() {
    if (skipButton) skipButton->onClick.Clear();
    if (engine::PlayerPrefs::GetInt(SaveKeys::Tutorial) == 1) gameObject().SetActive(false);
}

void TimelineController::Play() {
    // The delayed call names its target by string, the same "skip" that Reflect registers, so the
    // two names have to change together.
    if (isSkipAble) Invoke("skip", kSkipButtonDelay);
    if (TimelineManager::Instance) {
        TimelineManager::Instance->PlayFromTimelines(playableDirector);
        return;
    }
    // A scene without a manager still gets its cutscene rather than a silent failure.
    engine::Debug::LogWarning("TimelineController on '" + gameObject().name() +
                              "': no TimelineManager in the scene; playing the director directly.");
    if (auto* director = playableDirector.Get()) {
        director->gameObject().SetActive(true);
        director->Play();
    }
}

void TimelineController::PlayOneTime() {
    if (engine::PlayerPrefs::GetInt(SaveKeys::Tutorial) != 0) {
        gameObject().SetActive(false);
        return;
    }
    Play();
}

void TimelineController::skip() {
    // A cutscene that already ended (or was never started) has nothing left to skip.
    auto* director = playableDirector.Get();
    if (!director || director->state() == platform::timeline::PlayState::Stopped) return;
    if (!skipButton) return;
    skipButton->gameObject().SetActive(true);
    // Clearing first keeps a single handler on the button when the cutscene is played more than
    // once. The handler holds a handle, not a bare this, so a click after the controller is gone
    // does nothing.
    skipButton->onClick.Clear();
    skipButton->AddListener([self = engine::Ref<TimelineController>(this)] {
        if (self) self->SkipTimeline();
    });
}

void TimelineController::SkipTimeline() {
    if (CinematicBars) CinematicBars->Play("CinematicBarsOut");
    if (skipButton) skipButton->gameObject().SetActive(false);
    // An 8 s cutscene jumps to 7.9 s; one shorter than the lead-out is clamped to 0 instead of a
    // negative time. The director isn't stopped here, so it plays the remainder itself.
    if (auto* director = playableDirector.Get()) director->set_time(std::max(0.0, director->duration() - kSkipLeadOut));
    if (skipButton) skipButton->onClick.Clear();
    if (timelineCmaera) timelineCmaera->SetActive(false);
    gameObject().SetActive(false);
}

void TimelineController::Reflect(engine::TypeBuilder<TimelineController>& t) {
    t.Base<engine::Behaviour>()
        .Field("playableDirector", &TimelineController::playableDirector)
        .Field("skipButton", &TimelineController::skipButton)
        .Field("timeLineEvent", &TimelineController::timeLineEvent)
        .Field("timelineCmaera", &TimelineController::timelineCmaera)
        .Field("CinematicBars", &TimelineController::CinematicBars)
        .Field("isSkipAble", &TimelineController::isSkipAble)
        .Operation("Play", &TimelineController::Play)
        .Operation("PlayOneTime", &TimelineController::PlayOneTime)
        .Operation("skip", &TimelineController::skip)
        .Operation("SkipTimeline", &TimelineController::SkipTimeline);
}

}  // namespace game
