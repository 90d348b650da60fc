/*
 * Reads the table of vehicle codes from a JSON file and checks each entry before it is added.
 * Loading parses the file and passes the document on; the codes are read first, because a garage
 * entry may only name a code already in the table. A bad entry is logged and skipped on its own.
 * An unreadable file, a missing code list or a list without one usable entry falls back to the
 * whole default table.
 */
#include "scenes/vehicle_codes_file.h"

#include <set>
#include <utility>

#include "engine/core/log.h"
#include "scenes/data_file.h"

namespace game::scenes {

namespace {

using nlohmann::json;

void Bad(const std::string& where, const std::string& what) {
    engine::Debug::LogError("vehicle codes " + where + ": " + what);
}

// `codes[3] ("12a4")`: the entry as an error line names it.
std::string EntryName(const char* list, std::size_t i, const json& entry) {
    std::string name = std::string(list) + "[" + std::to_string(i) + "]";
    // The code is dumped as JSON, so one of the wrong type can still be shown: the number 12
    // appears as (12), the text as ("12").
    if (entry.is_object())
        if (auto it = entry.find("code"); it != entry.end()) name += " (" + it->dump() + ")";
    return name;
}

// The text at KEY, or empty (and false) when it is there but not text.
bool OptionalText(const json& entry, const char* key, std::string& out) {
    // A missing key counts as success and leaves OUT untouched, so the caller must set the default
    // beforehand.
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Follows the same contract as OptionalText. Only a JSON true or false is accepted; 1 or "true"
// fails.
bool OptionalFlag(const json& entry, const char* key, bool& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

// Why ENTRY cannot be a code of the table, or empty with OUT filled.
std::string ReadCode(const json& entry, VehicleCode& out) {
    // The checks stop at the first fault, when OUT may be partly filled, so the caller must
    // discard it unless the result is empty.
    if (!entry.is_object()) return "must be an object";
    // The code has to be text because a number would lose its leading zeros: "0042" would become
    // 42.
    auto code = entry.find("code");
    if (code == entry.end() || !code->is_string() || !IsFourDigitCode(code->get<std::string>()))
        return "\"code\" must be text of exactly four digits 0-9";
    out.code = code->get<std::string>();
    auto action = entry.find("action");
    // A missing action, one that is not text and an unknown name all end as nullopt and share one
    // message.
    const std::optional<VehicleCodeAction> known = action != entry.end() && action->is_string()
                                                       ? ActionFromName(action->get<std::string>())
                                                       : std::nullopt;
    if (!known) return "\"action\" must be one of car, bike, tractor, other, helicopter, leaveMeAlone";
    out.action = *known;
    out.index = 0;
    if (auto index = entry.find("index"); index != entry.end()) {
        if (!index->is_number_integer()) return "\"index\" must be a whole number";
        // The range is checked in the wide type before narrowing to int, since 4294967296 could
        // otherwise turn into a valid-looking 0. With five templates, 0 to 4 pass and 5 is
        // refused.
        const long long i = index->get<long long>();
        if (i < 0 || i >= TemplateCount(out.action))
            return "\"index\" " + std::to_string(i) + " is not one of the " + std::string(ActionName(out.action)) +
                   " templates (0 to " + std::to_string(TemplateCount(out.action) - 1) + ")";
        out.index = static_cast<int>(i);
    } else if (out.action != VehicleCodeAction::LeaveMeAlone) {
        // Only LeaveMeAlone may omit the index and keep the 0 set above; if it gives one, the
        // range check still applies.
        return "\"index\" is missing";
    }
    // The code serves as the name unless the entry supplies its own.
    out.name = out.code;
    if (!OptionalText(entry, "name", out.name)) return "\"name\" must be text";
    if (!OptionalFlag(entry, "garageOnly", out.garageOnly)) return "\"garageOnly\" must be true or false";
    return {};
}

std::vector<GarageEntry> ReadGarage(const json& list, const VehicleCodeTable& table, const std::string& where) {
    std::vector<GarageEntry> garage;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        GarageEntry g;
        std::string fault;
        auto panel = entry.is_object() ? entry.find("panel") : entry.end();
        auto code = entry.is_object() ? entry.find("code") : entry.end();
        const std::optional<GaragePanel> known = entry.is_object() && panel != entry.end() && panel->is_string()
                                                     ? GaragePanelFromName(panel->get<std::string>())
                                                     : std::nullopt;
        // The order of the chain matters: the code is read as text only after it is known to be
        // there and to be a string. Only the first fault is reported.
        if (!entry.is_object()) fault = "must be an object";
        else if (!known) fault = "\"panel\" must be one of Cars, Bikes, Jeeps, Tractors, Helicopter, Others";
        else if (code == entry.end() || !code->is_string() || !table.Find(code->get<std::string>()))
            fault = "\"code\" must be a code of the table";
        else if (!OptionalFlag(entry, "locked", g.locked)) fault = "\"locked\" must be true or false";
        if (!fault.empty()) {
            Bad(where, EntryName("garage", i, entry) + ": " + fault + "; entry skipped");
            continue;
        }
        g.panel = *known;
        g.code = code->get<std::string>();
        garage.push_back(std::move(g));
    }
    return garage;
}

}  // namespace

VehicleCodeTable ReadVehicleCodes(const json& doc, const std::string& where) {
    auto codes = doc.is_object() ? doc.find("codes") : doc.end();
    if (!doc.is_object() || codes == doc.end() || !codes->is_array()) {
        Bad(where, "has no \"codes\" list; using the shipped codes");
        return VehicleCodeTable::Default();
    }
    VehicleCodeTable table;
    // Holds the vehicles already taken, as action and index, so that each has one code. If two
    // entries name car 2, the second is skipped.
    std::set<std::pair<VehicleCodeAction, int>> vehicles;
    for (std::size_t i = 0; i < codes->size(); ++i) {
        const json& entry = (*codes)[i];
        VehicleCode code;
        std::string fault = ReadCode(entry, code);
        // The code is tested before the vehicle is inserted, so a repeated code does not claim its
        // vehicle. If a second "1234" names car 3, a later entry can still take car 3.
        if (fault.empty() && table.Find(code.code)) fault = "the code is already in the table";
        if (fault.empty() && !vehicles.insert({code.action, code.index}).second)
            fault = "that " + std::string(ActionName(code.action)) + " already has a code";
        if (!fault.empty()) {
            Bad(where, EntryName("codes", i, entry) + ": " + fault + "; entry skipped");
            continue;
        }
        table.codes.push_back(std::move(code));
    }
    if (table.codes.empty()) {
        Bad(where, "has no usable code; using the shipped codes");
        return VehicleCodeTable::Default();
    }
    // An empty garage list is accepted and gives no buttons; the shipped ones are used only when
    // the list is missing or is not an array.
    if (auto garage = doc.find("garage"); garage != doc.end() && garage->is_array()) {
        table.garage = ReadGarage(*garage, table, where);
    } else {
        Bad(where, "has no \"garage\" list; the shipped garage buttons are used");
        // The file may have dropped some shipped codes, so only buttons whose code is in this
        // table are kept.
        for (const GarageEntry& g : VehicleCodeTable::Default().garage)
            if (table.Find(g.code)) table.garage.push_back(g);
    }
    return table;
}

VehicleCodeTable LoadVehicleCodes(const std::filesystem::path& file) {
    std::string problem;
    // The reader's explanation goes into the log line, followed by the fallback that was chosen.
    const std::optional<json> doc = ReadDataObject(file, &problem);
    if (!doc) {
        Bad(file.string(), problem + "; using the shipped codes");
        return VehicleCodeTable::Default();
    }
    return ReadVehicleCodes(*doc, file.string());
}

}  // namespace game::scenes
