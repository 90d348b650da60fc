/*
 * Turns the time since activation into the image's alpha each frame, then deactivates the object,
 * so the next activation restarts the fade from zero.
 */
#include "game/vehicles/driving/fade_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace game {

void FadeScreen::OnEnable() { elapsed_ = 0.0f; }

void FadeScreen::Update() {
    elapsed_ += engine::Time::deltaTime;
    float alpha = 1.0f;
    // With the default times, 0.25 s gives 0.25 / 0.5 = 0.5 and 1.6 s gives 1 - 0.3 / 0.6 = 0.5. A
    // zero duration skips the division.
    if (elapsed_ < fadeIn) alpha = fadeIn > 0 ? elapsed_ / fadeIn : 1.0f;
    else if (elapsed_ > hold) alpha = fadeOut > 0 ? 1.0f - (elapsed_ - hold) / fadeOut : 0.0f;
    if (engine::Image* i = image.Get()) i->color.a = engine::Mathf::Clamp01(alpha);
    if (elapsed_ >= hold + fadeOut) gameObject().SetActive(false);
}

void FadeScreen::Reflect(engine::TypeBuilder<FadeScreen>& t) {
    t.Base<engine::Behaviour>()
        .Field("image", &FadeScreen::image)
        .Field("fadeIn", &FadeScreen::fadeIn)
        .Field("hold", &FadeScreen::hold)
        .Field("fadeOut", &FadeScreen::fadeOut);
}

}  // namespace game
