/*
 * Turns the settings file in a data directory into a ServiceSettings value, falling back to the
 * defaults when that cannot be done. LoadServiceSettings checks what the path is, ReadWhole brings
 * the text into memory, and Parse picks out the "firebase" object. Failures travel upwards as an
 * empty optional plus a problem text, which LoadServiceSettings turns into a single logged error.
 */
#include "platform/analytics/service_settings.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/json_object_reader.h"
#include "engine/core/log.h"

namespace platform::firebase {
namespace {

// A settings file is a few lines; anything this big is not one, and is not worth reading whole.
constexpr std::uintmax_t kMaxSettingsBytes = 1 << 20;

std::string ValidStatusNames() {
    std::string names;
    // Relies on the enumerators running from 0 without gaps up to UnavailableOther; one placed
    // after it would be missing from the error texts.
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
        if (!names.empty()) names += ", ";
        names += ToString(static_cast<DependencyStatus>(i));
    }
    return names;
}

std::optional<std::string> ReadWhole(const std::filesystem::path& file, std::string* problem) {
    std::error_code ec;
    // The size is asked for before opening, so an oversized file is refused without loading it;
    // exactly 1048576 bytes still passes.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        *problem = "cannot read it: " + ec.message();
        return std::nullopt;
    }
    if (size > kMaxSettingsBytes) {
        *problem = "it is " + std::to_string(size) + " bytes, more than a settings file can be";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open leaves the stream's failbit set and the text empty, so without this test an
    // unopenable file would pass for an empty one.
    if (!in.good() && !in.eof()) {
        *problem = "cannot read it";
        return std::nullopt;
    }
    return text;
}

// The settings FILE asks for, or nothing with PROBLEM set.
std::optional<ServiceSettings> Parse(const std::string& text, std::string* problem) {
    engine::JsonObjectRead read = engine::ReadJsonObject(text);
    if (!read.ok()) {
        *problem = read.problem;
        return std::nullopt;
    }
    const nlohmann::json& root = read.root;
    ServiceSettings settings;
    const auto firebase = root.find("firebase");
    if (firebase == root.end()) return settings;
    if (!firebase->is_object()) {
        *problem = "\"firebase\" must be an object";
        return std::nullopt;
    }
    for (const auto& [key, value] : firebase->items()) {
        if (key == "dependency_status") {
            if (!value.is_string()) {
                *problem = "\"firebase.dependency_status\" must be a text, one of " + ValidStatusNames();
                return std::nullopt;
            }
            const std::string name = value.get<std::string>();
            const auto status = ParseDependencyStatus(name);
            if (!status) {
                *problem = "unknown \"firebase.dependency_status\" \"" + name + "\"; expected one of " +
                           ValidStatusNames();
                return std::nullopt;
            }
            settings.dependencyStatus = *status;
        } else {
            // An unknown key costs only a warning and the loop goes on, whereas a bad status value
            // rejects the whole file.
            engine::Debug::LogWarning("services settings: ignoring unknown key \"firebase." + key + "\"");
        }
    }
    return settings;
}

}  // namespace

ServiceSettings LoadServiceSettings(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kServiceSettingsFileName;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Tested before ec, because a missing file can set ec as well and would then be logged as an
    // error.
    if (status.type() == std::filesystem::file_type::not_found) return {};

    std::string problem;
    std::optional<ServiceSettings> settings;
    if (ec) {
        problem = "cannot read it: " + ec.message();
    } else if (!std::filesystem::is_regular_file(status)) {
        problem = "it is not a regular file";
    } else if (const auto text = ReadWhole(file, &problem)) {
        settings = Parse(*text, &problem);
    }
    // Empty here means one of the steps above has filled in problem.
    if (settings) return *settings;
    engine::Debug::LogError("services settings " + file.string() + ": " + problem + "; using the defaults");
    return {};
}

}  // namespace platform::firebase
