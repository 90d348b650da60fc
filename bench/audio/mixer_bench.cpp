// What the audio thread pays per buffer: mixing 1024 frames of 48 kHz stereo (21.3 ms of sound)
// from N voices (looping, so none finishes during the run), panned and through the bus limiter.
// A fight in a crowd is a few dozen voices; the buffer's budget is its own duration.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_synth.h"

namespace {

using namespace engine;

void MixBuffer(benchmark::State& state) {
    const auto voices = static_cast<std::size_t>(state.range(0));
    const auto shot = std::make_shared<AudioClip>(std::vector<float>(22050, 0.3f), 22050);
    AudioMixer mixer(48000);
    AudioSnapshot snapshot;
    for (std::size_t v = 0; v < voices; ++v)
        snapshot.voices.push_back({v + 1, shot, v % 2 == 0, 0.01 * static_cast<double>(v), 0.5f, 1.0f, true,
                                   static_cast<float>(v % 5) / 2.5f - 0.8f});
    mixer.Apply(std::move(snapshot));
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.Mix(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = static_cast<double>(voices);
}
BENCHMARK(MixBuffer)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

// Start-up cost of synthesising every action clip the game ships.
void SynthesiseEffects(benchmark::State& state) {
    for (auto _ : state) {
        auto a = ClipSynth::Explosion("e", 1);
        auto b = ClipSynth::Siren("s", false);
        auto c = ClipSynth::Reload("r", 2, 1.0f, 2.0f);
        auto d = ClipSynth::Footstep("f", 3, {});
        benchmark::DoNotOptimize(a->samples().data());
        benchmark::DoNotOptimize(b->samples().data());
        benchmark::DoNotOptimize(c->samples().data());
        benchmark::DoNotOptimize(d->samples().data());
    }
}
BENCHMARK(SynthesiseEffects)->Unit(benchmark::kMillisecond);

// The whole bank the game synthesises at boot (game/sound/action_sound_bank.cpp), once.
void SynthesiseBank(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::shared_ptr<AudioClip>> clips;
        for (int s = 0; s < 16; ++s) clips.push_back(ClipSynth::Footstep("f", static_cast<std::uint32_t>(s + 1), {}));
        for (int s = 0; s < 10; ++s) clips.push_back(ClipSynth::Gunshot("g", static_cast<std::uint32_t>(s + 1), 0.6f));
        for (int s = 0; s < 4; ++s)
            clips.push_back(ClipSynth::Reload("r", static_cast<std::uint32_t>(s + 1), 1.0f, 2.2f));
        for (int s = 0; s < 6; ++s) clips.push_back(ClipSynth::Punch("p", static_cast<std::uint32_t>(s + 1)));
        clips.push_back(ClipSynth::BodyFall("b", 1));
        clips.push_back(ClipSynth::Explosion("e", 1));
        clips.push_back(ClipSynth::Siren("w", false));
        clips.push_back(ClipSynth::Siren("y", true));
        for (int k = 0; k < 12; ++k) clips.push_back(ClipSynth::PhoneKey("k", k));
        benchmark::DoNotOptimize(clips.data());
    }
}
BENCHMARK(SynthesiseBank)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
