/*
 * Builds the mission list from a JSON file laid over built-in defaults. LoadMissions starts with
 * everything DefaultMissions returns and replaces a part only once the file's value has passed its
 * checks, so a refused value costs one logged line and leaves the default standing. ReadMission
 * does this field by field for one mission, and the tutorial and the story levels both go through
 * it with their own fallback. Limits are checked here, while loading.
 */
#include "scenes/gameplay/mission_data.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "scenes/data_file.h"

namespace game::scenes {
namespace {

using nlohmann::json;

void BadMissionFile(const std::filesystem::path& file, const std::string& what) {
    engine::Debug::LogError("missions " + file.string() + ": " + what);
}

// One mission from OBJECT; false (and an error line naming WHERE) when it cannot be used at all.
// Fields left out keep the values of FALLBACK.
bool ReadMission(const std::filesystem::path& file, const json& object, const std::string& where,
                 const MissionPlan& fallback, MissionPlan& out) {
    // On false, out is left untouched, so the caller has to supply the fallback itself.
    if (!object.is_object()) {
        BadMissionFile(file, where + " must be an object; using the shipped one");
        return false;
    }
    // Copied before any field is read: each check below only overwrites, so a missing or refused
    // field already holds its fallback. An empty object therefore gives an exact copy of the
    // fallback and still counts as usable.
    out = fallback;
    if (auto it = object.find("name"); it != object.end()) {
        if (it->is_string() && !it->get<std::string>().empty()) out.name = it->get<std::string>();
        else BadMissionFile(file, where + ".name must be a non-empty text");
    }
    if (auto it = object.find("start"); it != object.end()) {
        // The size is checked before the elements are indexed, and each element is known to be a
        // number before get<double>, which throws on text. The three values stand or fall
        // together: a bad yaw also discards a good x and z.
        if (it->is_array() && it->size() == 3 && IsFiniteNumber((*it)[0]) && IsFiniteNumber((*it)[1]) &&
            IsFiniteNumber((*it)[2]) && std::fabs((*it)[0].get<double>()) <= 1000 &&
            std::fabs((*it)[1].get<double>()) <= 1000) {
            out.startX = (*it)[0].get<float>();
            out.startZ = (*it)[1].get<float>();
            // Any finite yaw is accepted and brought within one turn, keeping its sign: 725
            // becomes 5 and -450 becomes -90.
            out.startYaw = static_cast<float>(std::fmod((*it)[2].get<double>(), 360.0));
        } else {
            BadMissionFile(file, where + ".start must be [x, z, yaw] with x and z within 1000 m");
        }
    }
    if (auto it = object.find("enemies"); it != object.end()) {
        // Compared as long long, before narrowing to int, so an oversized number cannot wrap into
        // the allowed range. A value written as 4.0 is refused, because the JSON library holds it
        // as a float.
        if (it->is_number_integer() && it->get<long long>() >= 1 && it->get<long long>() <= MissionData::kMaxEnemies)
            out.enemies = it->get<int>();
        else
            BadMissionFile(
                file, where + ".enemies must be a whole number from 1 to " + std::to_string(MissionData::kMaxEnemies));
    }
    if (auto it = object.find("enemy_ring"); it != object.end()) {
        if (IsFiniteNumber(*it) && it->get<double>() >= 3 && it->get<double>() <= 60) out.enemyRing = it->get<float>();
        else BadMissionFile(file, where + ".enemy_ring must be a distance from 3 to 60 m");
    }
    if (auto it = object.find("init_delay"); it != object.end()) {
        if (IsFiniteNumber(*it) && it->get<double>() >= 0 && it->get<double>() <= 30) out.initDelay = it->get<float>();
        else BadMissionFile(file, where + ".init_delay must be from 0 to 30 seconds");
    }
    if (auto it = object.find("enemy_accuracy"); it != object.end()) {
        if (IsFiniteNumber(*it) && it->get<double>() >= 0.1 && it->get<double>() <= 1)
            out.enemyAccuracy = it->get<float>();
        else BadMissionFile(file, where + ".enemy_accuracy must be a multiplier from 0.1 to 1");
    }
    if (auto it = object.find("rifles"); it != object.end()) {
        if (it->is_boolean()) out.rifles = it->get<bool>();
        else BadMissionFile(file, where + ".rifles must be true or false");
    }
    return true;
}

}  // namespace

MissionData DefaultMissions() {
    MissionData d;
    // The values follow the declaration order of MissionPlan, so a field inserted there shifts
    // these lists: here start (0, 26) with yaw 0, 3 gangsters at 26 m, a 0.5 s delay, no rifles,
    // accuracy 0.3. The level entries below stop at rifles and keep accuracy 1.
    d.tutorial = {"First Blood", 0, 26, 0, 3, 26, 0.5f, false, 0.3f};
    // Formats of game::controls::FormatHint: each names the player's own keys or pad buttons.
    d.tutorialHints = {"{Move} to move, hold {Sprint} to sprint.",
                       "[Press {Weapon1} for the pistol. ]Hold {Aim} to aim, press {Shoot} to shoot.",
                       "Crouch with {Crouch} behind a car or a wall: the gangsters hit you far less there.",
                       "Take down the three gangsters at the marker."};
    // Metres between neighbouring starts: the ten levels use multiples of it, no two the same, out
    // to x = 104 for the last.
    const float s = 52;
    // The gangsters wait beyond the 20 m they see, so a level opens with a moment to get ready.
    d.levels = {{"Street Sweep", 0, 0, 0, 4, 22, 1, false},       {"Crossfire", s, 0, 90, 4, 22, 1, false},
                {"Back Alley", -s, 0, 270, 4, 22, 1, false},      {"Neon Row", 0, s, 0, 5, 24, 1.5f, false},
                {"Downtown Heat", 0, -s, 180, 5, 24, 1.5f, true}, {"Plaza Standoff", s, s, 45, 6, 26, 1.5f, false},
                {"Dead End", -s, -s, 225, 6, 24, 2, true},        {"Rooftop Rumble", s, -s, 135, 7, 26, 2, false},
                {"Gang Turf", -s, s, 315, 7, 26, 2, true},        {"Kingpin", 2 * s, 0, 270, 8, 28, 2, true}};
    return d;
}

MissionData LoadMissions(const std::filesystem::path& file) {
    MissionData data = DefaultMissions();
    std::string problem;
    const std::optional<json> read = ReadDataObject(file, &problem);
    if (!read) {
        BadMissionFile(file, problem + "; using the shipped missions");
        return data;
    }
    const json& doc = *read;
    if (auto tut = doc.find("tutorial"); tut != doc.end()) {
        MissionPlan plan;
        if (ReadMission(file, *tut, "tutorial", data.tutorial, plan)) data.tutorial = plan;
        if (tut->is_object())
            if (auto hints = tut->find("hints"); hints != tut->end()) {
                // The hints are taken all or none: one empty or non-text entry drops the whole
                // list, while the tutorial's other fields, read above, stay.
                std::vector<std::string> texts;
                bool ok = hints->is_array() && !hints->empty();
                if (ok)
                    for (const auto& h : *hints) {
                        if (!h.is_string() || h.get<std::string>().empty()) ok = false;
                        else texts.push_back(h.get<std::string>());
                    }
                if (ok) data.tutorialHints = std::move(texts);
                else BadMissionFile(file, "tutorial.hints must be a list of non-empty texts; using the shipped hints");
            }
    }
    if (auto levels = doc.find("levels"); levels != doc.end()) {
        if (!levels->is_array() || levels->empty()) {
            BadMissionFile(file, "levels must be a non-empty list; using the shipped levels");
            return data;
        }
        // Copied before the clear, since the fallbacks are still needed while the list is rebuilt.
        // The file's list decides how many levels there are: two entries give two levels, not ten.
        const std::vector<MissionPlan> shipped = data.levels;
        data.levels.clear();
        for (std::size_t i = 0; i < levels->size(); ++i) {
            // Entries past the shipped ones fall back to the last: with ten shipped, the twelfth
            // entry (i = 11) takes shipped[9], so if it leaves out its start it shares that
            // level's.
            const MissionPlan& fallback = i < shipped.size() ? shipped[i] : shipped.back();
            MissionPlan plan;
            // An unusable entry still adds a level, which keeps positions equal to the file's and
            // the list non-empty.
            if (ReadMission(file, (*levels)[i], "levels[" + std::to_string(i) + "]", fallback, plan))
                data.levels.push_back(plan);
            else data.levels.push_back(fallback);
        }
    }
    return data;
}

}  // namespace game::scenes
