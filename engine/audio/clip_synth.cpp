#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/assets.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

void AddTone(std::vector<float>& out, std::size_t start, float hz, float seconds, float gain) {
    std::size_t n = static_cast<std::size_t>(seconds * ClipSynth::kRate);
    if (out.size() < start + n) out.resize(start + n, 0.0f);
    // The oscillator and the decay advance by recurrence (a rotation and a product per sample)
    // instead of sin and exp per sample: the game synthesises all its music at start-up.
    const double step = kTwoPi * static_cast<double>(hz) / ClipSynth::kRate;
    const double cosStep = std::cos(step), sinStep = std::sin(step);
    const double decayStep = std::exp(-3.0 / (static_cast<double>(seconds) * ClipSynth::kRate));
    double c = 1.0, s = 0.0, decay = 1.0;
    // The last 5 ms fade to silence: a note cut off while it still sounds is heard as a tick, at
    // every bar of a music loop and at its loop point.
    const std::size_t release = std::min<std::size_t>(n, ClipSynth::kRate / 200);
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / ClipSynth::kRate;
        float attack = std::min(1.0f, t / 0.005f);
        if (n - i <= release) attack *= static_cast<float>(n - i - 1) / static_cast<float>(release);
        out[start + i] += gain * attack * static_cast<float>(decay * s);
        double nc = c * cosStep - s * sinStep;
        s = s * cosStep + c * sinStep;
        c = nc;
        decay *= decayStep;
        if ((i & 1023) == 1023) {  // keep the phasor on the unit circle over long notes
            double r = std::sqrt(c * c + s * s);
            c /= r;
            s /= r;
        }
    }
}

}  // namespace

std::shared_ptr<AudioClip> ClipSynth::Tone(std::string name, float hz, float seconds, float gain) {
    std::vector<float> samples;
    AddTone(samples, 0, hz, seconds, gain);
    return Assets::Create<AudioClip>(std::move(name), std::move(samples), kRate);
}

std::shared_ptr<AudioClip> ClipSynth::Arpeggio(std::string name, const std::vector<float>& hz, float noteSeconds) {
    std::vector<float> samples;
    std::size_t step = static_cast<std::size_t>(noteSeconds * kRate);
    for (std::size_t i = 0; i < hz.size(); ++i) AddTone(samples, i * step, hz[i], noteSeconds * 1.5f, 0.4f);
    return Assets::Create<AudioClip>(std::move(name), std::move(samples), kRate);
}

std::shared_ptr<AudioClip> ClipSynth::Loop(std::string name, const std::vector<float>& rootsHz, float barSeconds) {
    std::vector<float> samples(static_cast<std::size_t>(barSeconds * kRate * rootsHz.size()), 0.0f);
    std::size_t bar = static_cast<std::size_t>(barSeconds * kRate);
    for (std::size_t b = 0; b < rootsHz.size(); ++b) {
        float root = rootsHz[b];
        for (float ratio : {1.0f, 1.25f, 1.5f}) AddTone(samples, b * bar, root * ratio, barSeconds, 0.15f);
        for (int beat = 0; beat < 4; ++beat)  // a soft pulse on every beat
            AddTone(samples, b * bar + beat * bar / 4, root / 2, barSeconds / 8, 0.2f);
    }
    samples.resize(bar * rootsHz.size());  // tails that ran past the loop end are cut for a clean loop
    return Assets::Create<AudioClip>(std::move(name), std::move(samples), kRate);
}

std::shared_ptr<AudioClip> ClipSynth::EngineHum(std::string name, float hz, float seconds) {
    if (!(hz >= 10.0f && hz <= 2000.0f)) hz = 55.0f;
    if (!(seconds >= 0.05f && seconds <= 10.0f)) seconds = 1.0f;
    const std::size_t n = static_cast<std::size_t>(seconds * kRate);
    const float length = static_cast<float>(n) / kRate;
    // Whole cycles per clip for every partial, and for the firing pulse, keep the loop seamless.
    auto cycles = [&](float f) { return std::max(1.0f, std::round(f * length)); };
    const float fundamental = cycles(hz), pulse = cycles(hz / 2);
    std::vector<float> samples(n);
    for (std::size_t i = 0; i < n; ++i) {
        float phase = static_cast<float>(i) / static_cast<float>(n);  // 0..1 over the clip
        float s = 0.5f * std::sin(kTwoPi * fundamental * phase) + 0.25f * std::sin(kTwoPi * 2 * fundamental * phase) +
                  0.12f * std::sin(kTwoPi * 3 * fundamental * phase);
        float throb = 0.8f + 0.2f * std::sin(kTwoPi * pulse * phase);
        samples[i] = 0.45f * s * throb;
    }
    return Assets::Create<AudioClip>(std::move(name), std::move(samples), kRate);
}

std::shared_ptr<AudioClip> ClipSynth::Gunshot(std::string name, std::uint32_t seed, float seconds) {
    if (!(seconds >= 0.05f && seconds <= 3.0f)) seconds = 0.4f;
    const std::size_t n = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> samples(n);
    std::uint32_t state = seed ? seed : 1;
    float lowPassed = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;  // xorshift32
        float noise = static_cast<float>(state) / 2147483648.0f - 1.0f;
        lowPassed += 0.35f * (noise - lowPassed);  // takes the hiss off the crack
        float t = static_cast<float>(i) / kRate;
        float crack = lowPassed * std::exp(-t / 0.03f);
        float thump = std::sin(kTwoPi * 70.0f * t) * std::exp(-t / 0.08f);
        float attack = std::min(1.0f, t / 0.001f);
        samples[i] = attack * (0.9f * crack + 0.6f * thump);
    }
    // Scaled to the effects' common peak rather than clipped (clipping a shot is heard as a buzz),
    // and faded over its last 4 ms so the tail of the thump does not end on a step.
    float peak = 0.0f;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    if (peak > 0.0f)
        for (float& v : samples) v *= kEffectPeak / peak;
    const std::size_t fade = std::min<std::size_t>(n, kRate / 250);
    for (std::size_t k = 0; k < fade; ++k) samples[n - 1 - k] *= static_cast<float>(k) / static_cast<float>(fade);
    return Assets::Create<AudioClip>(std::move(name), std::move(samples), kRate);
}

}  // namespace engine
