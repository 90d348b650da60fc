#pragma once
// The game's sounds, synthesised at start-up: short tones and chords for the interface, a looping
// chord progression for the menu, simple rhythmic loops for the car radio, the car engine's hum,
// gunshots and the rest of the action (steps, reloads, fists, bodies, blasts, sirens, phone keys). Deterministic output for the same arguments, so every run sounds the same.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

struct ClipSynth {
    static constexpr int kRate = 44100;
    // A single tone with a short attack and exponential decay.
    static std::shared_ptr<AudioClip> Tone(std::string name, float hz, float seconds, float gain = 0.5f);
    // Notes one after another (a jingle): each note lasts noteSeconds.
    static std::shared_ptr<AudioClip> Arpeggio(std::string name, const std::vector<float>& hz, float noteSeconds);
    // A loopable music bed: a chord per bar over a pulse, bars of barSeconds.
    static std::shared_ptr<AudioClip> Loop(std::string name, const std::vector<float>& rootsHz, float barSeconds);
    // A car engine's idle hum that loops without a click: the fundamental and its harmonics are
    // rounded to whole cycles per clip, so the last sample leads back into the first. The game
    // raises the source's pitch with the revs. Hz and seconds out of range fall back to 55 and 1.
    static std::shared_ptr<AudioClip> EngineHum(std::string name, float hz = 55.0f, float seconds = 1.0f);
    // A gunshot: a crack of noise and a low thump, both decaying fast, scaled to kEffectPeak. SEED
    // picks the noise, so weapons can sound a little different and still the same on every run.
    static std::shared_ptr<AudioClip> Gunshot(std::string name, std::uint32_t seed = 1, float seconds = 0.4f);

    // The action sounds (clip_synth_effects.cpp). Every one is scaled to a peak of kEffectPeak, so
    // each is clearly audible and none clips on its own; SEED varies the noise between takes.
    static constexpr float kEffectPeak = 0.85f;
    struct StepStyle {
        float brightness = 0.5f;  // 0 dull (grass) .. 1 sharp (tiles): how much hiss the scuff keeps
        float thumpHz = 110.0f;   // the heel's body
        float ringHz = 0.0f;      // a metal plate's ring, 0 for none
        float seconds = 0.16f;
    };
    static std::shared_ptr<AudioClip> Footstep(std::string name, std::uint32_t seed, StepStyle style);
    // The weapon's magazine out, magazine in and the slide or bolt; PITCH scales the clicks (a
    // rifle's parts are bigger and lower). About SECONDS long, the reload's own duration.
    static std::shared_ptr<AudioClip> Reload(std::string name, std::uint32_t seed, float pitch, float seconds);
    // The dry click of a trigger on an empty chamber.
    static std::shared_ptr<AudioClip> EmptyClick(std::string name);
    // A fist landing: a low body blow and a slap.
    static std::shared_ptr<AudioClip> Punch(std::string name, std::uint32_t seed);
    // A round striking a body: short and dull.
    static std::shared_ptr<AudioClip> BodyHit(std::string name, std::uint32_t seed);
    // A body hitting the ground: the torso, then the limbs a moment later.
    static std::shared_ptr<AudioClip> BodyFall(std::string name, std::uint32_t seed);
    // A blast: a falling sub-bass boom under a long roar of low noise.
    static std::shared_ptr<AudioClip> Explosion(std::string name, std::uint32_t seed);
    // A police siren's wail that loops without a click: the rise and fall repeats once per clip
    // and the carrier completes whole cycles over it. YELP makes the fast, short variant.
    static std::shared_ptr<AudioClip> Siren(std::string name, bool yelp);
    // A phone key's two-tone beep (the dialling tones; KEY 0..9, 10 is * and 11 is #).
    static std::shared_ptr<AudioClip> PhoneKey(std::string name, int key);
};

}  // namespace engine
