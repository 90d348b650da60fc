#pragma once
// Where the remote configuration comes from and how a tester bends it: the "remote_config"
// object of DATA_DIR/services.json (other top-level keys belong to other services):
//   {"remote_config": {"address": "http://127.0.0.1:8080/config.json",
//                      "connect_timeout_ms": 2000, "timeout_ms": 5000, "max_bytes": 65536,
//                      "fail_status": "Failure", "values": {"interstitial": "MA"}}}
// "address": http, https or file; absent means the shipped default document. "fail_status"
// ("Failure" or "Pending") makes every fetch end that way; "values" answer those keys with those
// values on top of the document. An absent file or section means the defaults; a broken one
// costs one error line naming the file and the problem, and the defaults are used. Unknown keys
// are ignored with a warning.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/net/web_request.h"
#include "platform/remote_config/config_info.h"

namespace platform::firebase {

// Far below the request module's default cap: a configuration of switches is a few hundred bytes,
// and the document is read on the main thread (a document at this cap made of keys nobody asked
// for costs a few milliseconds once per launch; see bench/net).
inline constexpr std::size_t kRemoteConfigMaxBytes = 64u << 10;

struct RemoteConfigSettings {
    std::string address;  // empty: the shipped default document
    engine::WebRequestLimits limits{.connectTimeout = std::chrono::milliseconds(3000),
                                    .totalTimeout = std::chrono::milliseconds(10000),
                                    .maxBodyBytes = kRemoteConfigMaxBytes,
                                    .maxRedirects = 3};
    std::optional<LastFetchStatus> failStatus;     // Failure or Pending
    std::map<std::string, std::string> overrides;  // key -> value as text
};

RemoteConfigSettings LoadRemoteConfigSettings(const std::filesystem::path& dataDir);

// Reads the settings from the text of a services file; FILE names it in the error line.
RemoteConfigSettings ParseRemoteConfigSettings(std::string_view text, std::string_view file);

}  // namespace platform::firebase
