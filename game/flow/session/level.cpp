/*
 * Takes a mission from placing the player to counting its kills. Enabling it calls Init first and
 * then starts LevelStart, so placement is tried before the delay begins. If no GameManager exists
 * yet, Init leaves placementPending_ set and Start tries once more. Kill reports arrive through
 * two overloads: the one given an enemy filters repeats through counted_ and passes new ones to
 * the plain one, which does the counting and shows the panel.
 */
#include "game/flow/session/level.h"

#include <string>

#include "engine/core/log.h"
#include "game/flow/hud/ui_manager.h"
#include "game/flow/session/game_manager.h"

namespace game {

void Level::OnEnable() {
    Init();
    StartCoroutine(LevelStart(OnInitDelayTimer));
}

void Level::Start() {
    // Set before the retry: if Init still finds no GameManager, it then warns instead of
    // postponing a second time.
    started_ = true;
    if (placementPending_) Init();
}

void Level::Init() {
    placementPending_ = false;
    if (!PlayerInitPosition) return;
    if (GameManager::instance) {
        GameManager::instance->SetPlayerPosition(PlayerInitPosition.Get());
    } else if (!started_) {
        placementPending_ = true;  // the GameManager may wake later in the same scene
    } else {
        engine::Debug::LogWarning("Level '" + gameObject().name() +
                                  "': no GameManager in the scene; the player stays where it is");
    }
}

// Repeats the delay and OnInit without calling Init, so the player is not moved.
void Level::OnLevelInit() { StartCoroutine(LevelStart(OnInitDelayTimer)); }

engine::Routine Level::LevelStart(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (OnInit.Count() > 0) OnInit.Invoke();
}

void Level::KilledEnemy() {
    ++killedEnemy;
    if (killedEnemy < totalEnemy) return;
    if (UIManager::instance) UIManager::instance->Tut_MissionPanels();
    else
        engine::Debug::LogWarning("Level '" + gameObject().name() +
                                  "': mission complete, but there is no HUD to show it");
}

bool Level::KilledEnemy(const engine::Object& enemy) {
    // Packs slot and generation into one key: slot 3 with generation 2 gives 0x300000002. The slot
    // is widened before the shift so its bits are not lost, and the generation keeps a later
    // object in a reused slot from passing for an enemy already counted.
    const std::uint64_t identity = (static_cast<std::uint64_t>(enemy.slot()) << 32) | enemy.generation();
    if (!counted_.insert(identity).second) return false;
    KilledEnemy();
    return true;
}

// KilledEnemy is overloaded, so the cast is needed to pick the version without arguments; a kill
// reported through this operation therefore bypasses counted_.
void Level::Reflect(engine::TypeBuilder<Level>& t) {
    t.Base<engine::Behaviour>()
        .Field("PlayerInitPosition", &Level::PlayerInitPosition)
        .Field("LevelReward", &Level::LevelReward)
        .Field("OnInitDelayTimer", &Level::OnInitDelayTimer)
        .Field("OnCompleteDelayTimer", &Level::OnCompleteDelayTimer)
        // The scene events read as their listener counts: wiring is done in code, not by name.
        .Property("OnInit", [](Level& l) { return static_cast<int>(l.OnInit.Count()); })
        .Property("OnComplete", [](Level& l) { return static_cast<int>(l.OnComplete.Count()); })
        .Property("OnFailed", [](Level& l) { return static_cast<int>(l.OnFailed.Count()); })
        .Field("totalEnemy", &Level::totalEnemy)
        .Field("killedEnemy", &Level::killedEnemy)
        .Operation("Init", &Level::Init)
        .Operation("OnLevelInit", &Level::OnLevelInit)
        .Operation("KilledEnemy", static_cast<void (Level::*)()>(&Level::KilledEnemy));
}

}  // namespace game
