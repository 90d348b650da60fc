/*
 * Reads the third-person camera's states from a JSON file and lays them over the built-in ones.
 * LoadCameraStates starts from the default list, checks each entry's shape and name, and lets
 * ReadState apply the entry's keys to a copy before adding it to the list. Trouble is logged and
 * costs as little as possible: a bad value loses one field, a bad entry loses itself, and an
 * unreadable file leaves the defaults. The caller therefore gets a list back in each of these
 * cases.
 */
#include "scenes/player/camera_states.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "scenes/data_file.h"

namespace game::scenes {
namespace {

using nlohmann::json;
using platform::character::ThirdPersonCameraState;
using platform::character::ThirdPersonCameraStateList;

void BadCameraFile(const std::filesystem::path& file, const std::string& what) {
    engine::Debug::LogError("camera states " + file.string() + ": " + what);
}

// The numbers of a state, with the range a tuner may set them to: wide enough for any framing,
// narrow enough that a slipped digit is caught before the camera flies off.
struct NumberKey {
    const char* key;
    // A pointer to the member, which lets one loop check and store all the plain numbers. A new
    // numeric setting needs only a row in kNumbers.
    float ThirdPersonCameraState::*field;
    float lo, hi;
    const char* unit;
};
// Both limits are inclusive. Settings that are not one number in one range, such as forward,
// use_zoom and rotation_offset, have their own branches in ReadState.
constexpr NumberKey kNumbers[] = {
    {"right", &ThirdPersonCameraState::right, -10, 10, "m"},
    {"up", &ThirdPersonCameraState::up, -10, 10, "m"},
    {"default_distance", &ThirdPersonCameraState::defaultDistance, 0, 100, "m"},
    {"max_distance", &ThirdPersonCameraState::maxDistance, 0, 100, "m"},
    {"min_distance", &ThirdPersonCameraState::minDistance, 0, 100, "m"},
    {"height", &ThirdPersonCameraState::height, 0, 10, "m"},
    {"smooth", &ThirdPersonCameraState::smooth, 0, 100, "per second"},
    {"smooth_damp", &ThirdPersonCameraState::smoothDamp, 0, 10, "s"},
    {"x_mouse_sensitivity", &ThirdPersonCameraState::xMouseSensitivity, 0, 100, "degrees per unit"},
    {"y_mouse_sensitivity", &ThirdPersonCameraState::yMouseSensitivity, 0, 100, "degrees per unit"},
    {"y_min_limit", &ThirdPersonCameraState::yMinLimit, -90, 90, "degrees"},
    {"y_max_limit", &ThirdPersonCameraState::yMaxLimit, -90, 90, "degrees"},
    {"fov", &ThirdPersonCameraState::fov, 1, 179, "degrees"},
    {"culling_height", &ThirdPersonCameraState::cullingHeight, 0, 10, "m"},
    {"culling_min_dist", &ThirdPersonCameraState::cullingMinDist, 0, 10, "m"},
    {"wall_return_smooth", &ThirdPersonCameraState::wallReturnSmooth, 0, 100, "per second"},
};

std::string Range(const NumberKey& k) {
    auto text = [](float v) {
        std::string s = std::to_string(v);
        // std::to_string writes six decimals, so the zeros go first and then a point left bare:
        // -10 passes through "-10.000000" and "-10." to "-10". The point stops the erasing, which
        // keeps the zero of the 10.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return "a number from " + text(k.lo) + " to " + text(k.hi) + " " + k.unit;
}

// Applies OBJECT's keys over OUT (the built-in state of its name, or a fresh one); a bad value
// leaves that field as it was.
void ReadState(const std::filesystem::path& file, const json& object, const std::string& where,
               ThirdPersonCameraState& out) {
    // Kept for the paired limits below, which can only be judged once all keys have been applied.
    const ThirdPersonCameraState before = out;
    for (const auto& [key, value] : object.items()) {
        // LoadCameraStates has already checked and stored the name; without this it would be
        // reported as an unknown setting.
        if (key == "name") continue;
        const std::string at = where + "." + key;
        if (key == "forward") {
            // -1 is the usual "use default_distance"; anything else is a fixed distance.
            if (IsFiniteNumber(value) &&
                (value.get<double>() == -1 || (value.get<double>() >= 0 && value.get<double>() <= 100)))
                out.forward = value.get<float>();
            else
                BadCameraFile(
                    file,
                    at + " must be -1 (use default_distance) or a distance from 0 to 100 m; using the built-in value");
            continue;
        }
        if (key == "use_zoom") {
            if (value.is_boolean()) out.useZoom = value.get<bool>();
            else BadCameraFile(file, at + " must be true or false; using the built-in value");
            continue;
        }
        if (key == "rotation_offset") {
            // The type and length are tested before the elements, so the indexing below always
            // finds three numbers.
            const bool ok = value.is_array() && value.size() == 3 &&
                            std::all_of(value.begin(), value.end(), [](const json& v) {
                                return IsFiniteNumber(v) && std::fabs(v.get<double>()) <= 360;
                            });
            if (ok) out.rotationOffSet = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
            else
                BadCameraFile(file, at + " must be [pitch, yaw, roll] in degrees within 360; using the built-in value");
            continue;
        }
        // Stays null when no row matches, which marks the key as unknown, perhaps a misspelling.
        const NumberKey* number = nullptr;
        for (const NumberKey& k : kNumbers)
            if (key == k.key) number = &k;
        if (!number) {
            BadCameraFile(file, at + " is not a camera setting; ignored");
            continue;
        }
        // The range is checked on the double, before narrowing, so a huge value is turned away
        // rather than overflowing the float. A fov of 0 fails against 1 to 179 and the field keeps
        // its value.
        if (IsFiniteNumber(value) && value.get<double>() >= number->lo && value.get<double>() <= number->hi)
            out.*number->field = value.get<float>();
        else BadCameraFile(file, at + " must be " + Range(*number) + "; using the built-in value");
    }
    // The camera orders swapped limits itself, but a swap in the file is a slip worth naming.
    if (out.minDistance > out.maxDistance) {
        // Both halves go back together, since either may be the wrong one. This also catches a
        // file that gives only one: a min_distance of 5 over a built-in maximum of 3 restores
        // both. Equal limits pass.
        BadCameraFile(file, where + ": min_distance is above max_distance; using the built-in pair");
        out.minDistance = before.minDistance;
        out.maxDistance = before.maxDistance;
    }
    if (out.yMinLimit > out.yMaxLimit) {
        BadCameraFile(file, where + ": y_min_limit is above y_max_limit; using the built-in pair");
        out.yMinLimit = before.yMinLimit;
        out.yMaxLimit = before.yMaxLimit;
    }
}

}  // namespace

ThirdPersonCameraStateList LoadCameraStates(const std::filesystem::path& file) {
    ThirdPersonCameraStateList list = ThirdPersonCameraStateList::Default();
    std::string problem;
    // An empty result means there is no usable object, and problem then holds the reason for the
    // log.
    const std::optional<json> read = ReadDataObject(file, &problem);
    if (!read) {
        BadCameraFile(file, problem + "; using the built-in states");
        return list;
    }
    const json& doc = *read;
    const auto states = doc.find("states");
    if (states == doc.end() || !states->is_array()) {
        BadCameraFile(file, "states must be a list of camera states; using the built-in states");
        return list;
    }
    // Holds only names met in the file, so an entry may still override a built-in state once.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < states->size(); ++i) {
        const json& entry = (*states)[i];
        // Becomes the start of each message about this entry, and gains the name once that is
        // known, as in "states[2] (Aim).fov".
        std::string where = "states[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            BadCameraFile(file, where + " must be an object; ignored");
            continue;
        }
        const auto name = entry.find("name");
        // The order of the tests matters: get<std::string> throws on a value that is not text.
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
            BadCameraFile(file, where + ".name must be a non-empty text; entry ignored");
            continue;
        }
        const std::string stateName = name->get<std::string>();
        where += " (" + stateName + ")";
        // The first entry of a name wins, even if some of its values were refused.
        if (!seen.insert(stateName).second) {
            BadCameraFile(file, where + " names a state listed before; entry ignored");
            continue;
        }
        ThirdPersonCameraState state;
        // Starting from the built-in state lets an entry list only what it changes; a new name
        // starts from the struct's own defaults.
        if (const ThirdPersonCameraState* builtIn = list.Find(stateName)) state = *builtIn;
        state.Name = stateName;
        ReadState(file, entry, where, state);
        list.Add(std::move(state));
    }
    return list;
}

}  // namespace game::scenes
