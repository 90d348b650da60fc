#pragma once
// Sounds that belong to a place rather than to someone: a body falling where it died, a blast.
// PlaySoundAt makes a short-lived object at the point with a placed AudioSource, plays the clip
// after DELAYSECONDS of real time (so a body is heard landing, not dropping) and removes the
// object once the clip has played; it outlives whoever caused the sound. A missing clip or a
// point that is not finite plays nothing.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/spatial_audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/math/vector3.h"

namespace game {

void PlaySoundAt(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& position, float volume,
                 engine::SpatialRange range, float delaySeconds = 0.0f);

// The component PlaySoundAt puts on its object: waits, plays once, then removes its object.
class WorldSound final : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1.0f;
    float delay = 0.0f;

    void Update() override;
    static void Reflect(engine::TypeBuilder<WorldSound>& t);

private:
    float elapsed_ = 0.0f;
    bool started_ = false;
};

}  // namespace game
