/*
 * Keeps a short-lived copy of the saved effects volume, so frequent sounds can ask for it cheaply.
 */
#include "game/sound/effects_volume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "keys/save_keys.h"

namespace game {

float EffectsVolume() {
    // Far enough in the past that the first call always reads the setting.
    static double readAt = -1e9;
    static float cached = 1.0f;
    const double now = engine::Time::realtimeSinceStartup;
    if (std::abs(now - readAt) >= 0.5) {
        readAt = now;
        const float v = engine::PlayerPrefs::GetFloat(SaveKeys::SfxVolume, 1.0f);
        // Clamp would let NaN through, so it is caught first and becomes full volume.
        cached = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
    }
    return cached;
}

}  // namespace game
