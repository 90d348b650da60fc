#include "platform/vehicles/camera_sight.h"

#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/visibility.h"

namespace platform::vehicles {

bool SeenByAnyCamera(const engine::Bounds& box) {
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        const engine::ViewVolume view = engine::ViewVolume::Of(*camera);
        if (box.SqrDistance(view.eye) <= view.maxDistance * view.maxDistance && view.frustum.Intersects(box))
            return true;
    }
    return false;
}

bool SeenByAnyCamera(const engine::MeshRenderer& renderer) {
    for (engine::Camera* camera : engine::Camera::allCameras())
        if (engine::ViewVolume::Of(*camera).Sees(renderer)) return true;
    return false;
}

}  // namespace platform::vehicles
