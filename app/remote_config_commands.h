#pragma once
// The scenario commands that steer the simulated remote-configuration service: `remote KEY
// VALUE` (the service answers KEY with VALUE from the next fetch on) and `remote-fail STATUS`
// (every fetch from now on ends with STATUS, Failure or Pending).

#include <optional>

#include "app/scenario/scenario_host.h"

namespace app {

// Handles LINE when it is one of these commands: the outcome (nullopt inside for success);
// nullopt when LINE is another command.
std::optional<std::optional<scenario::HostError>> RunRemoteConfigCommand(const scenario::ScriptLine& line);

}  // namespace app
