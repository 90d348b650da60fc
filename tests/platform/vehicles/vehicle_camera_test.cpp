// The vehicle camera: its views and the index past the last, the sphere cast that keeps it out of
// walls, a model without views, and the mouse's orbit that swings back.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "platform/vehicles/vehicle_camera.h"

namespace platform::vehicles {
namespace {

using engine::GameObject;
using engine::Vector3;

bool LoggedText(const std::string& text) {
    for (const engine::LogLine& line : engine::Logger::Captured())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

// A car at the origin facing +z with the four usual views, and the camera following it.
class VehicleCameras : public ::testing::Test {
protected:
    VehicleCameras() {
        engine::Logger::ClearCapture();
        car = GameObject::Create("Car");
        car->AddComponent<engine::BoxCollider>()->set_size({2, 1.5f, 4.5f});
        GameObject* views = GameObject::Create("CameraViews", &car->transform());
        View(*views, "Chase", {0, 2.5f, -6}, {10, 0, 0});
        View(*views, "FarChase", {0, 4, -11}, {12, 0, 0});
        View(*views, "Bonnet", {0, 1.1f, 1.6f}, {0, 0, 0});
        View(*views, "TopDown", {0, 25, 0}, {90, 0, 0});
        GameObject* view = GameObject::Create("VehicleCamera");
        view->AddComponent<engine::Camera>();
        camera = view->AddComponent<VehicleCamera>();
    }
    ~VehicleCameras() override {
        runtime.reset();
        engine::Time::Reset();
    }
    static void View(GameObject& parent, const char* name, Vector3 at, Vector3 euler) {
        GameObject* v = GameObject::Create(name, &parent.transform());
        v->transform().localPosition = at;
        v->transform().localRotation = engine::Quaternion::Euler(euler);
    }
    Vector3 where() const { return camera->transform().position(); }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    GameObject* car = nullptr;
    VehicleCamera* camera = nullptr;
};

TEST_F(VehicleCameras, EachIndexIsAViewAndThePastTheLastIsTheOrbit) {
    camera->SetTarget(&car->transform());
    ASSERT_EQ(camera->switchViews.size(), 4u);
    struct Case {
        int index;
        Vector3 expected;
    } cases[] = {{0, {0, 2.5f, -6}}, {1, {0, 4, -11}}, {2, {0, 1.1f, 1.6f}}, {3, {0, 25, 0}}, {9, {0, 2.5f, -6}}};
    for (const Case& c : cases) {
        camera->switchIndex = c.index;
        camera->Snap();
        runtime->Tick();
        EXPECT_NEAR(Vector3::Distance(where(), c.expected), 0.0f, 0.05f) << "index " << c.index;
        EXPECT_FALSE(camera->cinematic());
    }
    camera->switchIndex = 4;
    camera->Snap();
    runtime->Tick();
    EXPECT_TRUE(camera->cinematic());
    const Vector3 flat{where().x, 0, where().z};
    EXPECT_NEAR(flat.magnitude(), camera->cinematicRadius, 0.05f);
}

TEST_F(VehicleCameras, AWallBehindTheCarStopsTheChaseShortOfIt) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().set_position({0, 2, -4});
    wall->AddComponent<engine::BoxCollider>()->set_size({10, 6, 0.5f});
    camera->SetTarget(&car->transform());
    for (int i = 0; i < 30; ++i) runtime->Tick();
    // The wall's near face is at z = -3.75: the camera and its lens stay on the car's side.
    EXPECT_GT(where().z, -3.75f + camera->collisionRadius - 0.05f);
    EXPECT_LT(where().z, -2.0f);
}

TEST_F(VehicleCameras, AModelWithoutViewsIsNamedAndFollowedFromAPlainChase) {
    GameObject* van = GameObject::Create("OddVan");
    van->transform().set_position({20, 0, 0});
    camera->SetTarget(&van->transform());
    EXPECT_TRUE(LoggedText("'OddVan' has no \"CameraViews\""));
    EXPECT_TRUE(camera->switchViews.empty());
    // With no views, 0 and the orbit are the only states; a stray index reads as 0.
    camera->switchIndex = 3;
    EXPECT_EQ(camera->viewIndex(), 0);
    runtime->Tick();
    EXPECT_LT(where().z, -3.0f);
    EXPECT_GT(where().y, 1.0f);
    EXPECT_NEAR(where().x, 20.0f, 0.05f);
}

TEST_F(VehicleCameras, TheMouseTurnsTheChaseALittleAndItSwingsBack) {
    camera->SetTarget(&car->transform());
    camera->Orbit(500);
    EXPECT_FLOAT_EQ(camera->orbitYaw, camera->maxOrbitYaw);
    runtime->Tick();
    const float turnedX = where().x;
    EXPECT_GT(std::fabs(turnedX), 1.0f);  // turned round the car
    camera->Orbit(-1000);
    camera->Snap();
    runtime->Tick();
    EXPECT_NEAR(where().x, -turnedX, 0.05f);
    EXPECT_FLOAT_EQ(camera->orbitYaw, -camera->maxOrbitYaw);
    // Held for the return delay, then back behind the car.
    while (engine::Time::time < 0.9f) runtime->Tick();
    EXPECT_FLOAT_EQ(camera->orbitYaw, -camera->maxOrbitYaw);
    while (engine::Time::time < 2.0f) runtime->Tick();
    EXPECT_FLOAT_EQ(camera->orbitYaw, 0.0f);
}

}  // namespace
}  // namespace platform::vehicles
