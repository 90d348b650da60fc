#pragma once
// Camera: a perspective view from its object's position along its forward. Screen points are in
// pixels from the bottom-left corner of the screen (engine::Screen::width x height, whatever the
// render scale), with z the distance in front of the camera in world units: negative for points
// behind it, whose x and y then come out mirrored, as a projection does. Viewport points are the
// same with x and y in 0..1. The camera's scale is ignored.
//
// Camera::main() is the first enabled camera on an active object tagged "MainCamera", in scene
// order then object order; null when there is none. Out-of-range settings are used clamped (field
// of view 1..179 degrees, near plane at least 0.01, far plane beyond the near one) and keep the
// value that was set.

#include <cstddef>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/geometry/ray.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/core/component_registry.h"

namespace engine {

class Camera final : public Behaviour {
public:
    enum class ClearFlags { Skybox, SolidColor };

    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};
    ClearFlags clearFlags = ClearFlags::Skybox;
    float depth = 0.0f;

    static Camera* main();
    // Every enabled camera on an active object, lowest depth first.
    static std::vector<Camera*> allCameras();
    // Whether TEST holds for any of those cameras, in no particular order: for questions asked
    // per object and frame ("does any camera see this?") that need no list.
    template <class Test>
    static bool AnyCamera(Test&& test) {
        for (Camera* c : ComponentRegistry<Camera>::All())
            if (c->usable() && test(*c)) return true;
        return false;
    }
    // Enabled, on an active object, and not being destroyed: the cameras the lists above hold.
    bool usable() const;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // The settings as they are used (see the header comment).
    float effectiveFieldOfView() const;
    float effectiveNear() const;
    float effectiveFar() const;

    // World to OpenGL view space (x right, y up, looking down -z).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // POINT's z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& point) const;
    Vector3 ViewportToWorldPoint(const Vector3& point) const;
    Vector3 ScreenToViewportPoint(const Vector3& point) const;
    Vector3 ViewportToScreenPoint(const Vector3& point) const;
    // From the near plane through the point, z ignored.
    Ray ScreenPointToRay(const Vector3& point) const;
    Ray ViewportPointToRay(const Vector3& point) const;

    static void Reflect(TypeBuilder<Camera>& t);

private:
    friend class ComponentRegistry<Camera>;
    std::size_t registryIndex_ = 0;
};

}  // namespace engine
