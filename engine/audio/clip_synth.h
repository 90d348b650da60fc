#pragma once
// The game's sounds, synthesised at start-up: short tones and chords for the interface, a looping
// chord progression for the menu, simple rhythmic loops for the car radio, the car engine's hum and
// gunshots. Deterministic output for the same arguments, so every run sounds the same.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

struct ClipSynth {
    static constexpr int kRate = 22050;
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
    // A gunshot: a crack of noise and a low thump, both decaying fast. SEED picks the noise, so
    // weapons can sound a little different and still the same on every run.
    static std::shared_ptr<AudioClip> Gunshot(std::string name, std::uint32_t seed = 1, float seconds = 0.4f);
};

}  // namespace engine
