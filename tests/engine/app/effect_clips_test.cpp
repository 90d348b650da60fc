// Every synthesised action sound is audible, unclipped and ends (or loops) without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/clip_synth.h"

namespace engine {
namespace {

// Builds each synthesised clip, reduces its samples to a peak, an RMS level and a largest step
// between neighbours, and holds those numbers to limits. One-shot effects must end near zero,
// while sirens must join their end to their start. The last test covers phone keys and arguments
// out of range.
struct Measure {
    float peak = 0, rms = 0, largestStep = 0;
};
// For samples 0, 0.5, -0.5 the peak is 0.5, the largest step 1.0 and the RMS sqrt(0.5 / 3), about
// 0.41. The step from the last sample back to the first is not included; the siren test measures
// it separately.
Measure Of(const AudioClip& clip) {
    Measure m;
    double sum = 0;
    const auto& s = clip.samples();
    for (std::size_t i = 0; i < s.size(); ++i) {
        m.peak = std::max(m.peak, std::abs(s[i]));
        sum += static_cast<double>(s[i]) * s[i];
        if (i) m.largestStep = std::max(m.largestStep, std::abs(s[i] - s[i - 1]));
    }
    // The empty case avoids 0 / 0, which would make the RMS NaN.
    m.rms = s.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    return m;
}

TEST(EffectClips, EachIsAudibleUnclippedAndEndsQuietly) {
    // Each entry holds a function, so a clip is made only when its turn comes and a failure can be
    // reported under its label.
    const std::vector<std::pair<std::string, std::function<std::shared_ptr<AudioClip>()>>> clips = {
        {"pistol shot", [] { return ClipSynth::Gunshot("p", 1, 0.4f); }},
        {"sniper shot", [] { return ClipSynth::Gunshot("s", 21, 1.0f); }},
        {"step on concrete", [] { return ClipSynth::Footstep("a", 1, {}); }},
        {"step on grass",
         [] {
             return ClipSynth::Footstep("b", 2, {0.0f, 80.0f, 0.0f, 0.2f});
         }},
        {"step on metal",
         [] {
             return ClipSynth::Footstep("c", 3, {0.9f, 150.0f, 900.0f, 0.18f});
         }},
        {"reload", [] { return ClipSynth::Reload("d", 4, 1.0f, 1.2f); }},
        {"empty click", [] { return ClipSynth::EmptyClick("e"); }},
        {"punch", [] { return ClipSynth::Punch("f", 5); }},
        {"body hit", [] { return ClipSynth::BodyHit("g", 6); }},
        {"body fall", [] { return ClipSynth::BodyFall("h", 7); }},
        {"explosion", [] { return ClipSynth::Explosion("i", 8); }},
        {"phone key 5", [] { return ClipSynth::PhoneKey("j", 5); }},
        {"phone key #", [] { return ClipSynth::PhoneKey("k", 11); }},
    };
    for (const auto& [what, make] : clips) {
        const auto clip = make();
        ASSERT_GT(clip->samplesCount(), 0) << what;
        const Measure m = Of(*clip);
        EXPECT_LE(m.peak, ClipSynth::kEffectPeak + 1e-4f) << what;
        EXPECT_GE(m.peak, 0.4f) << what << " is too quiet to hear in a fight";
        // The peak can come from a single spike; the RMS demands sound over the clip as a whole.
        EXPECT_GT(m.rms, 0.02f) << what;
        // Playback drops from the last sample to silence, so a last value well away from zero
        // would be heard as a click.
        EXPECT_LT(std::abs(clip->samples().back()), 1e-3f) << what << " stops on a step";
        // std::max(peak, NaN) keeps the old peak, so a NaN sample would slip past the peak limits
        // above.
        for (float s : clip->samples()) ASSERT_TRUE(std::isfinite(s)) << what;
    }
}

TEST(EffectClips, SirensLoopWithoutAClick) {
    for (bool yelp : {false, true}) {
        const auto siren = ClipSynth::Siren("siren", yelp);
        const Measure m = Of(*siren);
        EXPECT_GT(m.rms, 0.2f);
        EXPECT_LE(m.peak, 1.0f);
        // Across the loop point the wave moves no further than it does anywhere inside the clip.
        const float wrap = std::abs(siren->samples().front() - siren->samples().back());
        // The wrap may exceed the largest inner step by 5%. With a largest step of 0.10, a wrap of
        // 0.105 is the limit.
        EXPECT_LE(wrap, m.largestStep * 1.05f) << (yelp ? "yelp" : "wail");
    }
}

TEST(EffectClips, PhoneKeysDifferAndBadKeysAreSafe) {
    EXPECT_NE(ClipSynth::PhoneKey("one", 1)->samples(), ClipSynth::PhoneKey("two", 2)->samples());
    // A key out of range gives the same tone as key 0.
    EXPECT_EQ(ClipSynth::PhoneKey("bad", 42)->samples(), ClipSynth::PhoneKey("zero", 0)->samples());
    // Only lengths are compared: four NaN settings must still give a clip as long as the default
    // one.
    EXPECT_EQ(ClipSynth::Footstep("x", 9, {NAN, NAN, NAN, NAN})->samplesCount(),
              ClipSynth::Footstep("y", 9, {})->samplesCount());
}

}  // namespace
}  // namespace engine
