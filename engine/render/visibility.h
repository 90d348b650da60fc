#pragma once
// Visibility: once a frame, after LateUpdate (the runtime's Render phase), every MeshRenderer's
// world bounds are tested against the main camera's frustum and draw distance; isVisible is set
// and, when it changes, every behaviour on that object gets OnBecameVisible or OnBecameInvisible,
// exactly once per change. With no main camera nothing is visible.
//
// The pass hooks itself into a runtime when the first MeshRenderer wakes in it (Install), so the
// windowed game, headless runs and scenarios all get it with no call from the app. Callbacks run
// after the whole pass, so a callback that adds, disables or destroys renderers sees a finished
// pass and its changes count from the next frame. The GL renderer culls with the same test.

#include <cstdint>

#include "engine/render/frustum.h"

namespace engine {

class Camera;
class MeshRenderer;
class Runtime;

// What one camera can see this frame.
struct ViewVolume {
    Frustum frustum;
    Vector3 eye;
    float maxDistance = 0;
    // Set by the visibility pass: world matrices are shared between the renderers of a pass.
    std::uint32_t matrixStamp = 0;

    static ViewVolume Of(const Camera& camera);
    // Enabled, on an active object, with a mesh, and inside the frustum and the draw distance.
    bool Sees(const MeshRenderer& renderer) const;
};

class Visibility {
public:
    // Adds the per-frame pass to RUNTIME unless it is there already.
    static void Install(Runtime& runtime);
    static bool Installed(const Runtime& runtime);
    // The pass itself, over every live renderer.
    static void Update();
};

}  // namespace engine
