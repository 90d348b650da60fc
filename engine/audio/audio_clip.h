#pragma once
// AudioClip: a sound the game plays — mono 32-bit float samples at a sample rate. The game's clips
// are synthesised at start-up, so it needs no downloaded assets. Clips are shared assets (see
// engine/core/assets.h); sources hold them by shared pointer.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class AudioClip final : public Object {
public:
    AudioClip() = default;
    AudioClip(std::vector<float> samples, int frequency)
        : samples_(std::move(samples)), frequency_(frequency > 0 ? frequency : 44100) {}

    int frequency() const { return frequency_; }
    int samplesCount() const { return static_cast<int>(samples_.size()); }
    float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(frequency_); }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::vector<float> samples_;
    int frequency_ = 44100;
};

}  // namespace engine
