#pragma once
// CheckDetourTile: Detour reads a tile's bytes as it finds them — every count, index and offset is
// trusted, and a wrong one is a read or write anywhere in memory, in addTile or in any later query.
// A tile from outside the process (the navmesh cache) goes through this first: the header's magic
// and version, the sections the counts imply against the bytes there are, and every index one
// section keeps into another (polygon vertices and neighbours, detail sub-meshes and triangles,
// bounding-volume nodes, off-mesh connections) in range, every coordinate finite.

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Where each section of a tile starts, in bytes from the tile's start, as addTile lays them out
// after the header (each padded to 4 bytes); END is the size the header's counts call for.
struct DetourTileSections {
    std::uint64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvNodes, offMeshCons, end;
};

// The sections DATA's header calls for (without checking them against DATA's size); all zero when
// DATA is shorter than a header.
DetourTileSections DetourTileSectionsOf(std::span<const std::uint8_t> data);

// True when Detour may be given DATA as one tile of a mesh made for at most MAX_POLYS_PER_TILE
// polygons a tile; otherwise false with WHY saying what is wrong, in a few words.
bool CheckDetourTile(std::span<const std::uint8_t> data, int maxPolysPerTile, std::string& why);

}  // namespace engine
