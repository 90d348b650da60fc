#pragma once
// The settings of the services' stand-ins, read from DATA_DIR/services.json so a tester can make
// the game meet a failing service without rebuilding it:
//   {"firebase": {"dependency_status": "UnavailableMissing"}}
// Other top-level keys belong to other services and are left alone. An absent file, or one
// without a "firebase" object, means the defaults. A file that cannot be read or understood
// costs one error line naming the file and the problem, and the defaults are used: a broken
// settings file never stops the game.

#include <filesystem>
#include <string_view>

#include "platform/analytics/dependency_status.h"

namespace platform::firebase {

inline constexpr std::string_view kServiceSettingsFileName = "services.json";

struct ServiceSettings {
    DependencyStatus dependencyStatus = DependencyStatus::Available;

    friend bool operator==(const ServiceSettings&, const ServiceSettings&) = default;
};

ServiceSettings LoadServiceSettings(const std::filesystem::path& dataDir);

}  // namespace platform::firebase
