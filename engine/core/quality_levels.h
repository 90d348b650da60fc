#pragma once
// The game's five graphics quality levels, from "Very Low" (0) to "Ultra" (4), each a fixed set of
// render settings the renderer reads through Current(). Setting a level writes
// QualitySettings::qualityLevel and Screen::renderScale; a level outside 0..4 is clamped with a
// warning. Current() clamps too, so a stray value written straight into QualitySettings still
// reads as a real level.

#include <optional>
#include <span>
#include <string_view>

namespace engine {

struct QualityLevel {
    std::string_view name;
    bool shadows;
    float shadowDistance;  // metres from the camera that cast shadows; 0 with shadows off
    float drawDistance;    // metres to the far clip plane
    float renderScale;     // fraction of the window's resolution rendered, upscaled after
    int pointLightBudget;  // most point lights lit per frame; the nearest win
    int antiAliasing;      // multisample count: 0 (off), 2, 4 or 8
};

struct QualityLevels {
    static constexpr int kCount = 5;

    static std::span<const QualityLevel> All();
    // Level INDEX clamped into 0..kCount-1 (without a warning).
    static const QualityLevel& Get(int index);
    // The index of the level called NAME (exact, letter case ignored); nullopt otherwise.
    static std::optional<int> IndexOf(std::string_view name);

    // Applies level INDEX and returns the index applied.
    static int Set(int index);
    static const QualityLevel& Current();
    static int CurrentIndex();
};

}  // namespace engine
