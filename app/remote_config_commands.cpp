/*
 * Runs the two scenario commands that steer the simulated remote configuration, and leaves other
 * commands to the caller.
 */
#include "app/remote_config_commands.h"

#include <string>

#include "platform/remote_config/remote_config.h"

namespace app {

std::optional<std::optional<scenario::HostError>> RunRemoteConfigCommand(const scenario::ScriptLine& line) {
    namespace fb = platform::firebase;
    const std::string name(line.Name());
    if (name == "remote") {
        fb::RemoteConfig::SimulateValue(line.args.at(0), line.args.at(1));
        // Handled without error: the outer optional is filled and the inner one empty. A plain
        // nullopt here would mean the command was not recognised.
        return std::optional<scenario::HostError>{};
    }
    if (name == "remote-fail") {
        const auto status = fb::ParseLastFetchStatus(line.args.at(0));
        if (status != fb::LastFetchStatus::Failure && status != fb::LastFetchStatus::Pending)
            return scenario::ScriptFault("remote-fail takes Failure or Pending");
        fb::RemoteConfig::SimulateFetchStatus(status);
        return std::optional<scenario::HostError>{};
    }
    return std::nullopt;
}

}  // namespace app
