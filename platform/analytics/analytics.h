#pragma once
// The game's analytics, shaped like the service SDK it was designed against: LogEvent with a
// name and optional named parameters. Every event is echoed to the game's log, kept in memory for
// this run (the scenario runner and tests read it back) and appended to the installed
// AnalyticsStore when there is one; with none installed (a unit test, or a store that could not
// be opened) the game goes on with the in-memory record only.
//
// Parameters travel as a JSON object in the order given; a repeated name keeps its first place
// and its last value (a JSON object has one value per name). Names and text are sent exactly as
// given, empty ones included: deciding what is acceptable is the service's business. Text that
// is not valid UTF-8 has the bad bytes replaced by U+FFFD, and a non-finite number becomes null,
// since JSON has no way to say either.
//
// An ad unit's identifier (the "ad_unit_name" parameter of the ad-revenue events) is sent and
// stored as given but echoed to the log as "<unit>": unit ids never reach the log.
//
// All operations are safe from any thread.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/analytics/analytics_store.h"

namespace platform::firebase {

struct Parameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;

    friend bool operator==(const Parameter&, const Parameter&) = default;
};

struct RecordedEvent {
    std::string name;
    std::vector<Parameter> params;

    friend bool operator==(const RecordedEvent&, const RecordedEvent&) = default;
};

// The in-memory record keeps this many of the latest events, so a long play stays bounded.
inline constexpr std::size_t kMaxRecordedEvents = 100000;
inline constexpr std::string_view kAdUnitParameter = "ad_unit_name";

class Analytics {
public:
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::span<const Parameter> params);
    static void LogEvent(std::string_view name, std::initializer_list<Parameter> params);

    // Events go to STORE from now on; null stops writing. The caller owns the store and may
    // destroy it once Install(nullptr) (or another Install) has returned: no append is in flight
    // past that point.
    static void Install(AnalyticsStore* store);
    static AnalyticsStore* Installed();

    // The events of this run, oldest first.
    static std::vector<RecordedEvent> Recorded();
    static void ClearRecorded();

    // The JSON object text an event's parameters are stored and echoed as; "{}" for none.
    static std::string ParamsJson(std::span<const Parameter> params);
    // The same as the log shows it (see the header comment).
    static std::string EchoedParamsJson(std::span<const Parameter> params);
};

}  // namespace platform::firebase
