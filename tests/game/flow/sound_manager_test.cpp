/*
 * Exercises the sound manager's single registration, its car radio, its saved volumes and its
 * timed pop-up. Tests get a fully wired manager from Make, then call its methods directly and read
 * the results from the audio sources, the listener volume and the log.
 */
#include "game/flow/sound_manager.h"

#include <cmath>

#include "engine/audio/clip_synth.h"
#include "engine/core/game_object.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {
namespace {

class SoundManagerTest : public GameTest {
protected:
    SoundManager* Make(const char* name, int tracks) {
        // The batch holds back waking until EndBatch, so the manager finds its sources and clips
        // in place when it first runs. With zero tracks the radio list stays empty.
        runtime->BeginBatch();
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* m = go->AddComponent<SoundManager>();
        for (int i = 0; i < tracks; ++i)
            m->gamePlaySound.push_back(engine::ClipSynth::Tone("track" + std::to_string(i), 200.0f + i, 1.0f));
        m->mainMenuSound = engine::ClipSynth::Tone("menu", 300.0f, 2.0f);
        m->musicSource = engine::GameObject::Create("Music", &go->transform())->AddComponent<engine::AudioSource>();
        m->sfxSource = engine::GameObject::Create("Sfx", &go->transform())->AddComponent<engine::AudioSource>();
        m->levelFail_CompleteSource =
            engine::GameObject::Create("Jingle", &go->transform())->AddComponent<engine::AudioSource>();
        m->UiPopup = engine::GameObject::Create("Popup", &go->transform());
        m->UiPopup->SetActive(false);
        runtime->EndBatch();
        return m;
    }
};

TEST_F(SoundManagerTest, TheFirstManagerStaysRegisteredAndASecondRemovesItself) {
    SoundManager* first = Make("First", 4);
    first->playMainMenuSounds();
    SoundManager* second = Make("Second", 4);
    // The raw pointer dangles once the duplicate is gone, so its removal is watched through a Ref.
    engine::Ref<engine::GameObject> secondObject(&second->gameObject());
    // The double negative expects loop to be true: even a manager about to be removed sets up its
    // music source.
    EXPECT_FALSE(second->musicSource->loop == false) << "sources are still verified";
    runtime->Tick();
    EXPECT_TRUE(secondObject == nullptr);
    EXPECT_EQ(SoundManager::SoundManager_.Get(), first);
    EXPECT_TRUE(first->musicSource->isPlaying());
    EXPECT_TRUE(first->musicSource->loop);
    EXPECT_FALSE(first->sfxSource->loop);
    EXPECT_FALSE(first->sfxSource->playOnAwake);
}

TEST_F(SoundManagerTest, TheRadioCyclesFromTrackOneAndOffMovesOnSilently) {
    SoundManager* m = Make("Sound", 4);
    std::vector<int> played;
    for (int i = 0; i < 5; ++i) {
        m->PlayCarMusic();
        played.push_back(m->count);
        EXPECT_EQ(m->musicSource->clip, m->gamePlaySound[m->count]);
        EXPECT_FLOAT_EQ(m->musicSource->volume, 0.6f);
    }
    // The index moves before the track plays, so the first press gives 1 rather than 0, and after
    // 3 it wraps to 0.
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 0, 1}));
    m->OffCarMusic();
    // Switching off also advances, from 1 to 2, and keeps the source playing at zero volume.
    EXPECT_EQ(m->count, 2);
    EXPECT_TRUE(m->musicSource->isPlaying());
    EXPECT_FLOAT_EQ(m->musicSource->volume, 0.0f);
}

TEST_F(SoundManagerTest, AnEmptyRadioListIsRefusedWithAWarning) {
    SoundManager* m = Make("Sound", 0);
    m->PlayCarMusic();
    EXPECT_EQ(m->count, 0);
    EXPECT_TRUE(Logged("no radio tracks"));
}

TEST_F(SoundManagerTest, VolumesComeFromTheSavedKeysWithSaneDefaults) {
    SoundManager* m = Make("Sound", 1);
    // Starts away from the default, so that the rise to 1.0 with no saved key shows changeVolume
    // did it.
    engine::AudioListener::volume = 0.2f;
    m->changeVolume();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 1.0f);
    struct Case {
        float stored, applied;
    } cases[] = {{0.25f, 0.25f}, {7.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 1.0f}};
    for (const Case& c : cases) {
        engine::PlayerPrefs::SetFloat("Vol", c.stored);
        engine::PlayerPrefs::SetFloat("SFXVol", c.stored);
        m->changeVolume();
        m->sfxVolume();
        EXPECT_FLOAT_EQ(engine::AudioListener::volume, c.applied) << c.stored;
        EXPECT_FLOAT_EQ(m->sfxSource->volume, c.applied) << c.stored;
    }
}

TEST_F(SoundManagerTest, PopupsFlashForHalfASecondOfGameTime) {
    SoundManager* m = Make("Sound", 1);
    runtime->Tick();
    m->onOpenMenu();
    EXPECT_TRUE(m->UiPopup->activeSelf());
    // At 60 frames a second, 28 frames are about 0.47 s and the four more make about 0.53 s, on
    // either side of the half second.
    runtime->RunFrames(28);
    EXPECT_TRUE(m->UiPopup->activeSelf());
    runtime->RunFrames(4);
    EXPECT_FALSE(m->UiPopup->activeSelf());
    m->onCloseMenu();  // no inverse pop-up wired: the failure is logged, nothing else happens
    runtime->Tick();
    EXPECT_TRUE(Logged("NullReference in a routine of SoundManager on 'Sound'"));
}

}  // namespace
}  // namespace game::testing
