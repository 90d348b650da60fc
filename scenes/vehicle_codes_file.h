#pragma once
// Reading the vehicle code table (data/vehicle_codes.json): the codes that deliver vehicles from
// the phone and the garage list of which code each garage button stands for.
//
//   {"codes": [{"code": "1001", "action": "car", "index": 0, "name": "Yellow Mini"}, ...,
//              {"code": "2005", "action": "bike", "index": 4, "name": "Black Sport", "garageOnly": true},
//              {"code": "0911", "action": "leaveMeAlone", "name": "Leave me alone"}],
//    "garage": [{"panel": "Cars", "code": "1001"}, {"panel": "Cars", "code": "1003", "locked": true}, ...]}
//
// Actions are "car", "bike", "tractor", "other", "helicopter" and "leaveMeAlone"; panels "Cars",
// "Bikes", "Jeeps", "Tractors", "Helicopter" and "Others". A code is text of exactly four digits
// (a number would lose its leading zeros). Each entry is checked on its own: a bad code, a code
// or vehicle already in the table, an unknown action, an index outside its action's templates, a
// garage entry naming an unknown panel or a code the table lacks is written as an error line
// naming the entry, and that entry alone is skipped. A file that cannot be used at all (missing,
// not JSON, no "codes" list, or no usable code in it) gives the shipped table with an error line;
// a file without a "garage" list keeps the shipped garage buttons whose codes it has.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game/flow/session/vehicle_code_table.h"

namespace game::scenes {

VehicleCodeTable ReadVehicleCodes(const nlohmann::json& doc, const std::string& where);
VehicleCodeTable LoadVehicleCodes(const std::filesystem::path& file);

}  // namespace game::scenes
