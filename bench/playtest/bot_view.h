#pragma once
// The playtest bot's picture of the moment, taken from what a player sees: the camera, her body,
// gun and health bar, the kill counter, the streets and buildings (for lines of sight), the
// tutorial's hint on screen, whether a cutscene has the screen, and where the gangsters still
// standing are. Walk turns a wanted direction into the movement keys for where the camera looks.

#include <string>
#include <vector>

#include "bench/playtest/bot_hands.h"
#include "engine/math/vector3.h"
#include "game/combat/player/player_chains.h"
#include "game/flow/session/level.h"
#include "platform/character/shooter_manager.h"

namespace bench::playtest {

struct View {
    engine::GameObject* player = nullptr;
    game::krThirdPersonController* body = nullptr;
    platform::character::ShooterManager* guns = nullptr;
    std::vector<engine::Vector3> enemies;  // the feet of every gangster still standing
    game::Level* level = nullptr;
    bool cutscene = false;  // the HUD is away: a cutscene has the screen
    std::string hint;       // the tutorial hint on screen, empty when none shows
};

View Look();

// A clear line between two points through the streets and buildings.
bool Clear(const engine::Vector3& from, const engine::Vector3& to);

bool Crouching(const View& v);

// The nearest gangster standing, from ME; with SEEN, only one she has a line to from her eyes.
const engine::Vector3* Nearest(const View& v, const engine::Vector3& me, bool seen);

// Holds the keys that walk her along DIRECTION (level), given where the camera looks.
void Walk(BotHands& hands, const engine::Vector3& direction, bool sprint);

}  // namespace bench::playtest
