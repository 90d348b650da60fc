#pragma once
// The report for the people who read the game's analytics: the latest events of the local store
// and how often each event name occurs over the whole store. It only ever reads: the store is
// opened read-only, nothing is created, repaired or moved, so running it beside a game that is
// writing is safe and leaves the data directory exactly as it was.

#include <filesystem>
#include <iosfwd>

namespace platform::firebase {

// Prints to OUT the last LAST_N events of DATA_DIR/analytics.sqlite (oldest of those first:
// session, time, name, parameters), then a count per event name over the whole store, most
// frequent first and equal counts by name. Returns 0 when the report was printed, including "no
// analytics recorded yet in DIR" for a missing store; 1 with one error line on ERR when the
// store cannot be read or LAST_N is below 1.
int PrintAnalyticsReport(const std::filesystem::path& dataDir, int lastN, std::ostream& out, std::ostream& err);

}  // namespace platform::firebase
