#pragma once
// StoreLinks: the addresses the game sends a player to — its own store page, the maker's developer
// page and the privacy policy — built from configuration (store host, package identifier,
// developer name, privacy address). Query values are percent-encoded, so a developer name with
// blanks or accents still makes one valid address.

#include <string>

namespace game {

struct StoreLinks {
    std::string storeHost = "play.google.com";
    std::string packageName = "com.neonsprawl.game";
    std::string developerName = "Neon Sprawl Studio";
    std::string privacyPolicyUrl = "https://neonsprawl.example.com/privacy";

    // https://<host>/store/apps/details?id=<package>
    std::string AppDetailsUrl() const;
    // https://<host>/store/apps/developer?id=<developer>
    std::string DeveloperUrl() const;
};

}  // namespace game
