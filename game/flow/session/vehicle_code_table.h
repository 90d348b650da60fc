#pragma once
// The vehicle code table: the four-digit codes that deliver a vehicle (or call the police off)
// from the phone, and the garage list of which code each garage button stands for. The table is
// configuration read from data/vehicle_codes.json; Default() is what the game ships with, used
// whole when the file is unusable.
//
// Invariants of a table built by the reader or Default(): every code is exactly four decimal
// digits, no two entries share a code, and an entry's index is within its template array's size
// (18 cars, 5 bikes, 2 tractors, 4 other vehicles, 1 helicopter). Garage entries name codes of the
// table. A code is matched as text, exactly: "0123" is not "123".

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class VehicleCodeAction { Car, Bike, Tractor, OtherVehicle, Helicopter, LeaveMeAlone };

struct VehicleCode {
    std::string code;
    VehicleCodeAction action = VehicleCodeAction::Car;
    int index = 0;            // into the action's template array; 0 for the leave-me-alone entry
    std::string name;         // what the garage button says
    bool garageOnly = false;  // the dialler refuses it; only a garage button reaches it
};

// The garage's six category panels, in the phone's order.
enum class GaragePanel { Cars, Bikes, Jeeps, Tractors, Helicopter, Others };
inline constexpr std::array<std::string_view, 6> kGaragePanelNames{"Cars",     "Bikes",      "Jeeps",
                                                                   "Tractors", "Helicopter", "Others"};

struct GarageEntry {
    GaragePanel panel = GaragePanel::Cars;
    std::string code;
    bool locked = false;  // its button starts behind a lock overlay
};

struct VehicleCodeTable {
    std::vector<VehicleCode> codes;
    std::vector<GarageEntry> garage;  // entry k is garage button k

    // The entry whose code is exactly CODE, or null.
    const VehicleCode* Find(std::string_view code) const;
    // Whether the dialler takes CODE: a code of the table that is not garage-only.
    bool AcceptedByKeypad(std::string_view code) const;
    // The garage list's codes, in button order (GameManager.cheatCodeList).
    std::vector<std::string> GarageCodes() const;

    static const VehicleCodeTable& Default();
};

// How many templates each vehicle action's array holds; 1 for the leave-me-alone entry, which has
// no array (its index must be 0).
int TemplateCount(VehicleCodeAction action);
// "car", "bike", "tractor", "other", "helicopter", "leaveMeAlone": the data file's words.
std::string_view ActionName(VehicleCodeAction action);
std::optional<VehicleCodeAction> ActionFromName(std::string_view name);
std::optional<GaragePanel> GaragePanelFromName(std::string_view name);
// Exactly four characters, each 0-9.
bool IsFourDigitCode(std::string_view code);

}  // namespace game
