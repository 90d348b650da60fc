/*
 * Reads a stored text, yes/no or number as whichever kind the caller asks for. Each view checks
 * which alternative the variant holds and converts it, leaving number formatting and strict
 * parsing to the local helpers. Content that cannot be read gives false or 0 rather than an error.
 */
#include "platform/remote_config/config_value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform::firebase {
namespace {

std::string NumberText(double value) {
    if (!std::isfinite(value)) return "0";
    // Whole numbers go through an integer because to_chars picks the shortest form: 100000 would
    // come out as "1e+05".
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<std::int64_t>(value));
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string(buffer.data(), end);
}

std::string Lower(std::string text) {
    // Passing a negative char to tolower is undefined, hence the unsigned parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A whole text read as a finite number; nullopt otherwise.
std::optional<double> TextNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Requiring the parse to reach the end rejects "12abc"; an empty text fails with an error
    // code, and "inf" parses but is not finite.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string_view ToString(ValueSource source) {
    switch (source) {
        case ValueSource::StaticValue: return "StaticValue";
        case ValueSource::DefaultValue: return "DefaultValue";
        case ValueSource::RemoteValue: return "RemoteValue";
    }
    return "StaticValue";
}

std::string ConfigValue::StringValue() const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (const auto* flag = std::get_if<bool>(&value_)) return *flag ? "true" : "false";
    return NumberText(std::get<double>(value_));
}

bool ConfigValue::BooleanValue() const {
    if (const auto* flag = std::get_if<bool>(&value_)) return *flag;
    // NaN compares unequal to 0, so it needs its own test to read as false.
    if (const auto* number = std::get_if<double>(&value_)) return *number != 0 && !std::isnan(*number);
    const std::string text = Lower(std::get<std::string>(value_));
    return text == "true" || text == "1" || text == "yes" || text == "on";
}

double ConfigValue::DoubleValue() const {
    if (const auto* number = std::get_if<double>(&value_)) return std::isfinite(*number) ? *number : 0.0;
    if (const auto* flag = std::get_if<bool>(&value_)) return *flag ? 1.0 : 0.0;
    return TextNumber(std::get<std::string>(value_)).value_or(0.0);
}

std::int64_t ConfigValue::LongValue() const {
    // Text is parsed directly as an integer, since a double would round 9007199254740993 to
    // 9007199254740992. A text of "3.7" gives 0, while the number 3.7 gives 3.
    if (const auto* text = std::get_if<std::string>(&value_)) {
        std::int64_t value = 0;
        const char* end = text->data() + text->size();
        const auto [ptr, ec] = std::from_chars(text->data(), end, value);
        return ec == std::errc() && ptr == end ? value : 0;
    }
    const double number = DoubleValue();
    // Outside the range a cast is undefined; the nearest end is the honest answer.
    constexpr double kMax = 9.2233720368547748e18;
    // kMax is 2^63, one above the largest result, so equality must saturate too.
    if (number >= kMax) return std::numeric_limits<std::int64_t>::max();
    if (number <= -kMax) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(number);
}

}  // namespace platform::firebase
