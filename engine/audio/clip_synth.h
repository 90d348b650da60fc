#pragma once
// The game's sounds, synthesised at start-up: short tones and chords for the interface, a looping
// chord progression for the menu, simple rhythmic loops for the car radio. Deterministic output
// for a given name, so every run sounds the same.

#include <memory>
#include <string>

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
};

}  // namespace engine
