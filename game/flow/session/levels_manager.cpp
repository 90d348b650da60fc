/*
 * Switches the mission objects to match the saved progress and writes that progress back as levels
 * are completed or advanced. Start runs ActivateLevel once; next saves the new level before
 * reloading the active scene, so that the following Start picks it up. A reported status passes
 * through the LevelStatus routine, which after a delay either records an unlock or stops time and
 * mutes the sound. The saved preferences are what carries over between scenes; selectedLevel and
 * unlockedLevel are only copies of them.
 */
#include "game/flow/session/levels_manager.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "game/flow/session/level.h"
#include "game/flow/sound_manager.h"
#include "keys/save_keys.h"

namespace game {

void LevelsManager::Start() { ActivateLevel(); }

void LevelsManager::ActivateLevel() {
    // This branch returns before Levels is touched, so the level objects keep the state the scene
    // gave them, and selectedLevel, unlockedLevel and noLevelActive are not updated.
    if (engine::PlayerPrefs::GetInt(SaveKeys::Tutorial) == 0) {
        if (Levels_TUT) Levels_TUT->SetActive(true);
        else engine::Debug::LogWarning("LevelsManager: the tutorial is not done but no tutorial mission is set");
        return;
    }
    selectedLevel = engine::PlayerPrefs::GetInt(SaveKeys::SelectedLevel);
    unlockedLevel = engine::PlayerPrefs::GetInt(SaveKeys::TotalLevelsUnlocked);
    engine::Debug::Log("current selected level: " + std::to_string(selectedLevel));

    const int count = static_cast<int>(Levels.size());
    // Becomes true only when the loop meets a non-empty object at selectedLevel, which is why
    // Levels[selectedLevel] can be used after the loop without another range check.
    bool selectedWasActive = false;
    for (int i = 0; i < count; ++i) {
        // An empty entry still takes up its index. With entries 0 and 2 set and 1 empty, saved
        // level 2 activates the third entry, while saved level 1 activates none and ends in
        // noLevelActive.
        if (!Levels[i]) continue;
        if (i == selectedLevel) {
            // Read before SetActive, which would make it true in every case. A level that was
            // inactive places the player through its own OnEnable, so only one already active
            // needs the extra Init.
            selectedWasActive = Levels[i]->activeSelf();
            Levels[i]->SetActive(true);
        } else {
            Levels[i]->SetActive(false);
        }
    }
    // A level object the scene left active placed the player when the scene woke, and so did every
    // other active level after it: place the player again for the one that stays.
    if (selectedWasActive)
        if (Level* level = Levels[selectedLevel]->GetComponent<Level>()) level->Init();

    if (Levels_TUT) Levels_TUT->SetActive(false);
    if (cameraCall) cameraCall->SetActive(false);

    // The range tests come first, so the list is never indexed with a bad value: with five levels,
    // a saved 5 or -1 stops before Levels[selectedLevel] is evaluated.
    noLevelActive = selectedLevel < 0 || selectedLevel >= count || !Levels[selectedLevel];
    if (noLevelActive) {
        engine::Debug::LogError("LevelsManager: saved level " + std::to_string(selectedLevel) +
                                " matches none of the " + std::to_string(count) +
                                " level objects; no mission is active, offering the way home");
        onNoLevelActive.Invoke();
    }
}

void LevelsManager::levelFail_CompleteStatusEvent(int temp) { StartCoroutine(LevelStatus(temp)); }

engine::Routine LevelsManager::LevelStatus(int temp) {
    // The wait runs on game time, so a status reported while the time scale is 0 is not acted on
    // until time moves again.
    co_await engine::WaitForSeconds{kStatusDelaySeconds};
    if (temp != 0) {
        levelCompleteDialoug();
    } else {
        engine::Time::timeScale = 0.0f;
        engine::AudioListener::volume = 0.0f;
    }
}

// Each mode has its own selected and unlocked pair, but both are bounded by the size of Levels.
// With five levels, completing level 2 while 2 is unlocked saves 3; a repeated call then finds 2
// against 3 and changes nothing. Completing level 4 saves nothing, as 4 is the last. Modes other
// than 0 and 1 record no progress.
void LevelsManager::levelCompleteDialoug() {
    // Becomes -1 for an empty list, so no unlock count of 0 or more passes the tests below.
    const int last = static_cast<int>(Levels.size()) - 1;
    const int mode = engine::PlayerPrefs::GetInt(SaveKeys::SelectedMode);
    if (mode == 0) {
        const int unlocked = engine::PlayerPrefs::GetInt(SaveKeys::TotalLevelsUnlocked);
        if (engine::PlayerPrefs::GetInt(SaveKeys::SelectedLevel) == unlocked && unlocked < last) {
            engine::PlayerPrefs::SetInt(SaveKeys::TotalLevelsUnlocked, unlocked + 1);
            unlockedLevel = unlocked + 1;
        }
    } else if (mode == 1) {
        const int unlocked = engine::PlayerPrefs::GetInt(SaveKeys::TotalHouseLevelsUnlocked);
        if (engine::PlayerPrefs::GetInt(SaveKeys::SelectedHouseLevel) == unlocked && unlocked < last) {
            engine::PlayerPrefs::SetInt(SaveKeys::TotalHouseLevelsUnlocked, unlocked + 1);
            unlockedLevel = unlocked + 1;
        }
    }
}

void LevelsManager::levelFailedDialoug() {
    engine::Time::timeScale = 0.0f;
    engine::AudioListener::volume = 0.0f;
}

// Time is set running even when there is no further level. With five levels, 3 becomes 4 and the
// scene reloads, while 4 stays and only the click sound plays.
void LevelsManager::next() {
    engine::Time::timeScale = 1.0f;
    const int current = engine::PlayerPrefs::GetInt(SaveKeys::SelectedLevel);
    if (current < static_cast<int>(Levels.size()) - 1) {
        engine::PlayerPrefs::SetInt(SaveKeys::SelectedLevel, current + 1);
        if (engine::Scene* scene = engine::SceneManager::GetActiveScene())
            engine::SceneManager::LoadScene(scene->name());
    }
    if (SoundManager::SoundManager_) SoundManager::SoundManager_->playButtonClickSound();
}

void LevelsManager::Reflect(engine::TypeBuilder<LevelsManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("selectedLevel", &LevelsManager::selectedLevel)
        .Field("unlockedLevel", &LevelsManager::unlockedLevel)
        .Field("Levels", &LevelsManager::Levels)
        .Field("Levels_TUT", &LevelsManager::Levels_TUT)
        .Field("cameraCall", &LevelsManager::cameraCall)
        .Field("noLevelActive", &LevelsManager::noLevelActive)
        .Operation("levelFail_CompleteStatusEvent", &LevelsManager::levelFail_CompleteStatusEvent)
        .Operation("levelCompleteDialoug", &LevelsManager::levelCompleteDialoug)
        .Operation("levelFailedDialoug", &LevelsManager::levelFailedDialoug)
        .Operation("next", &LevelsManager::next);
}

}  // namespace game
