#pragma once
// FadeScreen: the black screen the helicopter's boarding and leaving happen behind. Each time its
// object is switched on it darkens over `fadeIn` seconds, stays black until `hold`, clears over
// `fadeOut` and switches itself off again (game time: a paused game pauses the fade).

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace game {

class FadeScreen : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    float fadeIn = 0.5f;
    float hold = 1.3f;  // seconds from the start until it begins to clear
    float fadeOut = 0.6f;

    void OnEnable() override;
    void Update() override;

    float elapsed() const { return elapsed_; }

    static void Reflect(engine::TypeBuilder<FadeScreen>& t);

private:
    float elapsed_ = 0.0f;
};

}  // namespace game
