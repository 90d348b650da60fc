/*
 * Reads the remote-configuration section of the services file into a settings struct, starting
 * from the struct's own defaults. LoadRemoteConfigSettings checks the file and reads its text,
 * ParseRemoteConfigSettings turns a problem into one error line, and Parse does the checking.
 * Problems travel upwards as a text, with an empty or unused one meaning success. Callers get
 * usable settings whatever happens, so the log is the only place where a broken file differs from
 * an absent one.
 */
#include "platform/remote_config/remote_config_settings.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/json_object_reader.h"
#include "engine/core/log.h"

namespace platform::firebase {
namespace {

constexpr std::string_view kServicesFileName = "services.json";
// A settings file is a few lines; anything this big is not one, and is not worth reading whole.
constexpr std::uintmax_t kMaxSettingsBytes = 1 << 20;
constexpr std::int64_t kMaxTimeoutMs = 10 * 60 * 1000;
// 67108864 bytes, against a default of 65536 in RemoteConfigSettings, so a settings file can raise
// the cap as well as lower it.
constexpr std::int64_t kMaxCapBytes = 64 << 20;

// A whole number from LOW to HIGH under KEY, or a problem.
bool ReadBounded(const nlohmann::json& value, std::string_view key, std::int64_t low, std::int64_t high,
                 std::int64_t* out, std::string* problem) {
    // A fraction such as 5.0 is not an integer here and is refused. A number too big for int64
    // turns negative in the conversion and fails the lower bound, which is 1 for the callers
    // below; keep that in mind before passing a negative low. The output is written only on
    // success.
    if (!value.is_number_integer() || value.get<std::int64_t>() < low || value.get<std::int64_t>() > high) {
        *problem = "\"remote_config." + std::string(key) + "\" must be a whole number from " + std::to_string(low) +
                   " to " + std::to_string(high);
        return false;
    }
    *out = value.get<std::int64_t>();
    return true;
}

// All or nothing: the first bad member returns nullopt with the problem set, and members already
// read are dropped with it. An unknown key only costs a warning.
std::optional<RemoteConfigSettings> Parse(std::string_view text, std::string* problem) {
    engine::JsonObjectRead read = engine::ReadJsonObject(text);
    if (!read.ok()) {
        *problem = read.problem;
        return std::nullopt;
    }
    const nlohmann::json& root = read.root;
    RemoteConfigSettings settings;
    const auto section = root.find("remote_config");
    // A missing section is no problem: other services share the file, so the defaults are returned
    // without an error line.
    if (section == root.end()) return settings;
    if (!section->is_object()) {
        *problem = "\"remote_config\" must be an object";
        return std::nullopt;
    }
    for (const auto& [key, value] : section->items()) {
        std::int64_t number = 0;
        if (key == "address") {
            if (!value.is_string()) {
                *problem = "\"remote_config.address\" must be a text (an http, https or file address)";
                return std::nullopt;
            }
            settings.address = value.get<std::string>();
        } else if (key == "connect_timeout_ms") {
            if (!ReadBounded(value, key, 1, kMaxTimeoutMs, &number, problem)) return std::nullopt;
            settings.limits.connectTimeout = std::chrono::milliseconds(number);
        } else if (key == "timeout_ms") {
            if (!ReadBounded(value, key, 1, kMaxTimeoutMs, &number, problem)) return std::nullopt;
            settings.limits.totalTimeout = std::chrono::milliseconds(number);
        } else if (key == "max_bytes") {
            if (!ReadBounded(value, key, 1, kMaxCapBytes, &number, problem)) return std::nullopt;
            settings.limits.maxBodyBytes = static_cast<std::size_t>(number);
        } else if (key == "fail_status") {
            const auto status = value.is_string() ? ParseLastFetchStatus(value.get<std::string>()) : std::nullopt;
            // A value that is not a text arrives here as nullopt, which differs from both
            // statuses, so this one test refuses wrong types, unknown names and the other statuses
            // alike.
            if (status != LastFetchStatus::Failure && status != LastFetchStatus::Pending) {
                *problem = "\"remote_config.fail_status\" must be \"Failure\" or \"Pending\"";
                return std::nullopt;
            }
            settings.failStatus = status;
        } else if (key == "values") {
            if (!value.is_object()) {
                *problem = "\"remote_config.values\" must be an object of keys and values";
                return std::nullopt;
            }
            for (const auto& [name, answer] : value.items()) {
                // Overrides are held as text whatever their JSON type: true becomes "true" and 5
                // becomes "5", forms ConvertOverride can read. A text is taken directly because
                // dump would put quotes around it.
                if (answer.is_string()) settings.overrides[name] = answer.get<std::string>();
                else if (answer.is_boolean() || answer.is_number()) settings.overrides[name] = answer.dump();
                else {
                    *problem = "\"remote_config.values." + name.substr(0, 64) +
                               "\" must be a text, true/false or a number";
                    return std::nullopt;
                }
            }
        } else {
            engine::Debug::LogWarning("services settings: ignoring unknown key \"remote_config." + key.substr(0, 64) +
                                      "\"");
        }
    }
    return settings;
}

}  // namespace

RemoteConfigSettings ParseRemoteConfigSettings(std::string_view text, std::string_view file) {
    std::string problem;
    if (auto settings = Parse(text, &problem)) return *settings;
    engine::Debug::LogError("services settings " + std::string(file) + ": " + problem +
                            "; remote configuration uses its defaults");
    return {};
}

RemoteConfigSettings LoadRemoteConfigSettings(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kServicesFileName;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Tested before ec, because a missing file may set ec as well and would then be reported as an
    // error instead of quietly meaning the defaults.
    if (status.type() == std::filesystem::file_type::not_found) return {};
    std::string problem;
    // Each test relies on the ones before it: the size is asked only of a regular file. If that
    // fails, file_size returns the largest possible number, so ec is what picks the message. A
    // file of exactly 1048576 bytes still passes.
    if (ec) problem = "cannot read it: " + ec.message();
    else if (!std::filesystem::is_regular_file(status)) problem = "it is not a regular file";
    else if (const auto size = std::filesystem::file_size(file, ec); ec || size > kMaxSettingsBytes)
        problem = ec ? "cannot read it: " + ec.message()
                     : "it is " + std::to_string(size) + " bytes, more than a settings file can be";
    if (problem.empty()) {
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator keep this a variable; without them the
        // line would declare a function.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) problem = "cannot read it";
        else return ParseRemoteConfigSettings(text, file.string());
    }
    engine::Debug::LogError("services settings " + file.string() + ": " + problem +
                            "; remote configuration uses its defaults");
    return {};
}

}  // namespace platform::firebase
