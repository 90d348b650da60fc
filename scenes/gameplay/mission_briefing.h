#pragma once
// MissionBriefing: what the HUD says about the mission under way. When a mission starts it shows
// the objective under the health bars ("Defeat the 3 gangsters", with the mission marker's colour
// and the kills so far); when the mission-complete panel comes up it writes the mission's name,
// the kills and the time the mission took (game time from its start to the last kill) onto the
// panel and puts the objective away. A mission with no level to count from shows nothing.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/flow/session/level.h"

namespace game::scenes {

class MissionBriefing : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> objectivePanel;
    engine::Ref<engine::Text> objectiveText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> completeNameText;
    engine::Ref<engine::Text> completeStatsText;
    engine::Ref<Level> level;  // the mission under way
    std::string missionName;
    double startTime = 0;  // game seconds at the mission's start
    bool completed = false;

    // The mission LEVEL named NAME has started.
    void Begin(Level* mission, const std::string& name);
    // The mission-complete panel is up.
    void Complete();
    void Update() override;

    // "Defeat the 3 gangsters" ("Defeat the gangster" for one).
    static std::string ObjectiveFor(int enemies);
    // Minutes and seconds: "1:05".
    static std::string ClockText(double seconds);

    static void Reflect(engine::TypeBuilder<MissionBriefing>& t);

private:
    std::string Progress() const;
};

}  // namespace game::scenes
