// The mixer's maths on a buffer, and how it follows the game's snapshots.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Constant(float value, int count, int rate = 48000) {
    return std::make_shared<AudioClip>(std::vector<float>(count, value), rate);
}
std::shared_ptr<AudioClip> Ramp(int count, int rate = 48000) {
    std::vector<float> s(count);
    for (int i = 0; i < count; ++i) s[i] = static_cast<float>(i) / count;
    return std::make_shared<AudioClip>(std::move(s), rate);
}
MixVoice Voice(const AudioClip& clip, float volume = 1, float pitch = 1, bool loop = false) {
    MixVoice v;
    v.clip = &clip;
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    return v;
}

TEST(MixVoices, GainIsSourceVolumeTimesMasterOnBothChannels) {
    auto clip = Constant(0.5f, 1000);
    struct Case {
        float volume, master;
        bool paused;
        float expected;
    };
    for (Case c : {Case{1, 1, false, 0.5f}, Case{0.5f, 1, false, 0.25f}, Case{1, 0.5f, false, 0.25f},
                   Case{2, 1, false, 0.5f} /* volume clamps to 1 */, Case{1, 0, false, 0}, Case{1, 1, true, 0}}) {
        std::vector<MixVoice> voices{Voice(*clip, c.volume)};
        std::vector<float> out(64, 9.0f);
        MixVoices(voices, 48000, c.master, c.paused, out);
        for (float s : out) ASSERT_FLOAT_EQ(s, c.expected) << c.volume << " " << c.master << " " << c.paused;
        EXPECT_EQ(voices[0].cursor, c.paused ? 0.0 : 32.0) << "pause holds the cursor";
    }
}

TEST(MixVoices, SumsVoicesAndLimitsTheSum) {
    auto a = Constant(0.3f, 100), b = Constant(0.9f, 100);
    std::vector<MixVoice> voices{Voice(*a), Voice(*a)};
    std::vector<float> out(8);
    MixVoices(voices, 48000, 1, false, out);
    EXPECT_FLOAT_EQ(out[0], 0.6f);
    voices = {Voice(*b), Voice(*b)};
    MixVoices(voices, 48000, 1, false, out);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST(MixVoices, PitchAndClipRateResampleWithInterpolation) {
    auto ramp = Ramp(100, 48000);
    // Half speed: every other output sample lies halfway between two clip samples.
    std::vector<MixVoice> voices{Voice(*ramp, 1, 0.5f)};
    std::vector<float> out(8);
    MixVoices(voices, 48000, 1, false, out);
    EXPECT_FLOAT_EQ(out[2], 0.005f);  // cursor 0.5
    EXPECT_FLOAT_EQ(out[4], 0.01f);   // cursor 1
    EXPECT_DOUBLE_EQ(voices[0].cursor, 2.0);
    // Double speed skips every other sample.
    voices = {Voice(*ramp, 1, 2)};
    MixVoices(voices, 48000, 1, false, out);
    EXPECT_FLOAT_EQ(out[6], 0.06f);
    EXPECT_DOUBLE_EQ(voices[0].cursor, 8.0);
    // A 24 kHz clip on a 48 kHz device advances half a sample per output frame at pitch 1.
    auto slow = Ramp(100, 24000);
    voices = {Voice(*slow)};
    MixVoices(voices, 48000, 1, false, out);
    EXPECT_DOUBLE_EQ(voices[0].cursor, 2.0);
    // Pitch 0 (or below) is silent and holds.
    voices = {Voice(*ramp, 1, 0)};
    voices[0].cursor = 10;
    MixVoices(voices, 48000, 1, false, out);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_DOUBLE_EQ(voices[0].cursor, 10.0);
}

TEST(MixVoices, LoopWrapsAndOneShotFinishes) {
    auto clip = std::make_shared<AudioClip>(std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}, 48000);
    std::vector<MixVoice> voices{Voice(*clip, 1, 1, true), Voice(*clip)};
    voices[0].cursor = voices[1].cursor = 2;
    std::vector<float> out(2 * 6);
    MixVoices({voices.data(), 1}, 48000, 1, false, out);
    const float looped[] = {0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f};
    for (int f = 0; f < 6; ++f) EXPECT_FLOAT_EQ(out[2 * f], looped[f]) << f;
    EXPECT_DOUBLE_EQ(voices[0].cursor, 0.0);
    EXPECT_FALSE(voices[0].finished);

    MixVoices({voices.data() + 1, 1}, 48000, 1, false, out);
    EXPECT_FLOAT_EQ(out[0], 0.3f);
    EXPECT_FLOAT_EQ(out[2], 0.4f);
    for (int f = 2; f < 6; ++f) EXPECT_FLOAT_EQ(out[2 * f], 0.0f) << f;
    EXPECT_TRUE(voices[1].finished);
}

