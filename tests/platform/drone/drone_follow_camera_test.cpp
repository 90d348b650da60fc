// The drone package's camera: it picks only a flier that flies, holds the view (the on-foot rig
// off) while it has one, follows behind it turned with its yaw, and keeps its zoom in bounds.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "platform/drone/drone_follow_camera.h"

namespace platform::drone::testing {
namespace {

// Flying is tied to the component being active and enabled, so a test grounds this flier with
// set_enabled(false) and sends it up again with set_enabled(true). The yaw is in degrees: 0 faces
// +z and 90 faces +x.
class FakeFlier final : public engine::Behaviour, public DroneFlier {
public:
    float yaw = 0;
    float DroneYRotation() const override { return yaw; }
    bool DroneFlying() const override { return isActiveAndEnabled(); }
    static void Reflect(engine::TypeBuilder<FakeFlier>& t) { t.Base<engine::Behaviour>(); }
};

class OnFootRig final : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<OnFootRig>& t) { t.Base<engine::Behaviour>(); }
};

class DroneCameraTest : public ::testing::Test {
protected:
    // Members are destroyed after the destructor's body, so without the explicit reset the runtime
    // would be torn down after the clock values had been put back. Resetting it first lets its
    // objects end while the time they ran with still stands.
    ~DroneCameraTest() override {
        runtime.reset();
        engine::Time::Reset();
    }
    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
};

TEST_F(DroneCameraTest, PicksTheFirstFlyingFlierAndHandsTheViewBackWhenNoneFlies) {
    engine::GameObject* walker = engine::GameObject::Create("Walker");
    // The walker stands first in the list but is disabled, so a camera that took the first flier
    // without asking whether it flies would choose it.
    walker->AddComponent<FakeFlier>()->set_enabled(false);
    engine::GameObject* drone = engine::GameObject::Create("Drone");
    drone->transform().set_position({10, 5, 0});
    auto* flier = drone->AddComponent<FakeFlier>();
    flier->yaw = 90;  // facing +x
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    auto* rig = cameraObject->AddComponent<OnFootRig>();
    auto* camera = cameraObject->AddComponent<DroneFollowCamera>();
    // The list holds a grounded flier, a null and a flying one, in that order; the pick has to
    // pass over the first two without stopping at the null.
    camera->dronesToControl = {walker, nullptr, drone};
    camera->handOver.push_back(rig);
    // No smoothing puts the camera at its goal in one tick, so its position can be compared with
    // exact figures.
    camera->followSmoothTime = 0;

    runtime->Tick();
    EXPECT_TRUE(camera->pickedMyDrone);
    EXPECT_EQ(camera->ourDrone.Get(), drone);
    EXPECT_FALSE(rig->enabled());
    const engine::Vector3 at = cameraObject->transform().position();
    EXPECT_NEAR(at.x, 10 - camera->distance, 1e-3f);  // behind it, along its yaw
    EXPECT_NEAR(at.y, 5 + camera->height, 1e-3f);

    // Disabling the flier makes DroneFlying() false. The next tick must then drop the pick and
    // enable the rig that was switched off when the view was taken.
    flier->set_enabled(false);
    runtime->Tick();
    EXPECT_FALSE(camera->pickedMyDrone);
    EXPECT_EQ(camera->ourDrone.Get(), nullptr);
    EXPECT_TRUE(rig->enabled());
}

TEST_F(DroneCameraTest, AWallBehindTheFlierBringsTheCameraInFrontOfIt) {
    engine::GameObject* drone = engine::GameObject::Create("Drone");
    drone->AddComponent<FakeFlier>();  // facing +z: the camera sits towards -z
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    // The wall is 0.5 thick and centred on z = -3, so it fills -3.25 to -2.75. The face towards
    // the flier at the origin is the -2.75 checked below.
    wall->transform().set_position({0, 2, -3});
    wall->AddComponent<engine::BoxCollider>()->set_size({10, 10, 0.5f});
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<DroneFollowCamera>();
    camera->dronesToControl = {drone};
    camera->followSmoothTime = 0;
    runtime->Tick();
    runtime->Tick();
    const float z = camera->transform().position().z;
    EXPECT_GT(z, -2.75f);  // on the flier's side of the wall's face
    EXPECT_LT(z, 0.0f);
}

TEST_F(DroneCameraTest, ZoomStaysWithinItsLimitsAndBadLimitsAreRepaired) {
    engine::GameObject* go = engine::GameObject::Create("Camera");
    // The batch holds back the component's start-up until EndBatch, so the limits written after
    // AddComponent are already in place when they are checked and swapped.
    runtime->BeginBatch();
    auto* camera = go->AddComponent<DroneFollowCamera>();
    camera->minDistance = 12;
    camera->maxDistance = 3;  // swapped on start-up
    runtime->EndBatch();
    EXPECT_EQ(camera->minDistance, 3);
    EXPECT_EQ(camera->maxDistance, 12);
    // A positive amount brings the camera closer: 100 runs into the lower limit, 3, and -100 into
    // the upper one, 12.
    camera->Zoom(100);
    EXPECT_EQ(camera->distance, 3);
    camera->Zoom(-100);
    EXPECT_EQ(camera->distance, 12);
}

}  // namespace
}  // namespace platform::drone::testing
