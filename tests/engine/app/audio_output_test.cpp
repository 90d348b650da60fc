// What the game hands the sound device, the silent output, the hand-over between threads and the
// synthesised clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/audio_mailbox.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/audio/sdl_audio_output.h"
#include "tests/engine/core/runtime_fixture.h"

namespace engine {
namespace {

// These tests follow sound from the game towards a device. CaptureAudioSnapshot turns the state of
// playing sources and the listener into voices, an attached output receives one snapshot per
// frame, and AudioMailbox carries snapshots to a mixer on another thread. The ClipSynth tests
// stand apart and check generated samples. The listener's volume and pause are static and outlive
// a test, so the fixture sets them to defaults before and after each of its tests.
class AudioOutputTest : public testing::RuntimeTest {
protected:
    AudioOutputTest() {
        AudioListener::volume = 1.0f;
        AudioListener::pause = false;
    }
    ~AudioOutputTest() override {
        AudioListener::volume = 1.0f;
        AudioListener::pause = false;
    }
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip) {
        runtime->BeginBatch();  // the clip is set before Awake, which starts playing it
        GameObject* go = runtime->CreateObject("speaker", nullptr);
        auto* source = go->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        runtime->EndBatch();
        return *source;
    }
    // Lasts exactly one second, 22050 samples at 22050 Hz. The frame counts in the tests below
    // depend on that length.
    std::shared_ptr<AudioClip> clip = std::make_shared<AudioClip>(std::vector<float>(22050, 0.1f), 22050);
};

TEST_F(AudioOutputTest, SnapshotCarriesPlayingClipOneShotsAndListener) {
    AudioSource& source = MakeSource(clip);
    source.volume = 0.5f;
    source.pitch = 1.5f;
    source.loop = true;
    source.PlayOneShot(clip, 0.5f);
    // Three frames at pitch 1.5 move the clip about 3/60 * 1.5 = 0.075 s, far from its end, so
    // both voices are still playing at the capture.
    runtime->RunFrames(3);
    // Changed after the last frame, so the capture has to read the listener when it is called and
    // not a value kept from a frame.
    AudioListener::volume = 0.25f;
    AudioListener::pause = true;

    AudioSnapshot s = CaptureAudioSnapshot();
    ASSERT_EQ(s.voices.size(), 2u);
    EXPECT_FLOAT_EQ(s.masterVolume, 0.25f);
    EXPECT_TRUE(s.paused);
    // The source's own clip comes before its one-shots.
    const AudioVoice& main = s.voices[0];
    EXPECT_FALSE(main.oneShot);
    EXPECT_EQ(main.clip, clip);
    EXPECT_NEAR(main.position, source.time(), 1e-6);
    EXPECT_FLOAT_EQ(main.volume, 0.5f);
    EXPECT_FLOAT_EQ(main.pitch, 1.5f);
    EXPECT_TRUE(main.loop);
    EXPECT_TRUE(s.voices[1].oneShot);
    // The one-shot's scale times the source volume: 0.5 * 0.5 = 0.25. The listener's 0.25 travels
    // separately in masterVolume; multiplied in here as well, it would give 0.0625.
    EXPECT_FLOAT_EQ(s.voices[1].volume, 0.25f);
    // Both voices carry the same source, so that value alone does not identify a voice; oneShot
    // separates these two.
    EXPECT_EQ(main.source, s.voices[1].source);

    source.mute = true;
    // Muting keeps the voices in the snapshot at volume 0, so their positions still go along.
    for (const AudioVoice& v : CaptureAudioSnapshot().voices) EXPECT_EQ(v.volume, 0.0f);
    source.Pause();
    EXPECT_EQ(CaptureAudioSnapshot().voices.size(), 1u) << "a paused clip is silent; its one-shot goes on";
    // Stop ends the one-shots too, where Pause above left them running.
    source.Stop();
    EXPECT_TRUE(CaptureAudioSnapshot().voices.empty());
}

TEST_F(AudioOutputTest, SilentOutputGetsEveryFrameAndChangesNothing) {
    AudioSource& source = MakeSource(clip);
    SilentAudioOutput output;
    output.Attach(*runtime);
    runtime->RunFrames(30);  // half a second of a one-second clip
    EXPECT_EQ(output.submitted(), 30);
    ASSERT_EQ(output.lastSnapshot().voices.size(), 1u);
    // The first frame submits position 0, so after 30 frames the clip has moved 29 steps: 29 / 60
    // = 0.483 s.
    EXPECT_NEAR(output.lastSnapshot().voices[0].position, 29.0 / 60.0, 1e-4);
    EXPECT_TRUE(source.isPlaying());
    // 70 frames in all are about 1.17 s, past the end of the one-second clip.
    runtime->RunFrames(40);
    EXPECT_FALSE(source.isPlaying()) << "the clip ends on the game's clock, device or not";
    EXPECT_TRUE(output.lastSnapshot().voices.empty());
    output.Detach();
    runtime->RunFrames(2);
    // Still 30 + 40: the two frames after Detach are not submitted.
    EXPECT_EQ(output.submitted(), 70);
}

TEST_F(AudioOutputTest, OpeningWithoutADeviceFallsBackToSilence) {
    EXPECT_TRUE(OpenAudioOutput(false)->silent());
    auto output = OpenAudioOutput(true);  // a real device where there is one, silence elsewhere
    ASSERT_NE(output, nullptr);
    EXPECT_GT(output->sampleRate(), 0);
    // Whether a device opens depends on the machine, so the log message is expected only when the
    // fallback was taken.
    if (output->silent()) {
        EXPECT_TRUE(Logged("playing silently"));
    }
    output->Submit(CaptureAudioSnapshot());
}

TEST(AudioMailbox, HandsSnapshotsAcrossThreadsAndFreesThemOnThePoster) {
    auto clip = std::make_shared<AudioClip>(std::vector<float>(4800, 0.2f), 48000);
    AudioMailbox box;
    AudioMixer mixer(48000);
    std::atomic<bool> stop{false};
    std::atomic<int> delivered{0};
    std::thread audio([&] {
        std::vector<float> out(2 * 256);
        while (!stop.load()) {
            // TryDeliver returns true when it gave the mixer a snapshot. Posts may outnumber
            // deliveries, which is why the test asks for at least one and not for 2000.
            if (box.TryDeliver(mixer)) ++delivered;
            mixer.Mix(out);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        AudioSnapshot s;
        // Positions cycle from 0 to 0.099 s, inside the 0.1 s clip (4800 / 48000). For example, i
        // = 150 gives 0.05.
        s.voices.push_back({1, clip, false, (i % 100) / 1000.0, 1.0f, 1.0f, true});
        box.Post(std::move(s));
        if (i % 50 == 0) std::this_thread::yield();
    }
    // On a busy machine the audio thread may not have run yet: the last snapshot waits for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (delivered.load() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    stop = true;
    // The mixer belongs to the audio thread until this join. Touching it or draining the box
    // earlier would race with the loop above.
    audio.join();
    EXPECT_GT(delivered.load(), 0);
    box.Drain();
    // An empty snapshot pushes out the one the mixer held, and the result of TakeRetired is
    // destroyed at the end of its statement. With the box drained, only the local `clip` should
    // still own the samples.
    mixer.Apply(AudioSnapshot{});
    mixer.TakeRetired();
    EXPECT_EQ(clip.use_count(), 1) << "every snapshot's hold on the clip was let go";
}

TEST(ClipSynth, EngineHumLoopsWithoutAClick) {
    auto hum = ClipSynth::EngineHum("hum", 57.3f, 0.8f);
    const auto& s = hum->samples();
    ASSERT_EQ(s.size(), static_cast<std::size_t>(0.8f * ClipSynth::kRate));
    float largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // When looping, the last sample is followed by the first, so that jump is held to the largest
    // step inside the clip, with 1% slack.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep * 1.01f) << "the wrap is no bigger than any other step";
    // A silent clip would pass the wrap check, so the hum must also have some level.
    EXPECT_GT(*std::max_element(s.begin(), s.end()), 0.2f);
    EXPECT_EQ(ClipSynth::EngineHum("again", 57.3f, 0.8f)->samples(), s);
    EXPECT_EQ(ClipSynth::EngineHum("bad", -1.0f, NAN)->samplesCount(), ClipSynth::kRate) << "1 s at 55 Hz";
}

TEST(ClipSynth, GunshotIsADeterministicDecayingBurst) {
    auto shot = ClipSynth::Gunshot("shot", 3);
    const auto& s = shot->samples();
    auto energy = [&](std::size_t from, std::size_t to) {
        double e = 0;
        for (std::size_t i = from; i < to; ++i) e += double(s[i]) * s[i];
        return e;
    };
    const std::size_t tenth = s.size() / 10;
    // A hundred times the energy over equal lengths means roughly ten times the amplitude.
    EXPECT_GT(energy(0, tenth), 100 * energy(s.size() - tenth, s.size()));
    for (float v : s) ASSERT_LE(std::abs(v), 1.0f);
    // The name has no effect on the samples; the second argument does, as the next check shows.
    EXPECT_EQ(ClipSynth::Gunshot("same", 3)->samples(), s);
    EXPECT_NE(ClipSynth::Gunshot("other", 4)->samples(), s);
    EXPECT_EQ(static_cast<std::size_t>(ClipSynth::Gunshot("bad", 3, -2.0f)->samplesCount()), s.size())
        << "falls back to 0.4 s";
}

}  // namespace
}  // namespace engine
