/*
 * Supplies the default look and turns freely writable settings into usable numbers. The Effective
 * functions leave the stored fields alone and work out any fallback on each call. A bad value
 * therefore stays readable as it was set.
 */
#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/render/camera.h"

namespace engine {

std::shared_ptr<Material> RenderSettings::CreateGradientSkybox() {
    auto sky = Assets::Create<Material>("Gradient Sky", "Skybox/Gradient");
    sky->SetColor("_TopColor", {0.10f, 0.09f, 0.28f, 1});
    sky->SetColor("_HorizonColor", {0.95f, 0.45f, 0.45f, 1});
    sky->SetColor("_BottomColor", {0.12f, 0.10f, 0.16f, 1});
    sky->SetColor("_SunColor", {1.0f, 0.75f, 0.45f, 1});
    sky->SetFloat("_SunSize", 0.04f);
    sky->SetFloat("_Rotation", 0.0f);
    return sky;
}

// Repeats the header's initialisers, so a changed default has to change in both places.
void RenderSettings::Reset() {
    skybox = nullptr;
    ambientLight = {0.32f, 0.33f, 0.40f, 1.0f};
    fog = false;
    fogColor = {0.45f, 0.50f, 0.60f, 1.0f};
    fogStartDistance = 60.0f;
    fogEndDistance = 400.0f;
    drawDistance = 0.0f;
}

float RenderSettings::EffectiveDrawDistance(const Camera& camera) {
    const float far = camera.effectiveFar();
    // A set distance can shorten the view but not extend it: 900 with a far plane of 500 gives
    // 500.
    return std::isfinite(drawDistance) && drawDistance > 0 ? std::min(drawDistance, far) : far;
}

void RenderSettings::EffectiveFog(float& start, float& end) {
    start = std::isfinite(fogStartDistance) && fogStartDistance >= 0 ? fogStartDistance : 60.0f;
    // Compared with the start just chosen: start 500 and end 400 give 840.
    end = std::isfinite(fogEndDistance) && fogEndDistance > start ? fogEndDistance : start + 340.0f;
}

float RenderSettings::EffectiveRenderScale() {
    const float s = Screen::renderScale;
    // Finiteness is tested first because clamp cannot mend NaN; 3 gives 2, while -1 gives 1.
    return std::isfinite(s) && s > 0 ? std::clamp(s, 0.25f, 2.0f) : 1.0f;
}

}  // namespace engine
