/*
 * Turns the settings file into a GameConfig and locates the data folder. LoadGameConfig starts
 * from the struct's defaults and overwrites one field at a time: an absent key is passed over
 * silently, while a bad value is logged and leaves its default, without affecting the other keys.
 * A file that ReadDataObject refuses yields the defaults throughout. Each value has its type
 * tested before it is fetched, since the JSON library throws on a mismatched get.
 */
#include "scenes/game_config.h"

#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "scenes/data_file.h"

namespace game::scenes {
namespace {

using nlohmann::json;

// The reason follows the path and a colon, so ReadDataObject's wording fits as it is: "game
// settings <path>: is not a JSON object; using the shipped default".
void BadSettingsFile(const std::filesystem::path& file, const std::string& what) {
    engine::Debug::LogError("game settings " + file.string() + ": " + what + "; using the shipped default");
}

// Accepts "shop-1.example" but not "-shop" or "shop:80". The empty test must stay first because
// front() needs a character, and the cast is needed because isalnum is undefined for negative char
// values.
bool IsHostName(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    return host.front() != '.' && host.front() != '-';
}

// A non-empty text at KEY of OBJECT, else an error line and the default stays.
void ReadText(const std::filesystem::path& file, const json& object, const char* key, const char* shown,
              std::string& out) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (it->is_string() && !it->get<std::string>().empty()) out = it->get<std::string>();
    else BadSettingsFile(file, std::string(shown) + " must be a non-empty text");
}

}  // namespace

GameConfig LoadGameConfig(const std::filesystem::path& file) {
    GameConfig config;
    std::string problem;
    const std::optional<json> read = ReadDataObject(file, &problem);
    if (!read) {
        BadSettingsFile(file, problem);
        return config;
    }
    const json& doc = *read;
    if (auto it = doc.find("privacy_policy_url"); it != doc.end()) {
        if (it->is_string() &&
            (it->get<std::string>().starts_with("https://") || it->get<std::string>().starts_with("http://")))
            config.privacyPolicyUrl = it->get<std::string>();
        else BadSettingsFile(file, "privacy_policy_url must be an http or https address");
    }
    // This condition fails both for a missing section and for one of the wrong type; the else
    // branch tells them apart, so only the second is logged. The other sections follow the same
    // pattern.
    if (auto boot = doc.find("boot"); boot != doc.end() && boot->is_object()) {
        if (auto it = boot->find("load_delay"); it != boot->end()) {
            // Zero is refused here, whereas menu.load_delay accepts it.
            if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() > 0 && it->get<double>() <= 10)
                config.bootLoadDelay = it->get<float>();
            else BadSettingsFile(file, "boot.load_delay must be a number of seconds above 0 and at most 10");
        }
        if (auto it = boot->find("next_scene"); it != boot->end()) {
            if (it->is_string() && !it->get<std::string>().empty()) config.bootNextScene = it->get<std::string>();
            else BadSettingsFile(file, "boot.next_scene must be a scene name");
        }
    } else if (boot != doc.end()) {
        BadSettingsFile(file, "boot must be an object");
    }
    if (auto store = doc.find("store"); store != doc.end() && store->is_object()) {
        if (auto it = store->find("host"); it != store->end()) {
            if (it->is_string() && IsHostName(it->get<std::string>())) config.storeHost = it->get<std::string>();
            else BadSettingsFile(file, "store.host must be a host name (letters, digits, dots and dashes)");
        }
        ReadText(file, *store, "package_name", "store.package_name", config.packageName);
        ReadText(file, *store, "developer_name", "store.developer_name", config.developerName);
    } else if (store != doc.end()) {
        BadSettingsFile(file, "store must be an object");
    }
    ReadText(file, doc, "product_name", "product_name", config.productName);
    if (auto menu = doc.find("menu"); menu != doc.end() && menu->is_object()) {
        if (auto it = menu->find("initial_coins"); it != menu->end()) {
            // The range is checked as long long before narrowing, so a huge number cannot wrap
            // into a plausible int. A value written as 5.0 is not an integer to the library and is
            // refused.
            if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 1000000000)
                config.menuInitialCoins = it->get<int>();
            else BadSettingsFile(file, "menu.initial_coins must be a whole number from 0 to 1000000000");
        }
        if (auto it = menu->find("load_delay"); it != menu->end()) {
            if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0 &&
                it->get<double>() <= 10)
                config.menuLoadDelay = it->get<float>();
            else BadSettingsFile(file, "menu.load_delay must be a number of seconds from 0 to 10");
        }
    } else if (menu != doc.end()) {
        BadSettingsFile(file, "menu must be an object");
    }
    if (auto n = doc.find("notifications"); n != doc.end() && n->is_object()) {
        if (auto it = n->find("texts"); it != n->end()) {
            // The list is taken whole or not at all: ["a", 5] keeps the default texts, while an
            // empty list is valid and replaces them with none.
            bool ok = it->is_array();
            std::vector<std::string> texts;
            if (ok)
                for (const auto& t : *it) {
                    if (!t.is_string() || t.get<std::string>().empty()) ok = false;
                    else texts.push_back(t.get<std::string>());
                }
            if (ok) config.notifications = std::move(texts);
            else BadSettingsFile(file, "notifications.texts must be a list of non-empty texts");
        }
        if (auto it = n->find("minutes"); it != n->end()) {
            // The upper limit is seven days: 7 * 24 * 60 = 10080.
            if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 10080)
                config.notificationMinutes = it->get<int>();
            else BadSettingsFile(file, "notifications.minutes must be a whole number of minutes from 0 to 10080");
        }
    } else if (n != doc.end()) {
        BadSettingsFile(file, "notifications must be an object");
    }
    return config;
}

// For an executable at /opt/g/bin/app this tries /opt/g/bin/data, then /opt/g/data, and the first
// that is a directory wins. Where /proc/self/exe cannot be read, it goes straight to the working
// directory.
std::filesystem::path FindDataFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto dir : {exe.parent_path() / "data", exe.parent_path().parent_path() / "data"})
            if (std::filesystem::is_directory(dir, ec)) return dir;
    }
    // This last choice is returned without checking that it exists, so a missing folder shows up
    // only when a file in it is read.
    return std::filesystem::current_path(ec) / "data";
}

}  // namespace game::scenes
