#pragma once
// Cinematic bars: the letterbox strips a cutscene slides over the top and bottom of the screen.
// Their animator plays a tiny controller — "CinematicBarsHidden" at rest, then "CinematicBarsIn"
// and "CinematicBarsOut", one non-looping pass of kCinematicBarsSeconds each — and
// CinematicBarsView slides the two black bars by whichever of those states is playing, so
// TimelineController and animator tracks drive the bars by state name alone.

#include <memory>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

inline constexpr std::string_view kCinematicBarsHidden = "CinematicBarsHidden";
inline constexpr std::string_view kCinematicBarsIn = "CinematicBarsIn";
inline constexpr std::string_view kCinematicBarsOut = "CinematicBarsOut";
inline constexpr float kCinematicBarsSeconds = 0.5f;
inline constexpr float kCinematicBarHeight = 90.0f;  // canvas units at the 1280x720 reference

std::shared_ptr<engine::AnimatorController> BuildCinematicBarsController();

class CinematicBarsView : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> bars;
    engine::Ref<engine::RectTransform> topBar;
    engine::Ref<engine::RectTransform> bottomBar;
    float barHeight = kCinematicBarHeight;

    // How far the bars are in, 0 (off screen) to 1 (fully in), from the animator's state.
    float Coverage() const;

    void LateUpdate() override;
    static void Reflect(engine::TypeBuilder<CinematicBarsView>& t);
};

// Builds "CinematicBars" under CANVAS (an object with a Canvas): two black full-width bars
// anchored to the top and bottom edges, an Animator playing BuildCinematicBarsController, and the
// view that slides them. Returns the animator to hand to TimelineController::CinematicBars.
engine::Animator* BuildCinematicBars(engine::GameObject& canvas);

}  // namespace game
