#pragma once
// Reads the "ads" section of DATA_DIR/services.json over a previous set of values:
//   {"ads": {"hold_open": false,
//            "admob": {"event_thread": "worker", "init_latency": 0.2,
//                      "rewarded": {"fill": "ready", "fail_show": false, "load_latency": 0.5,
//                                   "reward": "earned", "paid_value": 0.01, "currency": "USD",
//                                   "countdown": 5, "reward_twice": false, "reward_late": false}}}}
// A key the reader does not know costs a warning and is skipped; a value of the wrong type or out
// of range costs an error line and keeps the previous value. A file that is not JSON, nests too
// deep or is larger than a settings file can be costs one error line and leaves every previous
// value in place. Nothing here throws.

#include <filesystem>
#include <string_view>

#include "platform/ads_sdk/core/sim_settings.h"

namespace platform::ads_sdk {

// A settings file is a few hundred bytes; anything past this is not one.
inline constexpr std::size_t kMaxSettingsBytes = 1 << 20;

// SOURCE names the text in the log lines (the file's name).
SimSettings ReadSimSettings(std::string_view text, const SimSettings& previous, std::string_view source);
// The settings in DATA_DIR/services.json over PREVIOUS; PREVIOUS as it is when the file is absent.
SimSettings LoadSimSettings(const std::filesystem::path& dataDir, const SimSettings& previous);

}  // namespace platform::ads_sdk
