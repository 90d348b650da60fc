/*
 * Waking a source asks NavMesh to install its automatic build on the current runtime, if there is
 * one.
 */
#include "engine/nav/nav_mesh_source.h"

#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

void NavMeshSource::Awake() {
    if (Runtime* runtime = Runtime::TryCurrent()) NavMesh::InstallAutoBuild(*runtime);
}

void NavMeshSource::Reflect(TypeBuilder<NavMeshSource>& t) {
    t.Base<Behaviour>();
    t.Field("area", &NavMeshSource::area);
}

}  // namespace engine
