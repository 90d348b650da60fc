/*
 * Checks the camera's projection in both directions, its handling of unusable settings, the choice
 * of the main camera, and access to its fields by name. Screen points are pixels from the bottom
 * left with the depth along the view in z. The tests change the shared Screen values and the
 * camera's public fields between calls and expect the next call to use them, with no update step
 * in between.
 */
#include <cmath>

#include "engine/core/reflection.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using CameraTest = RenderTest;

// Screen 200x100, 90 degree vertical view: at 10 units ahead the view spans +-20 by +-10.
TEST_F(CameraTest, WorldToScreenPointMapsTheViewOntoPixelsFromTheBottomLeft) {
    struct Case {
        const char* what;
        float yaw;
        Vector3 world;
        Vector3 screen;
    };
    // With half the width being 20 units at depth 10, x = 5 lands 5/20 of 100 pixels right of
    // centre, at 125. Behind the camera the division by a negative depth flips the sign, giving
    // 75.
    const Case cases[] = {
        {"centre", 0, {0, 0, 10}, {100, 50, 10}},
        {"top right corner", 0, {20, 10, 10}, {200, 100, 10}},
        {"bottom left corner", 0, {-20, -10, 10}, {0, 0, 10}},
        {"right of centre", 0, {5, 0, 10}, {125, 50, 10}},
        {"behind: negative depth, mirrored", 0, {5, 0, -10}, {75, 50, -10}},
        {"turned right, right is world -z", 90, {10, 0, -5}, {125, 50, 10}},
    };
    Camera* camera = MakeCamera({}, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // At yaw 90 the camera looks along +x, so the last case's world x of 10 becomes its depth
        // and z = -5 becomes 5 units to the right.
        camera->transform().localRotation = Quaternion::Euler(0, c.yaw, 0);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    }
}

TEST_F(CameraTest, ScreenPointsAndRaysInvertTheProjection) {
    Camera* camera = MakeCamera({3, 2, -7}, 35);
    camera->transform().localRotation = Quaternion::Euler(20, 35, 0);
    const Vector3 world{4, -1, 12};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    // The depth in screen.z is what makes the way back unique; a pixel alone stands for a whole
    // ray.
    ExpectNear(camera->ScreenToWorldPoint(screen), world);
    ExpectNear(camera->ViewportToScreenPoint(camera->WorldToViewportPoint(world)), screen);

    const Ray ray = camera->ScreenPointToRay(screen);
    ExpectNear(ray.direction, (world - camera->transform().position()).normalized());
    // Projecting the origin's offset onto the forward vector gives its depth, which shows that the
    // ray starts on the near plane and not at the camera.
    EXPECT_NEAR(Vector3::Dot(ray.origin - camera->transform().position(), camera->transform().forward()),
                camera->nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, RenderScaleDoesNotChangeTheProjectionButTheScreenSizeDoes) {
    Camera* camera = MakeCamera();
    Screen::renderScale = 0.5f;
    ExpectNear(camera->WorldToScreenPoint({20, 10, 10}), {200, 100, 10});
    // 400x100 doubles the aspect ratio to 4, so at depth 10 the view reaches 40 units sideways
    // while its height stays at 10.
    Screen::width = 400;
    Screen::height = 100;
    ExpectNear(camera->WorldToScreenPoint({40, 10, 10}), {400, 100, 10});
}

TEST_F(CameraTest, NonsenseSettingsAreUsedClampedAndNeverBreakTheMatrix) {
    Camera* camera = MakeCamera();
    camera->fieldOfView = NAN;
    camera->nearClipPlane = -1;
    camera->farClipPlane = 0;
    Screen::width = 0;
    const Vector3 p = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_TRUE(std::isnan(camera->fieldOfView));  // keeps what was set
    // Near -1 and far 0 are unusable as set, yet the effective pair must stay in order.
    EXPECT_GT(camera->effectiveFar(), camera->effectiveNear());
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).z, 0.0f, 1e-6f);  // on the camera plane: no division by zero
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera({}, 0, 60, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* disabled = MakeCamera();
    disabled->set_enabled(false);
    Camera* inactive = MakeCamera();
    inactive->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* first = MakeCamera();
    Camera* second = MakeCamera();
    EXPECT_EQ(Camera::main(), first);
    // This camera was created before "first", so reactivating it takes the place of main back.
    inactive->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), inactive);  // earlier in the scene
    Destroy(&inactive->gameObject());
    EXPECT_EQ(Camera::main(), first);  // going away counts at once
    first->set_enabled(false);
    EXPECT_EQ(Camera::main(), second);
}

TEST_F(CameraTest, FieldsAreReachableByName) {
    Camera* camera = MakeCamera();
    const TypeInfo& type = TypeOf<Camera>();
    ASSERT_NE(type.FindField("fieldOfView"), nullptr);
    // The setter writes through to the live object, as the direct read on the next line confirms.
    EXPECT_TRUE(type.FindField("fieldOfView")->set(*camera, Value(75.0f)));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 75.0f);
    const FieldInfo* main = type.FindField("main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getStatic().ToObject(), camera);
}

}  // namespace
}  // namespace engine::testing
