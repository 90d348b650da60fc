#pragma once
// NavMeshTiles: a baked navmesh as plain bytes — the tiled mesh's layout and each tile's Detour
// data — which is what the builder produces, the cache stores and the runtime mesh is made from.
// Deserialize checks every length against the bytes it was given, so a payload it accepts never
// makes anyone read past its end (each tile's contents are CheckDetourTile's to check).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct NavMeshTiles {
    float origin[3] = {0, 0, 0};
    float tileWidth = 0;
    float tileDepth = 0;
    int maxTiles = 0;
    int maxPolysPerTile = 0;
    int polygons = 0;  // across all tiles, for the build report
    std::vector<std::vector<std::uint8_t>> tiles;

    std::vector<std::uint8_t> Serialize() const;
    static std::optional<NavMeshTiles> Deserialize(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
