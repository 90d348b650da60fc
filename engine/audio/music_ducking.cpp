#include "engine/audio/music_ducking.h"

#include <algorithm>
#include <cmath>

namespace engine {

float MusicDucking::Gain(double now) {
    if (depth_ <= 0.0f || !std::isfinite(now)) return 1.0f;
    const double t = now - start_;
    double dip;  // 0..1 of the full depth
    if (t < 0) dip = 0;
    else if (t < kAttack) dip = t / kAttack;
    else if (t < kAttack + kHold) dip = 1;
    else if (t < kAttack + kHold + kRelease) dip = 1 - (t - kAttack - kHold) / kRelease;
    else dip = 0;
    return 1.0f - depth_ * static_cast<float>(dip);
}

void MusicDucking::Trigger(double now, float depth) {
    if (!std::isfinite(now)) return;
    depth = std::isfinite(depth) ? std::clamp(depth, 0.0f, 0.95f) : kDefaultDepth;
    const float current = 1.0f - Gain(now);  // how far down the music is right now
    depth_ = std::max(depth, current);
    // Start the attack part-way, at the level already reached, so the dip never jumps up first.
    const double reached = depth_ > 0.0f ? static_cast<double>(current / depth_) : 0.0;
    start_ = now - kAttack * std::clamp(reached, 0.0, 1.0);
}

void MusicDucking::Reset() {
    start_ = -1e9;
    depth_ = 0.0f;
}

}  // namespace engine
