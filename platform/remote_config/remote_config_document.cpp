/*
 * Turns fetched text into typed values, letting the registered default of each key decide which
 * type is accepted. ParseRemoteDocument checks the size before parsing, then walks the members,
 * converting through AsTypeOf and reporting the others through Warnings. A refused document comes
 * back with an error and no values, while one with a few bad members still comes back with values
 * plus warnings. ConvertOverride applies the same idea to a single plain text. Nothing is kept
 * between calls, so the caller supplies the defaults and the previous values.
 */
#include "platform/remote_config/remote_config_document.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/json_object_reader.h"

namespace platform::firebase {
namespace {

// A document of a hundred thousand unknown keys must not become a hundred thousand log lines.
constexpr std::size_t kMaxWarnings = 20;

// A key as it may appear in a warning: short, and without bytes that would break the line.
std::string Shown(std::string_view key) {
    std::string out;
    for (char c : key.substr(0, 64)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f || u >= 0x80) ? '?' : c;
    }
    if (key.size() > 64) out += "...";
    return out;
}

std::string_view TypeName(const RemoteValue& value) {
    if (std::holds_alternative<std::string>(value)) return "a text";
    if (std::holds_alternative<bool>(value)) return "true or false";
    return "a number";
}

// VALUE as the type of DEFAULT_VALUE, or nullopt.
std::optional<RemoteValue> AsTypeOf(const nlohmann::json& value, const RemoteValue& defaultValue) {
    // No conversion between types: the text "1" is refused for a number default, and the number 1
    // for a yes/no default. Whole numbers also count as numbers and go through double.
    if (std::holds_alternative<std::string>(defaultValue)) {
        if (value.is_string()) return RemoteValue(value.get<std::string>());
    } else if (std::holds_alternative<bool>(defaultValue)) {
        if (value.is_boolean()) return RemoteValue(value.get<bool>());
    } else if (value.is_number()) {
        const double number = value.get<double>();
        if (std::isfinite(number)) return RemoteValue(number);
    }
    return std::nullopt;
}

// Counts what does not fit and reports it on destruction: 25 bad keys give 20 lines, then "and 5
// more keys like these".
class Warnings {
public:
    explicit Warnings(std::vector<std::string>& lines) : lines_(lines) {}
    ~Warnings() {
        if (dropped_ > 0) lines_.push_back("and " + std::to_string(dropped_) + " more keys like these");
    }
    void Add(std::string line) {
        if (lines_.size() < kMaxWarnings) lines_.push_back(std::move(line));
        else ++dropped_;
    }

private:
    std::vector<std::string>& lines_;
    std::size_t dropped_ = 0;
};

}  // namespace

ParsedRemoteDocument ParseRemoteDocument(std::string_view text, const RemoteValues& defaults,
                                         const RemoteValues& previous, std::size_t maxBytes) {
    ParsedRemoteDocument parsed;
    if (text.size() > maxBytes) {
        parsed.error = "the document is " + std::to_string(text.size()) + " bytes, more than the cap of " +
                       std::to_string(maxBytes);
        return parsed;
    }
    engine::JsonObjectRead read = engine::ReadJsonObject(text);
    if (!read.ok()) {
        parsed.error = read.problem;
        return parsed;
    }
    const nlohmann::json& root = read.root;
    RemoteValues values;
    {
        // The inner scope destroys this before parsed is returned; otherwise the closing count
        // could miss the returned list.
        Warnings warnings(parsed.warnings);
        for (const auto& [key, value] : root.items()) {
            const auto defaultValue = defaults.find(key);
            if (defaultValue == defaults.end()) {
                warnings.Add("ignoring unknown key \"" + Shown(key) + "\"");
                continue;
            }
            if (auto converted = AsTypeOf(value, defaultValue->second)) {
                values[key] = std::move(*converted);
                continue;
            }
            warnings.Add("\"" + Shown(key) + "\" must be " + std::string(TypeName(defaultValue->second)) +
                         "; keeping its previous value");
            // Only a key present with the wrong type is carried over. A key the document leaves
            // out is absent from the result even if previous had it.
            if (const auto kept = previous.find(key); kept != previous.end()) values[key] = kept->second;
        }
    }
    parsed.values = std::move(values);
    return parsed;
}

std::optional<RemoteValue> ConvertOverride(std::string_view text, const RemoteValue& defaultValue) {
    if (std::holds_alternative<std::string>(defaultValue)) return RemoteValue(std::string(text));
    if (std::holds_alternative<bool>(defaultValue)) {
        if (text == "true") return RemoteValue(true);
        if (text == "false") return RemoteValue(false);
        return std::nullopt;
    }
    double number = 0;
    // from_chars ignores the locale and stops at the first character it cannot use, so "1.5x" is
    // caught by the ptr test. It also accepts "inf" and "nan", hence the isfinite test.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return RemoteValue(number);
}

}  // namespace platform::firebase
