/*
 * Turns camera settings, the object's transform and the screen size into matrices, point
 * conversions and picking rays, and answers which cameras are in use. Each camera joins a shared
 * registry when constructed and leaves it when destroyed; the lookups filter that registry and
 * restore scene order where order matters. Nothing derived is cached: matrices and conversions are
 * worked out on each call from the clamped settings, so a changed field, transform or screen size
 * counts at once. World-to-screen goes through the matrices, while screen-to-world rebuilds the
 * point from the field of view and aspect, so the two paths must keep the same conventions.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {

// Scene order then object order, as the object queries report them.
std::vector<Camera*> InSceneOrder(std::vector<Camera*> cameras) {
    Runtime* rt = Runtime::TryCurrent();
    // Without a current runtime there are no scenes to walk, so the cameras come back in the order
    // given.
    if (!rt || cameras.size() < 2) return cameras;
    std::vector<Camera*> ordered;
    for (Scene* scene : rt->ScenesInOrder())
        for (GameObject* go : scene->objects())
            for (Camera* c : cameras)
                if (&c->gameObject() == go && std::find(ordered.begin(), ordered.end(), c) == ordered.end())
                    ordered.push_back(c);
    // Anything not found in a scene (should not happen) keeps its place at the end.
    for (Camera* c : cameras)
        if (std::find(ordered.begin(), ordered.end(), c) == ordered.end()) ordered.push_back(c);
    return ordered;
}

}  // namespace

bool Camera::usable() const {
    // Activity is read through the whole parent chain, so an inactive ancestor rules the camera
    // out too.
    return enabled() && !destroyPending() && !gameObject().destroyPending() && gameObject().activeInHierarchy();
}

Camera::Camera() { ComponentRegistry<Camera>::Join(this, registryIndex_); }
Camera::~Camera() { ComponentRegistry<Camera>::Leave(registryIndex_); }

Camera* Camera::main() {
    // Asked for many times a frame, and there is nearly always one tagged camera: only a tie
    // needs the scene-order walk and its lists.
    Camera* only = nullptr;
    bool several = false;
    for (Camera* c : ComponentRegistry<Camera>::All())
        if (c->usable() && c->gameObject().CompareTag("MainCamera")) {
            if (only) several = true;
            else only = c;
        }
    // With none or one tagged this returns early, so the list below holds at least two;
    // InSceneOrder drops no camera, which keeps front() valid.
    if (!several) return only;
    std::vector<Camera*> tagged;
    for (Camera* c : ComponentRegistry<Camera>::All())
        if (c->usable() && c->gameObject().CompareTag("MainCamera")) tagged.push_back(c);
    return InSceneOrder(std::move(tagged)).front();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> found;
    for (Camera* c : ComponentRegistry<Camera>::All())
        if (c->usable()) found.push_back(c);
    found = InSceneOrder(std::move(found));
    // The sort must be stable: cameras of equal depth keep the scene order set just above.
    std::stable_sort(found.begin(), found.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return found;
}

// The floor of 1 keeps aspect() and ScreenToViewportPoint from dividing by zero when the screen
// has no size.
int Camera::pixelWidth() const { return std::max(Screen::width, 1); }
int Camera::pixelHeight() const { return std::max(Screen::height, 1); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::effectiveFieldOfView() const {
    // A field of 200 is used as 179, and NaN or infinity as 60; at 180 the half-angle would reach
    // 90 degrees, where the tangent has no finite value.
    return std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 179.0f) : 60.0f;
}
float Camera::effectiveNear() const { return std::isfinite(nearClipPlane) ? std::max(nearClipPlane, 0.01f) : 0.3f; }
float Camera::effectiveFar() const {
    const float n = effectiveNear();
    // A far plane not clearly beyond the near one is replaced: near 0.3 with far 0.2 gives 1000.3.
    return std::isfinite(farClipPlane) && farClipPlane > n + 0.01f ? farClipPlane : n + 1000.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Unit scale stands in for the object's own, so a scaled object does not stretch the view.
    const Matrix4x4 pose = Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one());
    // The game's frame is left-handed with +z forward; OpenGL's view space looks down -z.
    return Matrix4x4::Scale({1, 1, -1}) * pose.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(effectiveFieldOfView(), aspect(), effectiveNear(), effectiveFar());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 clip = viewProjectionMatrix() * Vector4{world.x, world.y, world.z, 1.0f};
    // w is the distance in front; on the camera plane itself there is no projection, so the
    // point is pushed a hair forward rather than dividing by zero.
    const float w = std::fabs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    // Maps -1..1 to 0..1: clip x 2 with w 4 gives 0.75. The returned z is the untouched clip.w,
    // not the substitute used for dividing.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, clip.w};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& p) const {
    // Dividing by 360 halves the angle and converts it to radians at once. For 60 degrees f is
    // about 0.577, so at depth 10 the top edge lies about 5.77 units above the centre.
    const float f = std::tan(effectiveFieldOfView() * 3.14159265358979323846f / 360.0f);
    const Vector3 local{(p.x * 2.0f - 1.0f) * f * aspect() * p.z, (p.y * 2.0f - 1.0f) * f * p.z, p.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const { return ViewportToWorldPoint(ScreenToViewportPoint(p)); }

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
    return {p.x / static_cast<float>(pixelWidth()), p.y / static_cast<float>(pixelHeight()), p.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& p) const {
    return {p.x * static_cast<float>(pixelWidth()), p.y * static_cast<float>(pixelHeight()), p.z};
}

Ray Camera::ViewportPointToRay(const Vector3& p) const {
    // The two points share x and y but lie one unit apart in depth, so their difference runs along
    // the line of sight.
    const Vector3 nearPoint = ViewportToWorldPoint({p.x, p.y, effectiveNear()});
    const Vector3 farPoint = ViewportToWorldPoint({p.x, p.y, effectiveNear() + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& p) const { return ViewportPointToRay(ScreenToViewportPoint(p)); }

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Base<Behaviour>()
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Property("pixelWidth", [](Camera& c) { return c.pixelWidth(); })
        .Property("pixelHeight", [](Camera& c) { return c.pixelHeight(); })
        .Property("aspect", [](Camera& c) { return c.aspect(); })
        .Static("main", [] { return main(); });
}

}  // namespace engine
