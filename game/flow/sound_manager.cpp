/*
 * Plays music, clicks and jingles by putting a clip on one of three audio sources and starting it,
 * so a new sound takes over its source from the one before. Awake registers the manager and sets
 * up looping on whichever sources are present. The play methods use their source without a check,
 * so a scene must assign it before they are called. Saved volumes take effect only when sfxVolume
 * or changeVolume is called.
 */
#include "game/flow/sound_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/player_prefs.h"
#include "keys/save_keys.h"

namespace game {
namespace {

constexpr float kPopupSeconds = 0.5f;

// A stored volume outside 0..1 (or not a number) would blast or silence the game for good; it is
// read as the nearest sane value instead.
float SavedVolume(std::string_view key) {
    float v = engine::PlayerPrefs::GetFloat(key, 1.0f);
    // Tested first because NaN fails both comparisons below and would be returned as it is.
    // Otherwise 1.7 is read as 1 and -0.2 as 0.
    if (std::isnan(v)) return 1.0f;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

void SoundManager::Awake() {
    if (SoundManager_ == nullptr) SoundManager_ = this;
    else engine::Destroy(&gameObject());
    verifyAudioSources();
}

void SoundManager::verifyAudioSources() {
    if (musicSource) {
        musicSource->playOnAwake = false;
        musicSource->loop = true;
    }
    // Clicks and jingles play once per request, so neither source may loop or start by itself.
    for (auto* source : {sfxSource.Get(), levelFail_CompleteSource.Get()})
        if (source) {
            source->playOnAwake = false;
            source->loop = false;
        }
}

// Sets the click source alone; the music and jingle sources keep their own volumes.
void SoundManager::sfxVolume() { sfxSource->volume = SavedVolume(SaveKeys::SfxVolume); }

// The listener's volume is global, and it is the value FollowMasterVolume turns into the menus'
// sound flag.
void SoundManager::changeVolume() { engine::AudioListener::volume = SavedVolume(SaveKeys::Volume); }

// Leaves the source's volume as the last caller set it; the overload below sets it as well.
void SoundManager::playMainMenuSounds() {
    musicSource->clip = mainMenuSound;
    musicSource->Play();
}

void SoundManager::playMainMenuSounds(float temp) {
    playMainMenuSounds();
    musicSource->volume = temp;
}

void SoundManager::PlayCarMusic() { RadioMusic(0.6f); }

// Off means volume 0, not stopped: the radio still moves to the next track and plays it silently.
void SoundManager::OffCarMusic() { RadioMusic(0.0f); }

void SoundManager::RadioMusic(float temp) {
    if (gamePlaySound.empty()) {
        engine::Debug::LogWarning("SoundManager: no radio tracks in this scene; the radio stays as it is.");
        return;
    }
    // Steps before playing and wraps at the end. With three tracks and count 0, PlayCarMusic
    // starts track 1, OffCarMusic starts track 2 at volume 0, and the next PlayCarMusic starts
    // track 0.
    count = (count + 1) % static_cast<int>(gamePlaySound.size());
    musicSource->clip = gamePlaySound[count];
    musicSource->volume = temp;
    musicSource->Play();
}

void SoundManager::playButtonClickSound() {
    sfxSource->clip = buttonClick;
    sfxSource->Play();
}

void SoundManager::playLevelFailedSound() {
    levelFail_CompleteSource->clip = levelFailed;
    levelFail_CompleteSource->Play();
}

void SoundManager::playLevelCompleteSound() {
    levelFail_CompleteSource->clip = levelComplete;
    levelFail_CompleteSource->Play();
}

void SoundManager::onOpenMenu() { StartCoroutine(Flash(UiPopup)); }

void SoundManager::onCloseMenu() { StartCoroutine(Flash(UIPopInverse)); }

// The reference is taken by value so that the coroutine keeps its own copy across the wait;
// onOpenMenu and onCloseMenu return at once while it runs.
engine::Routine SoundManager::Flash(engine::Ref<engine::GameObject> popup) {
    popup->SetActive(true);
    co_await engine::WaitForSeconds{kPopupSeconds};
    popup->SetActive(false);
}

// The casts on playMainMenuSounds choose between its two overloads, since the bare name would be
// ambiguous.
void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("mainMenuSound", &SoundManager::mainMenuSound)
        .Field("gamePlaySound", &SoundManager::gamePlaySound)
        .Field("buttonClick", &SoundManager::buttonClick)
        .Field("levelFailed", &SoundManager::levelFailed)
        .Field("levelComplete", &SoundManager::levelComplete)
        .Field("UiPopup", &SoundManager::UiPopup)
        .Field("UIPopInverse", &SoundManager::UIPopInverse)
        .Field("musicSource", &SoundManager::musicSource)
        .Field("sfxSource", &SoundManager::sfxSource)
        .Field("levelFail_CompleteSource", &SoundManager::levelFail_CompleteSource)
        .Field("count", &SoundManager::count)
        .Static("SoundManager_", [] { return SoundManager::SoundManager_.Get(); })
        .Operation("verifyAudioSources", &SoundManager::verifyAudioSources)
        .Operation("sfxVolume", &SoundManager::sfxVolume)
        .Operation("changeVolume", &SoundManager::changeVolume)
        .Operation("playMainMenuSounds", static_cast<void (SoundManager::*)()>(&SoundManager::playMainMenuSounds))
        .Operation("playMainMenuSounds", static_cast<void (SoundManager::*)(float)>(&SoundManager::playMainMenuSounds))
        .Operation("PlayCarMusic", &SoundManager::PlayCarMusic)
        .Operation("OffCarMusic", &SoundManager::OffCarMusic)
        .Operation("RadioMusic", &SoundManager::RadioMusic)
        .Operation("playButtonClickSound", &SoundManager::playButtonClickSound)
        .Operation("playLevelFailedSound", &SoundManager::playLevelFailedSound)
        .Operation("playLevelCompleteSound", &SoundManager::playLevelCompleteSound)
        .Operation("onOpenMenu", &SoundManager::onOpenMenu)
        .Operation("onCloseMenu", &SoundManager::onCloseMenu);
}

}  // namespace game
