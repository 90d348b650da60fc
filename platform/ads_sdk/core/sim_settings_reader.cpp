/*
 * Reads the "ads" section of services.json over a copy of the current settings. LoadSimSettings
 * checks the file and hands its text to ReadSimSettings, which parses it and walks the tree
 * through SectionReader: Ads to Network to Format, with a type and range check before a value is
 * stored. Errors act at two levels: a problem with the file or its JSON gives back the previous
 * settings whole, while a bad value is logged and only that field keeps what it had.
 */
#include "platform/ads_sdk/core/sim_settings_reader.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/json_object_reader.h"
#include "engine/core/log.h"

namespace platform::ads_sdk {
namespace {

using Json = nlohmann::json;

// Longer than any latency or countdown a tester means; a bigger number is a typo.
constexpr double kMaxSeconds = 600.0;
// More than any impression has ever paid.
constexpr double kMaxPaidValue = 1000.0;

// Writes accepted values straight into the settings it is given and holds nothing but the source
// name for log messages. Paths grow with the descent, so a bad latency is reported as
// "ads.max.banner.load_latency".
class SectionReader {
public:
    explicit SectionReader(std::string_view source) : source_(source) {}

    // Only logs: keeping the previous value relies on the caller returning or branching off before
    // it assigns.
    void Problem(const std::string& path, const std::string& what) const {
        engine::Debug::LogError("ads settings " + source_ + ": \"" + path + "\" " + what + "; keeping " +
                                "its previous value");
    }
    void Unknown(const std::string& path) const {
        engine::Debug::LogWarning("ads settings " + source_ + ": ignoring unknown key \"" + path + "\"");
    }

    void Seconds(const Json& value, const std::string& path, float& into) const {
        if (!value.is_number()) return Problem(path, "must be a number of seconds");
        const double v = value.get<double>();
        // Both ends are accepted: 0 and 600 pass, -1 and 600.5 leave the field alone. The range is
        // tested on the double, before the narrowing to float.
        if (!std::isfinite(v) || v < 0 || v > kMaxSeconds)
            return Problem(path, "must be from 0 to " + std::to_string(static_cast<int>(kMaxSeconds)) + " seconds");
        into = static_cast<float>(v);
    }

    void Bool(const Json& value, const std::string& path, bool& into) const {
        if (!value.is_boolean()) return Problem(path, "must be true or false");
        into = value.get<bool>();
    }

    template <class E>
    void Choice(const Json& value, const std::string& path, E& into, std::string_view first, E firstValue,
                std::string_view second, E secondValue) const {
        // Built up front because both failures, a value that is not a string and a string that is
        // neither choice, give the same message.
        const std::string expected = "must be \"" + std::string(first) + "\" or \"" + std::string(second) + "\"";
        if (!value.is_string()) return Problem(path, expected);
        const auto& text = value.get_ref<const std::string&>();
        if (text == first) {
            into = firstValue;
        } else if (text == second) {
            into = secondValue;
        } else {
            Problem(path, expected);
        }
    }

    // Goes by the keys that are present, so a section with just "fill" changes just that field. A
    // rejected value does not stop the loop; the remaining keys are still applied.
    void Format(const Json& section, const std::string& path, FormatBehaviour& f) const {
        if (!section.is_object()) return Problem(path, "must be an object");
        for (const auto& [key, value] : section.items()) {
            const std::string at = path + "." + key;
            if (key == "fill") {
                Choice(value, at, f.fill, "ready", AdFill::Ready, "empty", AdFill::Empty);
            } else if (key == "fail_show") {
                Bool(value, at, f.failShow);
            } else if (key == "reward_twice") {
                Bool(value, at, f.rewardTwice);
            } else if (key == "reward_late") {
                Bool(value, at, f.rewardLate);
            } else if (key == "load_latency") {
                Seconds(value, at, f.loadLatencySeconds);
            } else if (key == "countdown") {
                Seconds(value, at, f.countdownSeconds);
            } else if (key == "reward") {
                Choice(value, at, f.reward, "earned", RewardOutcome::Earned, "skipped", RewardOutcome::Skipped);
            } else if (key == "paid_value") {
                if (!value.is_number()) {
                    Problem(at, "must be a number");
                } else if (const double v = value.get<double>(); !std::isfinite(v) || v < 0 || v > kMaxPaidValue) {
                    Problem(at, "must be from 0 to " + std::to_string(static_cast<int>(kMaxPaidValue)));
                } else {
                    f.paidValue = v;
                }
            } else if (key == "currency") {
                // The type test must come first: get_ref throws on a value that is not a string.
                if (!value.is_string() || !IsCurrencyCode(value.get_ref<const std::string&>())) {
                    Problem(at, "must be a three-letter currency code such as \"USD\"");
                } else {
                    f.currency = value.get<std::string>();
                }
            } else {
                Unknown(at);
            }
        }
    }

