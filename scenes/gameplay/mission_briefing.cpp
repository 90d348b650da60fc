/*
 * Carries one mission's HUD text from start to finish. Begin stores the level and start time and
 * fills the objective panel, Update keeps the kill count current, and Complete writes the results
 * and hides the panel. Update and Complete do nothing while the level reference is empty or the
 * completed flag is set; Begin clears that flag for the next mission.
 */
#include "scenes/gameplay/mission_briefing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace game::scenes {

std::string MissionBriefing::ObjectiveFor(int enemies) {
    // Zero or a negative count also gets the singular, matching the minimum total of 1 in
    // Progress.
    if (enemies <= 1) return "Defeat the gangster";
    return "Defeat the " + std::to_string(enemies) + " gangsters";
}

std::string MissionBriefing::ClockText(double seconds) {
    // Rounds down, so 65.9 gives 65 and "1:05"; negative or non-finite times become "0:00".
    // Minutes never roll into hours: 3600 gives "60:00".
    const long whole = std::isfinite(seconds) ? std::max(0L, std::lround(std::floor(seconds))) : 0L;
    const long s = whole % 60;
    return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

std::string MissionBriefing::Progress() const {
    const Level* mission = level.Get();
    if (!mission) return "";
    const int total = std::max(1, mission->totalEnemy);
    // Capped at the total: a fourth kill out of three still reads "3 / 3".
    return std::to_string(std::min(mission->killedEnemy, total)) + " / " + std::to_string(total);
}

void MissionBriefing::Begin(Level* mission, const std::string& name) {
    level = mission;
    missionName = name;
    startTime = engine::Time::time;
    completed = false;
    // The state is reset before this return, so a null mission also drops the previous level.
    if (!mission) return;
    if (engine::Text* text = objectiveText.Get()) text->text = ObjectiveFor(mission->totalEnemy);
    if (engine::Text* text = progressText.Get()) text->text = Progress();
    if (engine::GameObject* panel = objectivePanel.Get()) panel->SetActive(true);
}

void MissionBriefing::Complete() {
    // Every kill past the count shows the panel again: the first showing is the mission's time.
    if (completed) return;
    const Level* mission = level.Get();
    if (!mission) return;
    // Set only once a level is found, so a call without one doesn't use up the single showing.
    completed = true;
    if (engine::Text* text = completeNameText.Get()) text->text = missionName;
    if (engine::Text* text = completeStatsText.Get())
        text->text = "Kills " + std::to_string(mission->killedEnemy) + "    Time " +
                     ClockText(engine::Time::time - startTime);
    if (engine::GameObject* panel = objectivePanel.Get()) panel->SetActive(false);
}

void MissionBriefing::Update() {
    if (completed || !level) return;
    if (engine::Text* text = progressText.Get()) {
        std::string shown = Progress();
        // Written only when the count has changed, leaving the label untouched otherwise.
        if (text->text != shown) text->text = std::move(shown);
    }
}

void MissionBriefing::Reflect(engine::TypeBuilder<MissionBriefing>& t) {
    t.Base<engine::Behaviour>()
        .Field("objectivePanel", &MissionBriefing::objectivePanel)
        .Field("objectiveText", &MissionBriefing::objectiveText)
        .Field("progressText", &MissionBriefing::progressText)
        .Field("completeNameText", &MissionBriefing::completeNameText)
        .Field("completeStatsText", &MissionBriefing::completeStatsText)
        .Field("missionName", &MissionBriefing::missionName)
        .Field("completed", &MissionBriefing::completed)
        .Operation("Complete", &MissionBriefing::Complete);
}

}  // namespace game::scenes
