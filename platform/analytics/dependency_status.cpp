/*
 * Converts dependency answers to their names and back through one table, so both directions agree.
 * Each lookup scans the table in order, and the returned views point at string literals, so they
 * stay valid for the whole run.
 */
#include "platform/analytics/dependency_status.h"

#include <array>
#include <utility>

namespace platform::firebase {
namespace {

constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

}  // namespace

std::string_view ToString(DependencyStatus status) {
    for (const auto& [value, name] : kNames) {
        if (value == status) return name;
    }
    // Reached only for a value outside the enum, such as one made by a cast.
    return "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) return value;
    }
    return std::nullopt;
}

}  // namespace platform::firebase
