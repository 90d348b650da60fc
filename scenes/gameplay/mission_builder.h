#pragma once
// The gameplay scene's missions: the LevelsManager with the tutorial mission and the story levels
// built from MissionData, each a Level on its own object (inactive until the manager picks it)
// with its player start, its kill count and its start delay. When a level starts it places its
// gangsters on the navigation mesh around the start (prefab "Gangster") under its own
// "EnemyContainer", and every gangster's death reports one kill to that level, once.
//
// Each level's EnemyContainer is an enemy group for the player's PlayerFOV: tagged kEnemyGroupTag
// and carrying a trigger sphere of the same tag over the ground its gangsters hold, so the group
// is judged by where its post is, not by where the gangsters have wandered.

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "scenes/gameplay/mission_data.h"

namespace game {
class LevelsManager;
class PlayerFOV;
class TutorialManager;
}

namespace game::scenes {

// The tag of every level's enemy group and of the trigger that marks the ground it holds.
inline constexpr const char* kEnemyGroupTag = "EnemyGroup";

struct BuiltMissions {
    LevelsManager* manager = nullptr;
    engine::GameObject* tutorial = nullptr;  // the tutorial mission's object
    // On an object of its own that stays on: the mission's object is switched off once the
    // tutorial is done, and the manager must still run to hide the hints then.
    TutorialManager* tutorialManager = nullptr;
};

// ONPLACED (optional) hears of every level's gangsters once they stand in the city.
using GangstersPlaced = std::function<void(const std::vector<engine::GameObject*>&)>;
BuiltMissions BuildMissions(const MissionData& missions, GangstersPlaced onPlaced = {});

// Hands each level's enemy group to FOV as the level is shown. PlayerFOV gathers its groups when
// it first updates, which may come before or after the levels manager shows the level being
// played; this way that level's group is managed in either order.
void ManageEnemyGroups(const BuiltMissions& built, PlayerFOV& fov);

}  // namespace game::scenes
