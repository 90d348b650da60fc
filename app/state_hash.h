#pragma once
// A hash of everything a scene holds that the game can observe: objects, their flags and poses,
// every component's registered fields. Two runs of the same script with the same seed must give
// the same hash; the determinism test depends on it.

#include <cstdint>

#include "engine/core/runtime.h"

namespace app {

std::uint64_t StateHash(engine::Runtime& runtime);

}  // namespace app
