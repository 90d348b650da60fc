#pragma once
// The tutorial mission's opening cutscene, built into the scene being built: about 8 s of a
// camera gliding in over the city to the player, letterbox bars in, the "Neon Sprawl" title, and
// the bars out at the end. It hands the view back by its own camera cut track — the cutscene
// camera is switched off and the gameplay camera on from 0.1 s before the end, which is exactly
// where a skip lands — so playing through and skipping finish the same way.
//
// Nothing plays by itself: the tutorial mission calls controller->PlayOneTime() when it begins
// (which plays nothing once the tutorial is done). The skip button appears 5 s in.

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/flow/tutorial/timeline_controller.h"
#include "game/flow/tutorial/timeline_manager.h"
#include "platform/timeline/playable_director.h"

namespace game {

inline constexpr double kTutorialCutsceneSeconds = 8.0;

struct TutorialCutscene {
    engine::GameObject* root = nullptr;  // "TutorialCutscene"
    platform::timeline::PlayableDirector* director = nullptr;
    TimelineController* controller = nullptr;
    TimelineManager* manager = nullptr;  // the one this builder adds; the scene's first one is Instance
    engine::GameObject* cutsceneCamera = nullptr;
    engine::Animator* bars = nullptr;
    engine::Button* skipButton = nullptr;
    engine::Text* title = nullptr;
};

// PLAYER is where the camera glides to (read now, when the scene is built); GAMEPLAYCAMERA is the
// object switched off for the cutscene and back on at its end.
TutorialCutscene BuildTutorialCutscene(engine::Transform& player, engine::GameObject& gameplayCamera);

}  // namespace game
