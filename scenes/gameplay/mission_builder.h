#pragma once
// The gameplay scene's missions: the LevelsManager with the tutorial mission and the story levels
// built from MissionData, each a Level on its own object (inactive until the manager picks it)
// with its player start, its kill count and its start delay. When a level starts it places its
// gangsters on the navigation mesh around the start (prefab "Gangster") under its own
// "EnemyContainer", and every gangster's death reports one kill to that level, once.

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "scenes/gameplay/mission_data.h"

namespace game {
class LevelsManager;
}

namespace game::scenes {

struct BuiltMissions {
    LevelsManager* manager = nullptr;
    engine::GameObject* tutorial = nullptr;  // the tutorial mission's object
};

// ONPLACED (optional) hears of every level's gangsters once they stand in the city.
using GangstersPlaced = std::function<void(const std::vector<engine::GameObject*>&)>;
BuiltMissions BuildMissions(const MissionData& missions, GangstersPlaced onPlaced = {});

}  // namespace game::scenes
