#pragma once
// TimelineController: one cutscene of the tutorial — its director, the cutscene camera, the
// letterbox bars and (when skippable) a skip button that appears 5 s of scaled time after Play.
// Cutscenes belong to the tutorial: once "tut" is saved as done, a controller switches its own
// object off when created, and PlayOneTime plays nothing.
//
// Skipping jumps the director to 0.1 s before its end, so the last instant's track state (camera
// hand-back, bars) is reached by the timeline itself, then drops the bars and the cutscene camera
// and switches the controller off.

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "platform/timeline/playable_director.h"

namespace game {

class TimelineController : public engine::Behaviour {
public:
    engine::Ref<platform::timeline::PlayableDirector> playableDirector;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::GameObject> timeLineEvent;
    engine::Ref<engine::GameObject> timelineCmaera;
    engine::Ref<engine::Animator> CinematicBars;
    bool isSkipAble = false;

    static constexpr float kSkipButtonDelay = 5.0f;
    static constexpr double kSkipLeadOut = 0.1;

    void Play();
    void PlayOneTime();
    void skip();
    void SkipTimeline();

    void Awake() override;
    static void Reflect(engine::TypeBuilder<TimelineController>& t);
};

}  // namespace game