    void Network(const Json& section, const std::string& path, NetworkBehaviour& n) const {
        if (!section.is_object()) return Problem(path, "must be an object");
        for (const auto& [key, value] : section.items()) {
            const std::string at = path + "." + key;
            if (key == "event_thread") {
                Choice(value, at, n.eventThread, "main", EventThread::Main, "worker", EventThread::Worker);
            } else if (key == "init_latency") {
                Seconds(value, at, n.initLatencySeconds);
            } else if (const auto format = ParseFormat(key)) {
                Format(value, at, n[*format]);
            } else {
                Unknown(at);
            }
        }
    }

    void Ads(const Json& section, SimSettings& settings) const {
        if (!section.is_object()) return Problem("ads", "must be an object");
        for (const auto& [key, value] : section.items()) {
            const std::string at = "ads." + key;
            if (key == "hold_open") {
                Bool(value, at, settings.holdOpen);
            } else if (const auto network = ParseNetwork(key)) {
                Network(value, at, settings[*network]);
            } else {
                Unknown(at);
            }
        }
    }

private:
    // Checks the shape only: "USD" passes, "usd" and "EURO" do not, and no list of real currencies
    // is consulted.
    static bool IsCurrencyCode(const std::string& code) {
        if (code.size() != 3) return false;
        for (char c : code)
            if (c < 'A' || c > 'Z') return false;
        return true;
    }

    std::string source_;
};

void WholeFileProblem(std::string_view source, const std::string& what) {
    engine::Debug::LogError("ads settings " + std::string(source) + ": " + what + "; keeping the previous settings");
}

}  // namespace

SimSettings ReadSimSettings(std::string_view text, const SimSettings& previous, std::string_view source) {
    // LoadSimSettings has already measured the file, but this also bounds text passed in directly
    // and a file that grew before it was read.
    if (text.size() > kMaxSettingsBytes) {
        WholeFileProblem(source, "it is " + std::to_string(text.size()) + " bytes, more than a settings file can be");
        return previous;
    }
    engine::JsonObjectRead read = engine::ReadJsonObject(text);
    if (!read.ok()) {
        WholeFileProblem(source, read.problem);
        return previous;
    }
    const Json& root = read.root;
    // The iterator points into read.root, so read has to outlive the walk below.
    const auto ads = root.find("ads");
    if (ads == root.end()) return previous;  // the other services' settings only
    // Works on a copy, so keys absent from the section keep their previous values and an exception
    // midway drops the half-changed copy.
    SimSettings settings = previous;
    try {
        SectionReader(source).Ads(*ads, settings);
    } catch (const Json::exception& e) {
        // Not expected (every value is type-checked before it is read), but a settings file
        // must never take the game down.
        WholeFileProblem(source, engine::JsonErrorWords(e.what()));
        return previous;
    }
    return settings;
}

SimSettings LoadSimSettings(const std::filesystem::path& dataDir, const SimSettings& previous) {
    const std::filesystem::path file = dataDir / "services.json";
    const std::string source = file.filename().string();
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Having no settings file is normal and logs nothing. This test precedes the one on ec because
    // status may set ec for a missing file as well.
    if (status.type() == std::filesystem::file_type::not_found) return previous;
    if (ec) {
        WholeFileProblem(source, "cannot read it: " + ec.message());
        return previous;
    }
    // Turns away a directory or device of that name before it is opened; status follows symbolic
    // links, so a link to a regular file passes.
    if (!std::filesystem::is_regular_file(status)) {
        WholeFileProblem(source, "it is not a regular file");
        return previous;
    }
    // Measured first so that an oversized file is turned away without reading it. When the call
    // fails, size means nothing, so ec picks the message.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxSettingsBytes) {
        WholeFileProblem(source, ec ? "cannot read it: " + ec.message()
                                    : "it is " + std::to_string(size) + " bytes, more than a settings file can be");
        return previous;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        WholeFileProblem(source, "cannot read it");
        return previous;
    }
    return ReadSimSettings(text, previous, source);
}

}  // namespace platform::ads_sdk
