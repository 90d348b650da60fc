#include "game/sound/police_siren.h"

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "game/sound/action_sound_bank.h"
#include "game/sound/effects_volume.h"

namespace game {

void AddPoliceSiren(engine::GameObject& car) {
    engine::GameObject* speaker = engine::GameObject::Create("Siren", &car.transform());
    speaker->transform().localPosition = {0, 1.6f, 0};  // on the roof
    auto* source = speaker->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = ActionSoundBank::Get().sirenWail;
    source->loop = true;
    source->spatialBlend = 1.0f;
    source->minDistance = 8.0f;
    source->maxDistance = kSirenRange;
    source->volume = 0.55f * EffectsVolume();
    // A pitch a hair off the others keeps several cars from locking into one wail.
    source->pitch = SoundVariety().Range(0.97f, 1.03f);
    source->Play();
}

}  // namespace game
