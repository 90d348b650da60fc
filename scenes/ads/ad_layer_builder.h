#pragma once
// The ad layer as the boot scene brings it up once per run: the ad manager with the three network
// adapters, the configuration loader with the two records and the shipped assignment files, the
// native-ad permissions, and the house promotion slots on a canvas of their own above the game.
// Everything survives scene changes.

#include <filesystem>

#include "services/store_links.h"

namespace game::scenes {

// ADS_FOLDER holds android_ids.txt and ios_ids.txt; a file that is missing leaves its record at
// the values it is created with, with one warning.
void BuildAdLayer(const StoreLinks& links, const std::filesystem::path& adsFolder);

}  // namespace game::scenes
