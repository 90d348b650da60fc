// The action sounds. Each is built from a few parts (noise bursts through a one-pole filter,
// decaying sines with falling pitch) and then scaled to one peak, so that mixing levels are set by
// the game's volumes and not by accidents of synthesis.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/clip_synth.h"
#include "engine/core/assets.h"

namespace engine {
namespace {

constexpr float kEffectTwoPi = 6.28318530718f;
constexpr float kEffectRate = static_cast<float>(ClipSynth::kRate);

struct EffectNoise {
    std::uint32_t state;
    explicit EffectNoise(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {  // xorshift32, -1..1
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kEffectRate));
}

// Adds a burst of noise at START seconds: one-pole low-passed by LOWPASS (0..1, 1 = untouched),
// optionally high-passed by taking the low-passed part off again, decaying with time constant TAU.
void AddNoiseBurst(std::vector<float>& out, EffectNoise& noise, float start, float tau, float lowPass, float gain,
                   bool highPass = false) {
    const auto first = static_cast<std::size_t>(start * kEffectRate);
    float low = 0.0f;
    for (std::size_t i = first; i < out.size(); ++i) {
        const float t = static_cast<float>(i - first) / kEffectRate;
        if (t > 8 * tau) break;
        const float n = noise.Next();
        low += lowPass * (n - low);
        const float shaped = highPass ? n - low : low;
        const float attack = std::min(1.0f, t / 0.0015f);
        out[i] += gain * attack * shaped * std::exp(-t / tau);
    }
}

// Adds a decaying sine from HZ gliding to HZ * GLIDE over its life (a drum's or a body's thump).
void AddThump(std::vector<float>& out, float start, float hz, float glide, float tau, float gain) {
    const auto first = static_cast<std::size_t>(start * kEffectRate);
    double phase = 0;
    const float life = 6 * tau;
    for (std::size_t i = first; i < out.size(); ++i) {
        const float t = static_cast<float>(i - first) / kEffectRate;
        if (t > life) break;
        const float f = hz * std::pow(glide, t / life);
        phase += kEffectTwoPi * f / kEffectRate;
        const float attack = std::min(1.0f, t / 0.002f);
        out[i] += gain * attack * std::sin(static_cast<float>(phase)) * std::exp(-t / tau);
    }
}

// Scales to PEAK and makes the last few milliseconds fall to zero, so a clip never ends on a step.
std::shared_ptr<AudioClip> Finish(std::string name, std::vector<float> samples, float peak = ClipSynth::kEffectPeak) {
    float max = 0.0f;
    for (float s : samples) max = std::max(max, std::abs(s));
    if (max > 0.0f)
        for (float& s : samples) s *= peak / max;
    const std::size_t fade = std::min<std::size_t>(samples.size(), static_cast<std::size_t>(0.004f * kEffectRate));
    for (std::size_t k = 0; k < fade; ++k) samples[samples.size() - 1 - k] *= static_cast<float>(k) / fade;
    return Assets::Create<AudioClip>(std::move(name), std::move(samples), ClipSynth::kRate);
}

}  // namespace

std::shared_ptr<AudioClip> ClipSynth::Footstep(std::string name, std::uint32_t seed, StepStyle style) {
    const float seconds = std::isfinite(style.seconds) ? std::clamp(style.seconds, 0.06f, 0.6f) : 0.16f;
    const float bright = std::isfinite(style.brightness) ? std::clamp(style.brightness, 0.0f, 1.0f) : 0.5f;
    std::vector<float> s = Silence(seconds);
    EffectNoise noise(seed);
    // Heel, then the ball of the foot a few centiseconds later, a little softer.
    AddNoiseBurst(s, noise, 0.0f, 0.012f + 0.02f * (1 - bright), 0.08f + 0.6f * bright, 0.8f);
    AddNoiseBurst(s, noise, 0.035f, 0.01f + 0.03f * (1 - bright), 0.06f + 0.5f * bright, 0.45f);
    const float thump = std::isfinite(style.thumpHz) ? std::clamp(style.thumpHz, 40.0f, 400.0f) : 110.0f;
    AddThump(s, 0.0f, thump, 0.7f, 0.015f, 0.6f);
    if (style.ringHz > 0.0f && std::isfinite(style.ringHz)) AddThump(s, 0.0f, style.ringHz, 0.98f, 0.03f, 0.25f);
    return Finish(std::move(name), std::move(s), 0.7f);
}

std::shared_ptr<AudioClip> ClipSynth::Reload(std::string name, std::uint32_t seed, float pitch, float seconds) {
    pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.3f, 3.0f) : 1.0f;
    seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.4f, 4.0f) : 1.2f;
    std::vector<float> s = Silence(seconds);
    EffectNoise noise(seed);
    auto click = [&](float at, float hz, float gain) {
        AddNoiseBurst(s, noise, at, 0.004f, 0.9f, gain, true);
        AddThump(s, at, hz * pitch, 0.9f, 0.012f, 0.5f * gain);
    };
    click(0.05f, 1800.0f, 0.8f);                         // the magazine released
    AddNoiseBurst(s, noise, 0.12f, 0.05f, 0.2f, 0.15f);  // and slid out
    click(0.55f * seconds, 1400.0f, 1.0f);               // the fresh one seated
    click(0.8f * seconds, 2400.0f, 0.9f);                // the slide or bolt racked
    click(0.8f * seconds + 0.07f, 1900.0f, 0.8f);
    return Finish(std::move(name), std::move(s), 0.7f);
}

