/*
 * Builds the shipped table of dial codes and garage buttons, and answers lookups on any such table
 * by scanning it from the front. Each vehicle code is a base number for its kind plus the template
 * index, so "1003" is 1001 + 2, car index 2. The garage list refers to those entries by code text,
 * so a changed code has to change in both halves of the builder.
 */
#include "game/flow/session/vehicle_code_table.h"

#include <algorithm>

namespace game {

namespace {

// Position is the enumerator's value: ActionName indexes with the cast and ActionFromName casts
// the index back, so both lists must keep the same order.
constexpr std::array<std::string_view, 6> kActionNames{"car", "bike", "tractor", "other", "helicopter", "leaveMeAlone"};

VehicleCodeTable BuildDefault() {
    using A = VehicleCodeAction;
    using P = GaragePanel;
    // Each name is its garage button's caption, so it stays short enough for a third of the phone.
    const char* carNames[] = {"Yellow Mini", "Mint Mini", "Pink Mini", "Black Mini", "Blue Sedan",  "Silver Sedan",
                              "Green Sedan", "Taxi",      "Red Racer", "Neon Racer", "White Racer", "Orange Racer",
                              "White Van",   "Blue Van",  "Ice Cream", "Black Limo", "Purple Limo", "Gold Limo"};
    const char* bikeNames[] = {"Green Street", "Red Street", "Blue Sport", "White Sport", "Black Sport"};
    const char* tractorNames[] = {"Red Tractor", "Green Tractor"};
    const char* otherNames[] = {"Jeep", "Pickup", "Bus", "Buggy"};
    VehicleCodeTable t;
    // The literal bounds here and below must match the caption arrays' lengths and TemplateCount;
    // a larger bound would read past the captions.
    for (int i = 0; i < 18; ++i) t.codes.push_back({std::to_string(1001 + i), A::Car, i, carNames[i]});
    // Only i == 4 is garage-only: Find returns "2005", AcceptedByKeypad refuses it.
    for (int i = 0; i < 5; ++i) t.codes.push_back({std::to_string(2001 + i), A::Bike, i, bikeNames[i], i == 4});
    for (int i = 0; i < 2; ++i) t.codes.push_back({std::to_string(3001 + i), A::Tractor, i, tractorNames[i]});
    for (int i = 0; i < 4; ++i) t.codes.push_back({std::to_string(4001 + i), A::OtherVehicle, i, otherNames[i]});
    t.codes.push_back({"5001", A::Helicopter, 0, "Helicopter"});
    // A leading zero on purpose: codes are text, and the dialler must keep it.
    t.codes.push_back({"0911", A::LeaveMeAlone, 0, "Leave me alone"});

    // Buttons 2 and 11 are the bonus pack's; the helicopter waits for an ad.
    for (int i = 0; i < 18; ++i) t.garage.push_back({P::Cars, std::to_string(1001 + i), i == 2 || i == 11});
    // Push order fixes the button numbers: cars take 0 to 17, bikes 18 to 22, jeeps 23 and 24,
    // tractors 25 and 26, the helicopter 27, others 28 and 29.
    for (int i = 0; i < 5; ++i) t.garage.push_back({P::Bikes, std::to_string(2001 + i), false});
    // The OtherVehicle codes are split over two panels: 4001 and 4002 here, 4003 and 4004 under
    // Others.
    t.garage.push_back({P::Jeeps, "4001", false});
    t.garage.push_back({P::Jeeps, "4002", false});
    t.garage.push_back({P::Tractors, "3001", false});
    t.garage.push_back({P::Tractors, "3002", false});
    t.garage.push_back({P::Helicopter, "5001", true});
    t.garage.push_back({P::Others, "4003", false});
    t.garage.push_back({P::Others, "4004", false});
    return t;
}

}  // namespace

// The pointer refers into codes, so it lasts only until that vector is changed or destroyed.
const VehicleCode* VehicleCodeTable::Find(std::string_view code) const {
    for (const VehicleCode& c : codes)
        if (c.code == code) return &c;
    return nullptr;
}

bool VehicleCodeTable::AcceptedByKeypad(std::string_view code) const {
    const VehicleCode* c = Find(code);
    return c && !c->garageOnly;
}

std::vector<std::string> VehicleCodeTable::GarageCodes() const {
    std::vector<std::string> list;
    list.reserve(garage.size());
    for (const GarageEntry& g : garage) list.push_back(g.code);
    return list;
}

const VehicleCodeTable& VehicleCodeTable::Default() {
    // Built on the first call and kept for the rest of the program, so pointers from its Find stay
    // valid.
    static const VehicleCodeTable table = BuildDefault();
    return table;
}

int TemplateCount(VehicleCodeAction action) {
    switch (action) {
        case VehicleCodeAction::Car: return 18;
        case VehicleCodeAction::Bike: return 5;
        case VehicleCodeAction::Tractor: return 2;
        case VehicleCodeAction::OtherVehicle: return 4;
        case VehicleCodeAction::Helicopter: return 1;
        case VehicleCodeAction::LeaveMeAlone: return 1;
    }
    return 0;
}

std::string_view ActionName(VehicleCodeAction action) { return kActionNames[static_cast<std::size_t>(action)]; }

// The match is exact and case-sensitive: "bike" gives Bike, "Bike" gives nothing.
std::optional<VehicleCodeAction> ActionFromName(std::string_view name) {
    for (std::size_t i = 0; i < kActionNames.size(); ++i)
        if (kActionNames[i] == name) return static_cast<VehicleCodeAction>(i);
    return std::nullopt;
}

std::optional<GaragePanel> GaragePanelFromName(std::string_view name) {
    for (std::size_t i = 0; i < kGaragePanelNames.size(); ++i)
        if (kGaragePanelNames[i] == name) return static_cast<GaragePanel>(i);
    return std::nullopt;
}

bool IsFourDigitCode(std::string_view code) {
    // The size test also rejects an empty string, for which all_of alone would be true.
    return code.size() == 4 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace game
