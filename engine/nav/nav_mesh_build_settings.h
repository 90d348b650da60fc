#pragma once
// NavMeshBuildSettings: the agent the navmesh is baked for and the voxel grid it is baked on.
// Lengths are metres, the slope is degrees. Sanitized() is what every build uses: a value out of
// range is named in an error line and replaced by its default, so a bad configuration still gives a
// usable mesh instead of a failed or endless build.

#include <string>

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;   // the tallest step an agent walks up
    float agentSlope = 45.0f;  // steeper faces are not walkable
    // The voxel grid: half the agent radius across and a quarter of that up is what keeps the
    // erosion around obstacles close to the true radius without blowing up build times.
    float cellSize = 0.25f;
    float cellHeight = 0.125f;
    // Cells along a tile's side; tiles are what a big city is split into.
    int tileSize = 128;
    float minRegionArea = 4.0f;     // square metres: smaller islands are dropped
    float mergeRegionArea = 20.0f;  // square metres: smaller regions are merged into neighbours
    float maxEdgeLength = 12.0f;
    float maxEdgeError = 1.3f;          // cells
    float detailSampleDistance = 6.0f;  // cells; 0 keeps the detail mesh flat
    float detailSampleMaxError = 1.0f;  // cells
    // Tiles baked at once; 0 picks from the machine's cores, 1 bakes on the calling thread only.
    int buildThreads = 0;
    // Crowd capacity: agents past this many are left off the mesh with a warning.
    int maxAgents = 256;

    // A copy with every bad value reset to its default, each named in an error line that starts
    // with CONTEXT.
    NavMeshBuildSettings Sanitized(const std::string& context = "NavMesh") const;
};

}  // namespace engine
