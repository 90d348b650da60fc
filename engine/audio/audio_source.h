#pragma once
// AudioSource: plays one clip at a time (and any number of one-shots on top) with volume, pitch and
// loop. Playback time advances in real (unscaled) time, as sound does not slow down with the game's
// time scale; the listener's pause holds every source. Output goes to the installed audio backend:
// the silent one here keeps exact playback state, so the game behaves the same with and without a
// sound device.
//
// A spatial source (spatialBlend 1) is heard from its object's position: quieter with distance
// from the listener point (minDistance..maxDistance, see spatial_audio.h) and panned to its side;
// blends between 0 and 1 mix the plain and the placed sound. Sources with ducksUnderGunfire (music)
// follow MusicDucking.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/listener_point.h"
#include "engine/audio/spatial_audio.h"
#include "engine/core/behaviour.h"

namespace engine {

class AudioSource final : public Behaviour {
public:
    // How long a one-shot stays in the snapshots past its end, for a mixer that started it late.
    static constexpr double kOneShotTailSeconds = 0.12;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // clamped to 0..1 when played
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0.0f;  // 0 plain (interface, music) .. 1 placed in the world
    float minDistance = SpatialRange::kDefaultMin;
    float maxDistance = SpatialRange::kDefaultMax;
    bool ducksUnderGunfire = false;

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    float time() const { return static_cast<float>(position_); }
    int activeOneShots() const { return static_cast<int>(oneShots_.size()); }
    // Appends what this source should sound right now (its clip while playing, then each one-shot)
    // for the audio output's snapshot, placed for LISTENER and scaled by DUCKGAIN when it ducks.
    void AppendVoices(std::vector<AudioVoice>& out, const ListenerPose& listener = {}, float duckGain = 1.0f) const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<AudioSource>& t);

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        double position;
        float volumeScale;
        bool fresh;  // not yet advanced by an update
    };
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    bool fresh_ = false;
    std::vector<OneShot> oneShots_;
};

struct AudioListener {
    static inline float volume = 1.0f;  // master volume, 0..1
    static inline bool pause = false;
};

}  // namespace engine
