#pragma once
// The answer of the services' dependency check, with the names the service SDK gives them; the
// names are also what the settings file spells a simulated answer with, so they never change.

#include <optional>
#include <string_view>

namespace platform::firebase {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view ToString(DependencyStatus status);
// The status named exactly NAME (case matters, as in the settings file); nothing otherwise.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

}  // namespace platform::firebase
