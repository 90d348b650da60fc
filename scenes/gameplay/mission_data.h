#pragma once
// MissionData: the missions shipped in data/missions.json that the gameplay scene builds its levels
// from — the tutorial and the story levels, each with where the player starts, how many gangsters
// she must defeat, where they wait and how long the level waits before it starts. A missing or
// broken file, or a bad entry, is reported with one error line naming the file and the entry, and
// the shipped defaults are used for it; the game never starts without missions.
//
// Invariants after loading: at least one story level; every level has 1..kMaxEnemies enemies,
// a finite start and a delay in [0, 30] seconds.

#include <filesystem>
#include <string>
#include <vector>

namespace game::scenes {

struct MissionPlan {
    std::string name;
    float startX = 0, startZ = 0, startYaw = 0;  // metres in the city, degrees
    int enemies = 3;
    float enemyRing = 22;  // metres from the start the gangsters wait at
    float initDelay = 1;   // seconds before the level reports it started
    bool rifles = false;   // gangsters carry rifles instead of pistols
    // The gangsters' hit chances times this (0.1..1): the tutorial's first fight is gentler than
    // the story's, for a player still finding the keys.
    float enemyAccuracy = 1;
};

struct MissionData {
    static constexpr int kMaxEnemies = 12;
    MissionPlan tutorial;
    std::vector<std::string> tutorialHints;
    std::vector<MissionPlan> levels;
};

// The shipped defaults (ten story levels), also what a broken file falls back to.
MissionData DefaultMissions();
MissionData LoadMissions(const std::filesystem::path& file);

}  // namespace game::scenes
