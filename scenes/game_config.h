#pragma once
// GameConfig: the settings shipped in data/game.json that scenes are built from (addresses, boot
// timings, the next scene's name). A missing or broken file, or a bad value in it, is reported with
// one error line naming the file and the key, and the shipped default is used instead.

#include <filesystem>
#include <string>
#include <vector>

namespace game::scenes {

struct GameConfig {
    std::string privacyPolicyUrl = "https://neonsprawl.example.com/privacy";
    float bootLoadDelay = 0.04f;
    std::string bootNextScene = "MainMenu";

    // The store the game is listed in and who it is listed under.
    std::string storeHost = "play.google.com";
    std::string packageName = "com.neonsprawl.game";
    std::string developerName = "Neon Sprawl Studio";
    std::string productName = "Neon Sprawl";

    int menuInitialCoins = 5000;
    float menuLoadDelay = 1.0f;

    std::vector<std::string> notifications = {"The city never sleeps. Your crew is waiting.",
                                              "Fresh cash is on the streets. Come and take it."};
    int notificationMinutes = 1;
};

GameConfig LoadGameConfig(const std::filesystem::path& file);

// The game's data folder: next to the executable (data/), or one level up from it.
std::filesystem::path FindDataFolder();

}  // namespace game::scenes
