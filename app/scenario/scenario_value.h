#pragma once
// ScenarioValue: a value as the game reports it to a scenario — null (an empty or destroyed
// reference), a boolean, an integer, a floating-point number or text — and the ways a script
// reads and writes such values.
//
// Text forms lose nothing the game holds: a number formats to the shortest decimal that reads back
// to the same double, except that a double which is exactly a widened 32-bit float (most engine
// fields) formats to the shortest decimal that reads back to that float, so a volume of 0.8f
// prints as 0.8, not 0.800000011920929. A value kept with `let` and handed back through `$NAME`
// thus reaches an int, float or double parameter unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace app::scenario {

using ScenarioValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

// The plain text form: null, true/false, numbers, text as is. This is what `$NAME` expands to.
std::string FormatValue(const ScenarioValue& value);
// The form used in messages and `get` output: as FormatValue, but text is quoted (with \" and
// \\ escaped) so "5" the text and 5 the number, and trailing blanks, can be told apart.
std::string DescribeValue(const ScenarioValue& value);
std::string FormatNumber(double value);

bool IsNumber(const ScenarioValue& value);
// Int or float as a double; only meaningful when IsNumber.
double NumberOf(const ScenarioValue& value);

// Decimal numbers only: an optional '-', digits, optional fraction and exponent. Integers that fit
// in 64 bits come back as int64, everything else that is finite as double; nullopt otherwise
// (hex, inf, nan, blanks, trailing text).
std::optional<ScenarioValue> ParseNumber(std::string_view text);
std::optional<std::int64_t> ParseInteger(std::string_view text);
// Exactly "true" or "false".
std::optional<bool> ParseBool(std::string_view text);

// `"text"` with \" and \\ escaped, for messages.
std::string Quote(std::string_view text);

}  // namespace app::scenario
