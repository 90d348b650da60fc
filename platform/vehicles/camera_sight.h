#pragma once
// Camera sight: whether anything any camera can see covers a box or a renderer this very frame.
// The engine's own visibility flag only follows the main camera and is one frame late, which is
// not enough for ambient population: a pedestrian must never pop into (or out of) a picture-in-
// picture or cutscene camera's view either. Occlusion is not considered: a box behind a wall but
// inside a frustum counts as seen, the safe side for spawning and despawning alike.

namespace engine {
struct Bounds;
class MeshRenderer;
}  // namespace engine

namespace platform::vehicles {

// True when the box is inside the view and draw distance of at least one enabled camera.
bool SeenByAnyCamera(const engine::Bounds& box);
// True when the renderer would be drawn by at least one enabled camera (enabled, on an active
// object, with a mesh, inside the view).
bool SeenByAnyCamera(const engine::MeshRenderer& renderer);

}  // namespace platform::vehicles
