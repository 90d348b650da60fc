/*
 * Checks a state behaviour that plays a random clip at a random pitch when its state is entered,
 * reaches a normalized time or is left. The fixture registers two prefabs, keeps one scene copy of
 * "Voice" as the template, and gives it to the behaviour with three clips. Tests call PlayClip or
 * the state callbacks, then read the result from the scene: how many audio sources exist, and
 * which one-shots live on the copy the behaviour made.
 */
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_voice.h"
#include "engine/math/random.h"
#include "game/combat/animation/kr_trigger_sound_smb.h"
#include "smb_fixture.h"

namespace game::testing {
namespace {

using SoundTrigger = krTriggerSoundSMB::TriggerType;
using Clip = std::shared_ptr<engine::AudioClip>;

// A "Voice" prefab with a quiet audio source, one scene copy of it as the template, and three clips.
class SoundTest : public SmbTest {
protected:
    // The prefab has to be registered before it can be instantiated by name. With playOnAwake off,
    // a voice found on a copy comes from a play and not from the copy waking up.
    SoundTest() {
        engine::Prefabs::Register(
            "Voice", [](engine::GameObject& root) { root.AddComponent<engine::AudioSource>()->playOnAwake = false; });
        engine::Prefabs::Register("Mute", [](engine::GameObject&) {});
        voiceTemplate = engine::Instantiate("Voice");
        // Tests tell the clips apart by address, so each one is its own object.
        for (int i = 0; i < 3; ++i)
            clips.push_back(std::make_shared<engine::AudioClip>(std::vector<float>(100 + i), 1000));
        smb.audioSourceTemplate = voiceTemplate;
        smb.clipList = clips;
    }

    // The template counts too: 1 means no copy with a source exists, 2 means exactly one.
    static int Sources() { return static_cast<int>(engine::FindObjectsOfType<engine::AudioSource>().size()); }
    // Null both when there is no copy and when the copy carries no audio source.
    engine::AudioSource* Played() const {
        return smb.audioSourceObject ? smb.audioSourceObject->GetComponent<engine::AudioSource>() : nullptr;
    }
    // The clips of the copy's one-shots, oldest first.
    std::vector<const engine::AudioClip*> OneShots() const {
        std::vector<engine::AudioVoice> voices;
        if (auto* s = Played()) s->AppendVoices(voices);
        std::vector<const engine::AudioClip*> out;
        for (const auto& v : voices)
            if (v.oneShot) out.push_back(v.clip.get());
        return out;
    }

