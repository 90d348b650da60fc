#pragma once
// SoundManager: the game's music and interface sounds through three sources — looping music (the
// menu theme, and in play a car radio that cycles through the gameplay tracks), one-shot button
// clicks, and the level-complete / level-failed jingles. It also flashes the menu pop-up effects
// and applies the saved volumes on request.
//
// Registration: the first manager whose scene is alive is the one others reach through
// SoundManager_; a second one in a scene removes its own object. The reference is never cleared:
// once its scene unloads it reads empty and the next scene's manager takes over.

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class SoundManager : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> mainMenuSound;
    std::vector<std::shared_ptr<engine::AudioClip>> gamePlaySound;
    std::shared_ptr<engine::AudioClip> buttonClick;
    std::shared_ptr<engine::AudioClip> levelFailed;
    std::shared_ptr<engine::AudioClip> levelComplete;
    engine::Ref<engine::GameObject> UiPopup;
    engine::Ref<engine::GameObject> UIPopInverse;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> sfxSource;
    engine::Ref<engine::AudioSource> levelFail_CompleteSource;
    int count = 0;

    static inline engine::Ref<SoundManager> SoundManager_;

    void Awake() override;

    void verifyAudioSources();
    void sfxVolume();
    void changeVolume();
    void playMainMenuSounds();
    void playMainMenuSounds(float temp);
    void PlayCarMusic();
    void OffCarMusic();
    void RadioMusic(float temp);
    void playButtonClickSound();
    void playLevelFailedSound();
    void playLevelCompleteSound();
    void onOpenMenu();
    void onCloseMenu();

    static void Reflect(engine::TypeBuilder<SoundManager>& t);

private:
    engine::Routine Flash(engine::Ref<engine::GameObject> popup);
};

}  // namespace game
