/*
 * Plays a clip at a fixed point through an object of its own. PlaySoundAt builds the object and
 * fills in its WorldSound, whose Update then waits, plays and destroys it, so the caller has
 * nothing to keep or clean up.
 */
#include "game/sound/world_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void PlaySoundAt(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& position, float volume,
                 engine::SpatialRange range, float delaySeconds) {
    if (!clip || !std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return;
    engine::GameObject* go = engine::GameObject::Create("WorldSound");
    go->transform().set_position(position);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 1.0f;
    source->minDistance = range.minDistance;
    source->maxDistance = range.maxDistance;
    auto* sound = go->AddComponent<WorldSound>();
    sound->clip = clip;
    // Values that are not finite become 0, since clamp does not stop NaN; a NaN delay would never
    // be reached and the object would never go away. Delays are cut to 5 s.
    sound->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    sound->delay = std::isfinite(delaySeconds) ? std::clamp(delaySeconds, 0.0f, 5.0f) : 0.0f;
}

void WorldSound::Update() {
    // Real time, as sound runs on it: a slow-motion kill still lands on time.
    elapsed_ += engine::Time::unscaledDeltaTime;
    if (!started_ && elapsed_ >= delay) {
        started_ = true;
        if (auto* source = gameObject().GetComponent<engine::AudioSource>()) source->PlayOneShot(clip, volume);
    }
    const float length = clip ? clip->length() : 0.0f;
    // With a delay of 0.45 s and a clip of 1 s, the object goes after 1.65 s. Destroying it sooner
    // would take the source away while it still sounds.
    if (started_ && elapsed_ >= delay + length + 0.2f) engine::Destroy(&gameObject());  // with the mixer's tail
}

void WorldSound::Reflect(engine::TypeBuilder<WorldSound>& t) {
    t.Base<engine::Behaviour>()
        .Field("clip", &WorldSound::clip)
        .Field("volume", &WorldSound::volume)
        .Field("delay", &WorldSound::delay);
}

}  // namespace game
