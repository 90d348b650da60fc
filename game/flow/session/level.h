#pragma once
// Level: one mission of the gameplay scene, on the mission's own object. When the object becomes
// active it places the player at PlayerInitPosition (when set), waits OnInitDelayTimer seconds of
// game time and raises OnInit. Each reported kill counts towards totalEnemy; from the kill that
// reaches it on, every kill shows the mission-complete panel.
//
// Invariants:
// - killedEnemy only grows: a mission that starts again (OnLevelInit, or its object shown again)
//   keeps the kills already reported, so an enemy killed before the rest of the mission has
//   spawned, or before OnInit has fired, still counts.
// - KilledEnemy(enemy) counts each enemy object at most once, whatever number of times its death
//   is reported; the plain KilledEnemy() counts every call.
// - OnComplete and OnFailed are for scene wiring; the game raises only OnInit.

#include <cstdint>
#include <unordered_set>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class Level : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> PlayerInitPosition;
    int LevelReward = 100;              // no operation of the game reads it
    float OnInitDelayTimer = 0.0f;      // game seconds between enabling the mission and OnInit
    float OnCompleteDelayTimer = 0.0f;  // no operation of the game reads it
    engine::Event<> OnInit;
    engine::Event<> OnComplete;
    engine::Event<> OnFailed;
    int totalEnemy = 5;
    int killedEnemy = 0;

    void OnEnable() override;
    void Start() override;

    void Init();
    void OnLevelInit();
    void KilledEnemy();
    // Counts ENEMY's death once: a second report of the same enemy is ignored (and answers false).
    bool KilledEnemy(const engine::Object& enemy);

    // The start routine: wait DELAY seconds of game time, then raise OnInit if anything listens.
    engine::Routine LevelStart(float delay);

    static void Reflect(engine::TypeBuilder<Level>& t);

private:
    std::unordered_set<std::uint64_t> counted_;  // enemies already counted, by object identity
    // The mission woke before the session's GameManager: the player is placed once everything woke.
    bool placementPending_ = false;
    bool started_ = false;
};

}  // namespace game
