#pragma once
// LevelsManager: decides which mission object of the gameplay scene is active and keeps the
// level-unlock bookkeeping. While the tutorial is not done ("tut" 0) only the tutorial mission is
// shown; afterwards exactly the level saved in "SelectedLevel" is active and the tutorial mission
// and its camera are hidden. Completing the level that is the furthest unlocked one unlocks the
// next, never past the last level; replaying an earlier level unlocks nothing.
//
// Invariants:
// - After activation at most one object of Levels is active. A saved level outside the list
//   activates none: noLevelActive is then true and onNoLevelActive is raised, so the HUD can offer
//   the way home instead of leaving the player in an empty city.
// - next() advances "SelectedLevel" without consulting the unlock count and never past the last
//   level; the scene is reloaded only when it advanced.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class LevelsManager : public engine::Behaviour {
public:
    static constexpr float kStatusDelaySeconds = 0.5f;  // game seconds before a status is acted on

    int selectedLevel = 0;
    int unlockedLevel = 0;
    std::vector<engine::Ref<engine::GameObject>> Levels;
    engine::Ref<engine::GameObject> Levels_TUT;
    engine::Ref<engine::GameObject> cameraCall;

    // Set by the activation when the saved level matches no level object.
    bool noLevelActive = false;
    engine::Event<> onNoLevelActive;

    void Start() override;

    void levelFail_CompleteStatusEvent(int temp);
    void levelCompleteDialoug();
    void levelFailedDialoug();
    void next();

    // The status routine: after the status delay, completes (TEMP non-zero) or fails the level.
    engine::Routine LevelStatus(int temp);

    static void Reflect(engine::TypeBuilder<LevelsManager>& t);

private:
    void ActivateLevel();
};

}  // namespace game