    engine::GameObject* voiceTemplate = nullptr;
    std::vector<Clip> clips;
    krTriggerSoundSMB smb;
};

TEST_F(SoundTest, TheTemplateIsCopiedOnceAtTheAnimatorAndReusedForEveryPlay) {
    ASSERT_EQ(Sources(), 1);
    // No frame runs between these plays, so all twelve one-shots are still there to be counted
    // below.
    for (int i = 0; i < 12; ++i) smb.PlayClip(*animator);
    EXPECT_EQ(Sources(), 2);
    ASSERT_TRUE(smb.audioSourceObject);
    engine::Transform& t = smb.audioSourceObject->transform();
    // Without a parent the copy stays where it was placed and does not follow the animator.
    EXPECT_EQ(t.parent(), nullptr);
    EXPECT_FLOAT_EQ(t.position().x, 3);
    EXPECT_FLOAT_EQ(t.position().z, 4);
    EXPECT_FLOAT_EQ(t.rotation().w, 1);
    EXPECT_EQ(OneShots().size(), 12u);  // over one another, not cutting each other off
    EXPECT_EQ(voiceTemplate->GetComponent<engine::AudioSource>()->activeOneShots(), 0);

    // A copy lost with its scene is made again rather than played through an empty handle.
    engine::GameObject* first = smb.audioSourceObject.Get();
    engine::Destroy(first);
    // The tick lets the destruction take effect; the final count of 2 is then the template plus
    // the new copy.
    runtime->Tick();
    smb.PlayClip(*animator);
    ASSERT_TRUE(smb.audioSourceObject);
    EXPECT_EQ(Sources(), 2);
}

TEST_F(SoundTest, ClipAndPitchComeFromTheSeededGeneratorInThatOrder) {
    engine::Random::Default().InitState(1234);
    // A second generator with the same seed replays the draws: first an index from 0 to 2, then a
    // pitch. One extra draw, or the two swapped, would shift every later value.
    engine::Random expected(1234);
    std::vector<const engine::AudioClip*> wanted;
    for (int i = 0; i < 20; ++i) {
        smb.PlayClip(*animator);
        wanted.push_back(clips[static_cast<std::size_t>(expected.Range(0, 3))].get());
        const float pitch = expected.Range(0.8f, 1.2f);
        ASSERT_NE(Played(), nullptr);
        // Pitch is checked inside the loop because all plays share one source, which holds only
        // the latest pitch.
        EXPECT_FLOAT_EQ(Played()->pitch, pitch);
        EXPECT_GE(Played()->pitch, 0.8f);
        EXPECT_LE(Played()->pitch, 1.2f);
    }
    EXPECT_EQ(OneShots(), wanted);
    bool allPicked = true;
    // Makes sure this seed picks each clip at least once, so the comparison above covers all
    // three.
    for (const Clip& c : clips) allPicked = allPicked && std::count(wanted.begin(), wanted.end(), c.get()) > 0;
    EXPECT_TRUE(allPicked);
}

TEST_F(SoundTest, ARangeOfZeroAlwaysPlaysAtPitchOne) {
    smb.randomPitchRange = 0;
    for (int i = 0; i < 10; ++i) {
        smb.PlayClip(*animator);
        EXPECT_EQ(Played()->pitch, 1.0f);
    }
    smb.randomPitchRange = std::numeric_limits<float>::quiet_NaN();
    smb.PlayClip(*animator);
    EXPECT_EQ(Played()->pitch, 1.0f);
}

TEST_F(SoundTest, WithoutClipsOrTemplateNothingIsMadeAndNothingPlays) {
    smb.clipList.clear();
    smb.PlayClip(*animator);
    EXPECT_FALSE(smb.audioSourceObject);

    smb.clipList = clips;
    smb.audioSourceTemplate = nullptr;
    smb.PlayClip(*animator);
    EXPECT_FALSE(smb.audioSourceObject);
    EXPECT_EQ(Sources(), 1);

    // A template without a source is copied once and stays silent.
    smb.audioSourceTemplate = engine::Instantiate("Mute");
    smb.PlayClip(*animator);
    smb.PlayClip(*animator);
    ASSERT_TRUE(smb.audioSourceObject);
    EXPECT_EQ(smb.audioSourceObject->GetComponent<engine::AudioSource>(), nullptr);
    // The "Mute" copy has no audio source, so this count still sees the template alone.
    EXPECT_EQ(Sources(), 1);
}

struct SoundVisit {
    SoundTrigger trigger;
    std::size_t plays;
};

class SoundTriggers : public SoundTest, public ::testing::WithParamInterface<SoundVisit> {};

TEST_P(SoundTriggers, PlayAtTheirMomentOnly) {
    smb.triggerType = GetParam().trigger;
    smb.normalizedTime = 0.25f;
    smb.OnStateEnter(*animator, State(0), 0);
    // With the moment at 0.25, loop 0 fires at 0.3 and not again at 0.6; 1.1 is before the moment
    // of loop 1, which fires at 1.25 and not again at 1.9. That makes two plays.
    for (float t : {0.1f, 0.3f, 0.6f, 1.1f, 1.25f, 1.9f}) smb.OnStateUpdate(*animator, State(t), 0);
    smb.OnStateExit(*animator, State(2.0f), 0);
    EXPECT_EQ(OneShots().size(), GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(EachTrigger, SoundTriggers,
                         ::testing::Values(SoundVisit{SoundTrigger::EnterState, 1},
                                           SoundVisit{SoundTrigger::NormalizedTime, 2},
                                           SoundVisit{SoundTrigger::ExitState, 1}));

}  // namespace
}  // namespace game::testing
