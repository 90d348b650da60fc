#pragma once
// NavMeshSource: marks its object's MeshFilter mesh as geometry the navmesh is baked from, in the
// named area ("Walkable" unless the scene says otherwise, e.g. "Road", or "Not Walkable" for
// obstacles that only block). Recast sees surfaces, not solids, so a closed Walkable mesh is hollow
// (its inside floor counts); a "Not Walkable" source is solid instead, clearing the floor across
// the convex hull of its footprint over its height. Only enabled sources on active objects count, and only their state
// at bake time: moving one afterwards changes nothing until the next build. An unknown area name
// is reported (once per bake) and baked as Walkable.

#include <string>

#include "engine/core/behaviour.h"

namespace engine {

class NavMeshSource final : public Behaviour {
public:
    std::string area = "Walkable";

    // The first source to wake in a runtime hooks up the automatic build (see nav_mesh.h).
    void Awake() override;

    static void Reflect(TypeBuilder<NavMeshSource>& t);
};

}  // namespace engine
