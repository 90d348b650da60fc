#pragma once
// RenderSettings: the scene-wide look — sky, ambient light, distance fog, and how far anything is
// drawn at all. The sky is a material drawn behind everything: a vertical gradient from
// "_BottomColor" through "_HorizonColor" to "_TopColor", with a soft sun glow of "_SunColor" and
// "_SunSize" (0 = none) sitting low on the horizon, turned about the vertical by "_Rotation"
// degrees. No skybox (or a camera clearing to a solid colour) means the camera's background colour.
// Values are sanitised where they are used: distances that are negative, NaN or out of order
// fall back to the defaults and never fail a frame.

#include <memory>

#include "engine/math/color.h"
#include "engine/render/material.h"

namespace engine {

class Camera;

struct RenderSettings {
    static inline std::shared_ptr<Material> skybox;
    static inline Color ambientLight{0.32f, 0.33f, 0.40f, 1.0f};
    static inline bool fog = false;
    static inline Color fogColor{0.45f, 0.50f, 0.60f, 1.0f};
    static inline float fogStartDistance = 60.0f;
    static inline float fogEndDistance = 400.0f;
    // Renderers farther than this from the camera are neither drawn nor visible; 0 = the camera's
    // far plane. The quality level's table sets it.
    static inline float drawDistance = 0.0f;

    // A dusk gradient with a warm sun, the game's default sky.
    static std::shared_ptr<Material> CreateGradientSkybox();
    // Back to the defaults above (and no skybox): for tests and scene switches.
    static void Reset();

    // The distance cut-off in use for CAMERA: the smaller of drawDistance (when set) and its far plane.
    static float EffectiveDrawDistance(const Camera& camera);
    // Fog range in use: start >= 0 and end beyond it.
    static void EffectiveFog(float& start, float& end);
    // The render scale in use: Screen::renderScale clamped to 0.25..2 (1 for nonsense values).
    static float EffectiveRenderScale();
};

}  // namespace engine
