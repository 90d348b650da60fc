#include "scenes/game_config.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"

namespace game::scenes {
namespace {

using nlohmann::json;

void Bad(const std::filesystem::path& file, const std::string& what) {
    engine::Debug::LogError("game settings " + file.string() + ": " + what + "; using the shipped default");
}

}  // namespace

GameConfig LoadGameConfig(const std::filesystem::path& file) {
    GameConfig config;
    std::ifstream in(file);
    if (!in) {
        Bad(file, "cannot be read");
        return config;
    }
    json doc = json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        Bad(file, "is not a JSON object");
        return config;
    }
    if (auto it = doc.find("privacy_policy_url"); it != doc.end()) {
        if (it->is_string() && (it->get<std::string>().starts_with("https://") ||
                                it->get<std::string>().starts_with("http://")))
            config.privacyPolicyUrl = it->get<std::string>();
        else
            Bad(file, "privacy_policy_url must be an http or https address");
    }
    if (auto boot = doc.find("boot"); boot != doc.end() && boot->is_object()) {
        if (auto it = boot->find("load_delay"); it != boot->end()) {
            if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() > 0 &&
                it->get<double>() <= 10)
                config.bootLoadDelay = it->get<float>();
            else
                Bad(file, "boot.load_delay must be a number of seconds above 0 and at most 10");
        }
        if (auto it = boot->find("next_scene"); it != boot->end()) {
            if (it->is_string() && !it->get<std::string>().empty()) config.bootNextScene = it->get<std::string>();
            else Bad(file, "boot.next_scene must be a scene name");
        }
    } else if (boot != doc.end()) {
        Bad(file, "boot must be an object");
    }
    return config;
}

std::filesystem::path FindDataFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto dir : {exe.parent_path() / "data", exe.parent_path().parent_path() / "data"})
            if (std::filesystem::is_directory(dir, ec)) return dir;
    }
    return std::filesystem::current_path(ec) / "data";
}

}  // namespace game::scenes
