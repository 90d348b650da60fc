// Where a sound is heard from: distance attenuation and panning, the mixer's gain ramps and bus
// limiter, how the snapshot places a world source, and the music's dip under gunfire.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/listener_point.h"
#include "engine/audio/music_ducking.h"
#include "engine/audio/spatial_audio.h"
#include "engine/core/transform.h"
#include "tests/engine/core/runtime_fixture.h"

namespace engine {
namespace {

TEST(Spatialize, GainFallsWithDistanceAndPanFollowsTheSide) {
    // Listener at the origin facing +z, right is +x; range 2..60 m.
    struct Case {
        Vector3 source;
        float gain, pan;
    };
    // The fade runs in a straight line from 1 at 2 m to 0 at 60 m. At 10 m it is 50 / 58 = 0.862,
    // and the inverse distance 2 / 10 = 0.2 brings the expected gain to about 0.172.
    const float taper10 = (60.0f - 10.0f) / 58.0f, taper30 = (60.0f - 30.0f) / 58.0f;
    for (Case c : {
             Case{{0, 0, 0}, 1.0f, 0.0f},                      // on the listener: full, centred
             Case{{0, 0, 2}, 1.0f, 0.0f},                      // inside minDistance: full
             Case{{0, 0, 10}, 0.2f * taper10, 0.0f},           // ahead: inverse distance, tapered
             Case{{0, 0, -30}, 2.0f / 30.0f * taper30, 0.0f},  // behind: same loudness, centred
             Case{{10, 0, 0}, 0.2f * taper10, kMaxPan},        // right
             Case{{-10, 0, 0}, 0.2f * taper10, -kMaxPan},      // left
             Case{{7.0710678f, 0, 7.0710678f}, 0.2f * taper10, kMaxPan * 0.70710678f},  // ahead right
             Case{{0, 0, 60}, 0.0f, 0.0f},                                              // at maxDistance: silent
             Case{{0, 0, 500}, 0.0f, 0.0f},                                             // beyond: silent
             Case{{NAN, 0, 0}, 0.0f, 0.0f},                                             // nowhere: silent
         }) {
        // The mix gets the listener's right vector but not its facing, so sources ahead and behind
        // at the same distance come out alike. A NaN result would fail both comparisons, so the
        // NaN row must give real zeros.
        SpatialMix m = Spatialize({0, 0, 0}, {1, 0, 0}, c.source, {2, 60});
        EXPECT_NEAR(m.gain, c.gain, 1e-4f) << c.source.x << "," << c.source.z;
        EXPECT_NEAR(m.pan, c.pan, 1e-4f) << c.source.x << "," << c.source.z;
    }
}

TEST(Spatialize, ABadRangeFallsBackToTheDefaultsAndNeverAmplifies) {
    // The default range at 20 m is the yardstick: a zero, negative or NaN minimum, a maximum below
    // the minimum and an infinite maximum must each give this very gain.
    const SpatialMix good = Spatialize({}, {1, 0, 0}, {0, 0, 20}, SpatialRange{});
    for (SpatialRange bad : {SpatialRange{0, 60}, SpatialRange{-3, 60}, SpatialRange{10, 5}, SpatialRange{NAN, 60},
                             SpatialRange{2, INFINITY}}) {
        const SpatialMix m = Spatialize({}, {1, 0, 0}, {0, 0, 20}, bad);
        EXPECT_FLOAT_EQ(m.gain, good.gain);
        EXPECT_LE(m.gain, 1.0f);
    }
    // A zero right vector gives no side to pan to, so even a source at x = 5 stays in the middle.
    EXPECT_FLOAT_EQ(Spatialize({}, {0, 0, 0}, {5, 0, 0}, {}).pan, 0.0f) << "no facing: centred";
}

TEST(PanGains, CentreIsFullBothSidesAndTheFarSideFollowsConstantPower) {
    struct Case {
        float pan, left, right;
    };
    // The far side at pan 0.5 comes from an angle of 67.5 degrees: cos 67.5 = 0.3827, times sqrt 2
    // so that the centre gives 1, is 0.5412. By the same rule the near side would be 1.307 and is
    // held at 1. A pan of 3 counts as 1 and a NaN pan as the centre.
    for (Case c : {Case{0, 1, 1}, Case{1, 0, 1}, Case{-1, 1, 0}, Case{0.5f, 0.5412f, 1}, Case{-0.5f, 1, 0.5412f},
                   Case{3, 0, 1} /* clamped */, Case{NAN, 1, 1}}) {
        float l, r;
        PanGains(c.pan, l, r);
        EXPECT_NEAR(l, c.left, 1e-3f) << c.pan;
        EXPECT_NEAR(r, c.right, 1e-3f) << c.pan;
    }
}

// Every sample has the same value, so an output sample shows the applied gain directly. At 48000
// Hz, 48000 samples last one second.
std::shared_ptr<AudioClip> SteadyTone(float value, int count) {
    return std::make_shared<AudioClip>(std::vector<float>(count, value), 48000);
}

TEST(MixVoices, PansAVoiceAndRampsAChangeOfGainAcrossOneBuffer) {
    auto clip = SteadyTone(0.5f, 48000);
    MixVoice v;
    v.clip = clip.get();
    v.pan = 1.0f;
    std::vector<MixVoice> voices{v};
    std::vector<float> out(256);
    MixVoices(voices, 48000, 1, false, out);
    EXPECT_FLOAT_EQ(out[0], 0.0f) << "left silent when panned hard right";
    EXPECT_FLOAT_EQ(out[1], 0.5f) << "a new voice starts at its level, not ramped up from nothing";

    voices[0].pan = 0.0f;
    voices[0].volume = 0.5f;  // right goes 1 -> 0.5, left 0 -> 0.5 over the next buffer
    // The ramp starts from the gains the previous call reached, so this call must get the same
    // voices again. A fresh MixVoice would start at its new level and show no ramp.
    MixVoices(voices, 48000, 1, false, out);
    const std::size_t frames = out.size() / 2;
    // Each frame is compared with the one before it, hence the start at 1. A change of 0.25 spread
    // over 128 frames is about 0.002 a frame, well under the 0.01 limit; a jump in one step would
    // break it.
    for (std::size_t f = 1; f < frames; ++f) {
        EXPECT_GE(out[2 * f], out[2 * f - 2]) << "left rises smoothly";
        EXPECT_LE(out[2 * f + 1], out[2 * f - 1]) << "right falls smoothly";
        EXPECT_LT(std::abs(out[2 * f] - out[2 * f - 2]), 0.01f) << "no step";
    }
    EXPECT_NEAR(out[2 * frames - 2], 0.25f, 1e-4f);
    EXPECT_NEAR(out[2 * frames - 1], 0.25f, 1e-4f);
}

TEST(AudioMixer, AOneShotFirstHeardOfLateStillStartsWithItsAttack) {
    // The mailbox keeps only the newest snapshot, so the mixer may first see a shot two frames in.
    auto clip = SteadyTone(0.5f, 4800);  // 0.1 s
    AudioMixer mixer(48000);
    auto snapshot = [&](double position) {
        AudioSnapshot s;
        s.voices.push_back({7, clip, true, position, 1.0f, 1.0f, false, 0.0f});
        return s;
    };
    mixer.Apply(snapshot(0.033));
    ASSERT_EQ(mixer.voices().size(), 1u);
    EXPECT_DOUBLE_EQ(mixer.voices()[0].cursor, 0.0) << "heard from its first sample";
    std::vector<float> out(2 * 960);  // 20 ms
    mixer.Mix(out);
    // By position, 0.05 s would be sample 2400. The mixer has played 960 frames of this voice and
    // stays there, because jumping to the game's position would skip part of the sound.
    mixer.Apply(snapshot(0.05));
    ASSERT_EQ(mixer.voices().size(), 1u);
    EXPECT_DOUBLE_EQ(mixer.voices()[0].cursor, 960.0) << "the same voice plays on, not a restart";

    // A second mixer is needed because the first already knows this voice. 0.5 s lies past the
    // clip's 0.1 s, so the cursor must be at or beyond sample 4800, with nothing left to play.
    AudioMixer other(48000);
    other.Apply(snapshot(0.5));  // heard of only after it ended in the game: not replayed
    ASSERT_EQ(other.voices().size(), 1u);
    EXPECT_GE(other.voices()[0].cursor, 4800.0);
}

TEST(BusLimiter, KeepsALoudSumUnderTheCeilingAndRecovers) {
    auto clip = SteadyTone(0.9f, 48000);
    std::vector<MixVoice> voices(4);
    for (MixVoice& v : voices) v.clip = clip.get(), v.loop = true;  // four loud voices: 3.6 before limiting
    BusLimiter limiter;
    std::vector<float> out(2048);
    // The limiter carries its state from call to call, so the same one goes into the quiet mix
    // below; a new one would have nothing to recover from.
    MixVoices(voices, 48000, 1, false, out, &limiter);
    for (float s : out) EXPECT_LE(std::abs(s), BusLimiter::kCeiling + 1e-5f);
    EXPECT_NEAR(out.back(), BusLimiter::kCeiling, 0.01f) << "held at the ceiling, not squashed below";

    std::vector<MixVoice> quiet{voices[0]};
    quiet[0].volume = 0.1f;  // 0.09: the limiter lets go over a few release times (1.3 s here)
    // Each call mixes 1024 frames, so 60 calls are 61440 frames or 1.28 s. The clip lasts only 1
    // s, so the voice has to loop. Once the limiter has let go, 0.9 * 0.1 = 0.09 comes through.
    for (int i = 0; i < 60; ++i) MixVoices(quiet, 48000, 1, false, out, &limiter);
    EXPECT_NEAR(out.back(), 0.09f, 0.002f);
}

TEST(MusicDucking, DipsUnderGunfireHoldsAndComesBackWithoutAJump) {
    MusicDucking::Reset();
    EXPECT_FLOAT_EQ(MusicDucking::Gain(10.0), 1.0f);
    // A depth of 0.6 takes the gain down to 1 - 0.6 = 0.4, so half way through the attack or the
    // release it is 0.7.
    MusicDucking::Trigger(10.0, 0.6f);
    EXPECT_FLOAT_EQ(MusicDucking::Gain(10.0), 1.0f) << "the dip starts from full volume";
    EXPECT_NEAR(MusicDucking::Gain(10.0 + MusicDucking::kAttack / 2), 0.7f, 1e-4f);
    EXPECT_NEAR(MusicDucking::Gain(10.2), 0.4f, 1e-4f) << "held down";
    const double released = 10.0 + MusicDucking::kAttack + MusicDucking::kHold + MusicDucking::kRelease;
    EXPECT_NEAR(MusicDucking::Gain(released - MusicDucking::kRelease / 2), 0.7f, 1e-4f) << "half way back";
    EXPECT_FLOAT_EQ(MusicDucking::Gain(released + 0.01), 1.0f);

    // A shot while the music comes back continues the dip from where it is.
    const double midRelease = released - MusicDucking::kRelease / 2;
    // About 0.7. A trigger here must ramp down from there towards 0.4; starting over from 1 would
    // be heard as a jump up.
    const float before = MusicDucking::Gain(midRelease);
    MusicDucking::Trigger(midRelease, 0.6f);
    EXPECT_NEAR(MusicDucking::Gain(midRelease), before, 1e-4f);
    EXPECT_LT(MusicDucking::Gain(midRelease + 0.01), before);
    MusicDucking::Reset();
}

class PlacedSourceTest : public testing::RuntimeTest {
protected:
    // The ducking state is static and outlives the fixture, so a dip left by one test would lower
    // the music in the next.
    ~PlacedSourceTest() override { MusicDucking::Reset(); }
    AudioSource& Source(const Vector3& at, float blend) {
        runtime->BeginBatch();
        GameObject* go = runtime->CreateObject("speaker", nullptr);
        go->transform().set_position(at);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = SteadyTone(0.1f, 48000);
        s->loop = true;
        s->spatialBlend = blend;
        runtime->EndBatch();
        return *s;
    }
};

TEST_F(PlacedSourceTest, TheSnapshotPlacesWorldSourcesForTheListenerAndDucksTheMusic) {
    Source({10, 0, 0}, 1.0f);                           // a gunshot to the right
    Source({0, 0, 10}, 0.5f);                           // half placed
    Source({10, 0, 0}, 0.0f).ducksUnderGunfire = true;  // the music: plain, ducks
    runtime->RunFrames(1);
    AudioSnapshot unplaced = CaptureAudioSnapshot();
    ASSERT_EQ(unplaced.voices.size(), 3u);
    for (const AudioVoice& v : unplaced.voices) EXPECT_FLOAT_EQ(v.volume, 1.0f) << "no listener: plain playback";

    runtime->BeginBatch();
    runtime->CreateObject("ear", nullptr)->AddComponent<ListenerPoint>();
    runtime->EndBatch();
    // Triggered 0.1 s in the past so that the attack is over and the dip is at its full default
    // depth when the snapshot is taken.
    MusicDucking::Trigger(Time::unscaledTime - 0.1);
    AudioSnapshot s = CaptureAudioSnapshot();
    ASSERT_EQ(s.voices.size(), 3u);
    const float at10 = Spatialize({}, {1, 0, 0}, {10, 0, 0}, {}).gain;
    EXPECT_NEAR(s.voices[0].volume, at10, 1e-5f);
    EXPECT_NEAR(s.voices[0].pan, kMaxPan, 1e-5f);
    // Half of the plain level 1 plus half of the placed gain. This source is also 10 m away, so it
    // shares at10, and straight ahead, so it has no pan.
    EXPECT_NEAR(s.voices[1].volume, 0.5f + 0.5f * at10, 1e-5f);
    EXPECT_NEAR(s.voices[1].pan, 0.0f, 1e-5f);
    EXPECT_NEAR(s.voices[2].volume, 1.0f - MusicDucking::kDefaultDepth, 1e-5f) << "music dipped, not placed";
    EXPECT_FLOAT_EQ(s.voices[2].pan, 0.0f);
}

TEST_F(PlacedSourceTest, AShotIsInItsFirstSnapshotFromItsFirstSample) {
    AudioSource& s = Source({0, 0, 0}, 0.0f);
    // The looping tone from Source would be a second voice; stopping it leaves the one-shot alone
    // in the snapshot.
    s.Stop();
    s.PlayOneShot(SteadyTone(0.2f, 48000));
    runtime->RunFrames(1);
    AudioSnapshot first = CaptureAudioSnapshot();
    ASSERT_EQ(first.voices.size(), 1u);
    EXPECT_DOUBLE_EQ(first.voices[0].position, 0.0) << "a frame's worth of the attack would be cut";
    runtime->RunFrames(1);
    EXPECT_NEAR(CaptureAudioSnapshot().voices[0].position, Time::unscaledDeltaTime, 1e-6);
}

// The street camera and the vehicle camera each carry an ear: the first in object order is heard,
// and one switched off, destroyed or added mid-frame changes who hears at once, though engines and
// gunshots ask many times a frame.
class EarsTest : public testing::RuntimeTest {};

TEST_F(EarsTest, OfSeveralEarsTheFirstInObjectOrderHearsAndAChangeIsHeardAtOnce) {
    runtime->BeginBatch();
    GameObject* street = runtime->CreateObject("street ear", nullptr);
    GameObject* car = runtime->CreateObject("car ear", nullptr);
    // The x positions 1 and 2 only tell the ears apart: the pose's x shows which one is heard.
    street->transform().set_position({1, 0, 0});
    car->transform().set_position({2, 0, 0});
    car->AddComponent<ListenerPoint>();  // added first, but its object comes later
    auto* streetEar = street->AddComponent<ListenerPoint>();
    runtime->EndBatch();
    runtime->RunFrames(1);
    EXPECT_FLOAT_EQ(CurrentListenerPose().position.x, 1.0f);
    EXPECT_FLOAT_EQ(CurrentListenerPose().position.x, 1.0f) << "asked again in the same frame";

    streetEar->set_enabled(false);
    EXPECT_FLOAT_EQ(CurrentListenerPose().position.x, 2.0f) << "switched off in the same frame";
    streetEar->set_enabled(true);
    EXPECT_FLOAT_EQ(CurrentListenerPose().position.x, 1.0f);
    street->SetActive(false);
    EXPECT_FLOAT_EQ(CurrentListenerPose().position.x, 2.0f) << "its object switched off";
    street->SetActive(true);
    // Destroy leaves the object in place until the end of the frame, yet its ear must stop being
    // heard right away.
    Destroy(street);
    EXPECT_FLOAT_EQ(CurrentListenerPose().position.x, 2.0f) << "its object being destroyed";
    runtime->RunFrames(1);
    EXPECT_FLOAT_EQ(CurrentListenerPose().position.x, 2.0f);
    Destroy(car);
    runtime->RunFrames(1);
    EXPECT_FALSE(CurrentListenerPose().present) << "no ear left";
}

}  // namespace
}  // namespace engine
