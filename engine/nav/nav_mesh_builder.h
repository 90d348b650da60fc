#pragma once
// NavMeshBuilder: bakes NavGeometry into tiled navmesh data with Recast. Each tile is voxelised on
// its own (with a border of the agent's radius borrowed from its neighbours, so the tiles' edges
// meet), so tiles bake in parallel and a city's cost grows with its area, not its area squared.
//
// Areas: the geometry's area index A becomes the polygons' area A and the flag bit 1 << A, so an
// area mask is a Detour include-flags mask. The "Not Walkable" area and faces steeper than the
// agent's slope block but are never walked on. Thread-safe: it touches no shared state.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_build_settings.h"
#include "engine/nav/nav_mesh_tiles.h"

namespace engine {

class NavMeshBuilder {
public:
    // SETTINGS must already be sanitized. Empty when nothing walkable came out, with WHY saying so;
    // a tile that fails on its own is left out with a warning rather than losing the city.
    static std::optional<NavMeshTiles> Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                                             std::uint8_t notWalkableArea, std::string& why);
    // The cache key: the geometry, the settings and every format the baked bytes depend on.
    static std::uint64_t Key(const NavGeometry& geometry, const NavMeshBuildSettings& settings);
};

}  // namespace engine
