#pragma once
// The remote-configuration service, shaped like the SDK the ad layer was designed against:
// register defaults, fetch the remote values, activate them, read values by key.
//
//   auto& rc = platform::firebase::RemoteConfig::DefaultInstance();
//   rc.SetDefaults({{"interstitial", std::string("AIM")}, {"isBannerON", true}});
//   rc.Fetch(std::chrono::seconds(0)).ContinueWithOnMainThread([](const RemoteConfigTask& t) {
//       if (RemoteConfig::DefaultInstance().Info().lastFetchStatus != LastFetchStatus::Success) return;
//       RemoteConfig::DefaultInstance().Activate().ContinueWithOnMainThread(...);
//   });
//
// The values come from a JSON document at the configured address (RemoteConfigSettings: a file
// or an http address), fetched with engine::WebRequest on the web workers. Fetched values wait
// until Activate makes them the ones GetValue answers. Reads fall back to the defaults, then to
// the static zero values. A fetch that fails leaves the fetched and active values as they were.
//
// Fetch status: Success when the document was read; Failure when it could not be fetched or read
// (no internet, an unreachable address, a broken document) or a tester forced it; Pending when a
// tester forced it (as when the service has not answered yet); NoFetchYet before any fetch ends.
// A fetch within CACHE_EXPIRY of the last successful one answers from the cache without asking;
// an expiry of zero always asks. A fetch while one is under way joins it.
//
// Main thread only: the tasks complete, and their continuations run, on the main thread.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/remote_config/config_info.h"
#include "platform/remote_config/config_value.h"
#include "platform/remote_config/remote_config_document.h"
#include "platform/remote_config/remote_config_settings.h"
#include "platform/remote_config/remote_config_task.h"

namespace platform::firebase {

class RemoteConfig {
public:
    static RemoteConfig& DefaultInstance();

    // Replaces the registered defaults. Completed at once (the SDK's is asynchronous).
    RemoteConfigTask SetDefaults(const std::map<std::string, RemoteValue>& defaults);
    RemoteConfigTask Fetch(std::chrono::milliseconds cacheExpiry);
    // Makes the last fetched values the active ones; the result is whether they changed.
    RemoteConfigTask Activate();
    ConfigValue GetValue(std::string_view key) const;
    ConfigInfo Info() const;

    // Set up for a run: the address, limits and the tester's overrides; forgets every value,
    // default and status of an earlier run. The shipped default address is DEFAULT_ADDRESS.
    static void Configure(const RemoteConfigSettings& settings, std::string defaultAddress);
    // The simulated server answers KEY with VALUE (as text, read as the key's default type) from
    // the next fetch on: the scenario command `remote`.
    static void SimulateValue(std::string key, std::string value);
    // Every fetch from now on ends with STATUS (Failure or Pending); nullopt ends that. The
    // scenario command `remote-fail`.
    static void SimulateFetchStatus(std::optional<LastFetchStatus> status);
    // Drops a fetch under way (its task completes as failed); called when the game shuts down.
    static void Shutdown();

private:
    RemoteConfig() = default;
};

}  // namespace platform::firebase
