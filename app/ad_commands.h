#pragma once
// The scenario commands that drive the simulated ad networks: `ads`, `ad-close`, `ad-hold`,
// `expect-ad` and `expect-no-ad` (docs/scenarios.md).

#include <optional>

#include "app/scenario/expected.h"
#include "app/scenario/script.h"

namespace app {

// Nothing when LINE is not an ad command; otherwise its outcome (no error when it held).
std::optional<std::optional<scenario::HostError>> RunAdCommand(const scenario::ScriptLine& line);

}  // namespace app
