/*
 * Tests a box or a renderer against the view volumes of the cameras, stopping at no particular
 * one: a single match is enough.
 */
#include "platform/vehicles/camera_sight.h"

#include "engine/geometry/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/visibility.h"

namespace platform::vehicles {

// Compares squared distances from the eye to the box's nearest point, so a large box counts once
// any part is in range.
bool SeenByAnyCamera(const engine::Bounds& box) {
    return engine::Camera::AnyCamera([&box](const engine::Camera& camera) {
        const engine::ViewVolume view = engine::ViewVolume::Of(camera);
        return box.SqrDistance(view.eye) <= view.maxDistance * view.maxDistance && view.frustum.Intersects(box);
    });
}

bool SeenByAnyCamera(const engine::MeshRenderer& renderer) {
    return engine::Camera::AnyCamera(
        [&renderer](const engine::Camera& camera) { return engine::ViewVolume::Of(camera).Sees(renderer); });
}

}  // namespace platform::vehicles
