#pragma once
// What the data-file readers accept as a number: a JSON number that is neither NaN nor infinite.

#include <cmath>

#include <nlohmann/json.hpp>

namespace game::scenes {

inline bool IsFiniteNumber(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

}  // namespace game::scenes
