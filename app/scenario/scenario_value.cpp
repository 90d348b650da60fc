/*
 * Turns scenario values into text and words of a script into values. FormatValue picks the text
 * form by the alternative held and leaves doubles to FormatNumber, while DescribeValue differs
 * only in sending text through Quote. Going the other way, ParseNumber tries ParseInteger first
 * and falls back to a double. No state is kept between calls, and text that does not parse comes
 * back as nullopt.
 */
#include "app/scenario/scenario_value.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace app::scenario {

std::string FormatNumber(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    std::array<char, 64> buffer{};
    const float asFloat = static_cast<float>(value);
    // Engine fields are mostly 32-bit floats widened on the way out; print those as the float they
    // were, which is still exact.
    const bool isFloat = std::isfinite(asFloat) && static_cast<double>(asFloat) == value;
    // Without a precision, to_chars writes the shortest digits that read back in the argument's
    // own type, so the overload decides the result. 0.1 held as a double does not survive the trip
    // through float and takes the double overload.
    const auto result = isFloat ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), asFloat)
                                : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminator; result.ptr is the end of the digits.
    return std::string(buffer.data(), result.ptr);
}

std::string FormatValue(const ScenarioValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return FormatNumber(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string DescribeValue(const ScenarioValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return Quote(*text);
    return FormatValue(value);
}

bool IsNumber(const ScenarioValue& value) {
    return std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value);
}

double NumberOf(const ScenarioValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&value)) return *d;
    return 0.0;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" reads 12 and is caught only
    // by ptr falling short of end. Overflow shows up in ec.
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

std::optional<ScenarioValue> ParseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // "5" stays an integer, while "5.0" and 9223372036854775808, one past the int64 range, go on
    // to the double path.
    if (const auto integer = ParseInteger(text)) return ScenarioValue{*integer};
    // from_chars also reads "inf", "nan" and "infinity"; a script's numbers are plain decimals.
    const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        return std::nullopt;
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // "." gets past the first-character test and fails here, as does "1e999", which is out of
    // range.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return ScenarioValue{value};
}

std::optional<bool> ParseBool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

}  // namespace app::scenario
