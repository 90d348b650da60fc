#pragma once
// What the game thread tells the sound device each frame: every voice that should be sounding (a
// source's clip and each of its one-shots) with its exact position, plus the listener's volume and
// pause. A snapshot owns its clips, so the audio thread can read their samples for as long as it
// holds the snapshot; it never reaches back into game objects.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

struct AudioVoice {
    std::uint64_t source = 0;  // the AudioSource's slot and generation, stable for its lifetime
    std::shared_ptr<const AudioClip> clip;
    bool oneShot = false;
    double position = 0;  // seconds into the clip
    float volume = 1.0f;  // 0..1, the source's volume times a one-shot's scale; 0 when muted
    float pitch = 1.0f;   // playback speed; 0 or less holds the voice silent
    bool loop = false;
    float pan = 0.0f;  // -1 fully left .. +1 fully right; 0 plays both channels at full level
};

struct AudioSnapshot {
    std::vector<AudioVoice> voices;
    float masterVolume = 1.0f;
    bool paused = false;
};

}  // namespace engine