// A snapshot for one source playing CLIP at POSITION seconds.
AudioSnapshot Playing(const std::shared_ptr<AudioClip>& clip, double position, bool oneShot = false,
                      bool loop = false) {
    AudioSnapshot s;
    s.voices.push_back({7, clip, oneShot, position, 1.0f, 1.0f, loop});
    return s;
}

TEST(AudioMixer, KeepsItsOwnCursorWhileTheGameIsClose) {
    auto clip = Constant(0.5f, 48000);
    AudioMixer mixer(48000);
    mixer.Apply(Playing(clip, 0.0));
    std::vector<float> out(2 * 480);
    mixer.Mix(out);  // 10 ms
    // The game thinks 16 ms went by: close enough, so playback stays continuous.
    mixer.Apply(Playing(clip, 0.016));
    ASSERT_EQ(mixer.voices().size(), 1u);
    EXPECT_DOUBLE_EQ(mixer.voices()[0].cursor, 480.0);
    // A jump far beyond the tolerance is a seek or a restart: the mixer follows the game.
    mixer.Apply(Playing(clip, 0.5));
    EXPECT_DOUBLE_EQ(mixer.voices()[0].cursor, 24000.0);
    // A voice the snapshot no longer has stops.
    mixer.Apply(AudioSnapshot{});
    EXPECT_TRUE(mixer.voices().empty());
}

TEST(AudioMixer, OneShotTheMixerFinishedFirstDoesNotReplay) {
    auto shot = Constant(0.5f, 480);  // 10 ms
    AudioMixer mixer(48000);
    mixer.Apply(Playing(shot, 0.0, true));
    std::vector<float> out(2 * 960);
    mixer.Mix(out);
    ASSERT_TRUE(mixer.voices()[0].finished);
    // The game, a little behind, still lists it near its end.
    mixer.Apply(Playing(shot, 0.008, true));
    mixer.Mix(out);
    EXPECT_FLOAT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
    // Two shots of the same clip keep apart by position.
    AudioSnapshot two = Playing(shot, 0.0, true);
    two.voices.push_back(two.voices[0]);
    two.voices[1].position = 0.009;
    mixer.Apply(two);
    ASSERT_EQ(mixer.voices().size(), 2u);
    EXPECT_FALSE(mixer.voices()[0].finished) << "a fresh shot at 0 starts over";
    EXPECT_TRUE(mixer.voices()[1].finished) << "the marker matches the shot near its end";
}

TEST(AudioMixer, HandsBackThePreviousSnapshot) {
    auto clip = Constant(0.5f, 100);
    AudioMixer mixer(48000);
    mixer.Apply(Playing(clip, 0));
    mixer.Apply(AudioSnapshot{});
    AudioSnapshot retired = mixer.TakeRetired();
    ASSERT_EQ(retired.voices.size(), 1u);
    EXPECT_EQ(retired.voices[0].clip, clip);
}

}  // namespace
}  // namespace engine