std::shared_ptr<AudioClip> ClipSynth::EmptyClick(std::string name) {
    std::vector<float> s = Silence(0.07f);
    EffectNoise noise(77);
    AddNoiseBurst(s, noise, 0.0f, 0.003f, 0.95f, 1.0f, true);
    AddThump(s, 0.0f, 3200.0f, 0.95f, 0.006f, 0.4f);
    return Finish(std::move(name), std::move(s), 0.6f);
}

std::shared_ptr<AudioClip> ClipSynth::Punch(std::string name, std::uint32_t seed) {
    std::vector<float> s = Silence(0.22f);
    EffectNoise noise(seed);
    AddThump(s, 0.0f, 140.0f, 0.4f, 0.03f, 1.0f);
    AddNoiseBurst(s, noise, 0.0f, 0.012f, 0.45f, 0.8f);  // the slap of the glove
    return Finish(std::move(name), std::move(s));
}

std::shared_ptr<AudioClip> ClipSynth::BodyHit(std::string name, std::uint32_t seed) {
    std::vector<float> s = Silence(0.16f);
    EffectNoise noise(seed);
    AddThump(s, 0.0f, 180.0f, 0.5f, 0.02f, 0.9f);
    AddNoiseBurst(s, noise, 0.0f, 0.008f, 0.3f, 0.6f);
    return Finish(std::move(name), std::move(s), 0.75f);
}

std::shared_ptr<AudioClip> ClipSynth::BodyFall(std::string name, std::uint32_t seed) {
    std::vector<float> s = Silence(0.7f);
    EffectNoise noise(seed);
    AddThump(s, 0.0f, 75.0f, 0.5f, 0.06f, 1.0f);
    AddNoiseBurst(s, noise, 0.0f, 0.05f, 0.12f, 0.9f);
    AddThump(s, 0.18f, 95.0f, 0.6f, 0.04f, 0.6f);  // an arm, a leg
    AddNoiseBurst(s, noise, 0.18f, 0.04f, 0.15f, 0.5f);
    AddNoiseBurst(s, noise, 0.3f, 0.03f, 0.1f, 0.25f);
    return Finish(std::move(name), std::move(s));
}

std::shared_ptr<AudioClip> ClipSynth::Explosion(std::string name, std::uint32_t seed) {
    std::vector<float> s = Silence(2.2f);
    EffectNoise noise(seed);
    AddThump(s, 0.0f, 60.0f, 0.4f, 0.25f, 1.0f);
    AddNoiseBurst(s, noise, 0.0f, 0.02f, 0.7f, 0.9f);   // the crack of the blast front
    AddNoiseBurst(s, noise, 0.0f, 0.45f, 0.05f, 1.6f);  // the roar and the debris
    return Finish(std::move(name), std::move(s));
}

std::shared_ptr<AudioClip> ClipSynth::Siren(std::string name, bool yelp) {
    // The wail's period T and centre pitch fc give fc * T whole cycles per clip: the sweep's sine
    // integrates to zero over a period, so the phase at the end is the phase at the start.
    const float period = yelp ? 0.3f : 2.4f;
    const float centre = std::round(950.0f * period) / period;
    const float depth = yelp ? 300.0f : 380.0f;
    const std::size_t n = static_cast<std::size_t>(std::lround(period * kEffectRate));
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kEffectRate;
        const float w = kEffectTwoPi * t / period;
        // The phase of fc + depth * sin(w), integrated in closed form (no drift over the clip).
        const float phase = kEffectTwoPi * centre * t + depth * period * (1.0f - std::cos(w));
        s[i] = 0.7f * std::sin(phase) + 0.2f * std::sin(3 * phase) + 0.08f * std::sin(5 * phase);
    }
    float max = 0.0f;
    for (float v : s) max = std::max(max, std::abs(v));
    for (float& v : s) v *= 0.6f / max;  // no end fade: the clip loops
    return Assets::Create<AudioClip>(std::move(name), std::move(s), kRate);
}

std::shared_ptr<AudioClip> ClipSynth::PhoneKey(std::string name, int key) {
    static constexpr float kRows[] = {697.0f, 770.0f, 852.0f, 941.0f};
    static constexpr float kColumns[] = {1209.0f, 1336.0f, 1477.0f};
    if (key < 0 || key > 11) key = 0;
    // 1..9 on three rows, then * 0 # on the bottom row, as on a phone's keypad.
    const int cell = key == 0 ? 10 : key == 10 ? 9 : key == 11 ? 11 : key - 1;
    const float low = kRows[cell / 3], high = kColumns[cell % 3];
    std::vector<float> s = Silence(0.12f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kEffectRate;
        const float envelope = std::min(1.0f, t / 0.004f) * std::min(1.0f, (0.12f - t) / 0.01f);
        s[i] = envelope * (std::sin(kEffectTwoPi * low * t) + std::sin(kEffectTwoPi * high * t));
    }
    return Finish(std::move(name), std::move(s), 0.5f);
}

}  // namespace engine
