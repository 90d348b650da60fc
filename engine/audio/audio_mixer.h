#pragma once
// AudioMixer: the audio thread's side of sound. It keeps its own cursor for every voice so that
// playback stays sample-continuous between the game's snapshots, which arrive at the frame rate and
// carry positions that jitter with it. A snapshot voice is matched to the mixer voice of the same
// source, clip and kind whose cursor lies within kResyncSeconds of the game's position (less for a short one-shot),
// nearest pairs first; anything
// further away is a restart or a seek and starts over at the game's position. A voice the mixer
// finished before the game noticed stays as a silent marker until a snapshot drops it, so a
// one-shot's tail never plays twice.
//
// Invariant: every voice's clip pointer is owned by the snapshot the mixer currently holds.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/audio_voice.h"

namespace engine {

struct MixVoice {
    std::uint64_t source = 0;
    const AudioClip* clip = nullptr;
    bool oneShot = false;
    double cursor = 0;  // in the clip's samples
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool finished = false;
    float pan = 0.0f;
    // How far the game's position runs ahead of this cursor, in the clip's samples: a one-shot the
    // mixer first hears of a frame or two late still starts at its first sample (its attack is
    // the sound), and is matched against the game's position shifted by this much.
    double lead = 0;
    // The channel gains the last mix ended on (negative: not mixed yet). A new volume or pan is
    // reached by a ramp across the next buffer, because a step in gain is heard as a click.
    float mixedLeft = -1.0f, mixedRight = -1.0f;
};

// Keeps the sum of many loud voices (a gunfight next to the radio) inside -1..1 without the harsh
// hard clip: a sample that would go over kCeiling pulls the gain down at once, and the gain comes
// back up over about kReleaseSeconds.
struct BusLimiter {
    static constexpr float kCeiling = 0.95f;
    static constexpr float kReleaseSeconds = 0.25f;
    float gain = 1.0f;
    void Process(std::span<float> stereo, int outputRate);
};

// Clears STEREO (interleaved left/right float pairs) and mixes every voice into it at OUTPUTRATE:
// linear resampling by clip rate and pitch, looping voices wrap, others finish at their end, each
// voice panned by PanGains (spatial_audio.h). The sum is scaled by MASTERVOLUME (clamped to 0..1),
// passed through LIMITER when one is given, and limited to -1..1. PAUSED leaves silence and
// holds every cursor, as the listener's pause does.
void MixVoices(std::span<MixVoice> voices, int outputRate, float masterVolume, bool paused, std::span<float> stereo,
               BusLimiter* limiter = nullptr);

class AudioMixer {
public:
    static constexpr double kResyncSeconds = 0.2;
    // A new one-shot the game has already played for less than this starts from its beginning.
    static constexpr double kLateStartSeconds = 0.1;

    explicit AudioMixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 48000) {}

    // Takes SNAPSHOT as the state to play from now on; the mixer keeps it (and its clips).
    void Apply(AudioSnapshot snapshot);
    void Mix(std::span<float> stereo);
    // Hands back the snapshot the mixer held before the last Apply, so the game thread can free it.
    AudioSnapshot TakeRetired() { return std::move(retired_); }

    int outputRate() const { return outputRate_; }
    const std::vector<MixVoice>& voices() const { return voices_; }

private:
    int outputRate_;
    AudioSnapshot current_;
    AudioSnapshot retired_;
    std::vector<MixVoice> voices_;
    std::vector<MixVoice> next_;
    BusLimiter limiter_;
    // Scratch space for matching, kept between calls so the audio thread rarely allocates.
    struct Pair {
        double distance;
        std::size_t wanted, mixer;
    };
    std::vector<Pair> pairs_;
    std::vector<std::size_t> match_;
    std::vector<bool> taken_;
};

}  // namespace engine
