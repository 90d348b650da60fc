// The third-person camera against a player at the origin facing +z, with walls placed per test.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "platform/character/character_layers.h"
#include "platform/character/third_person_camera.h"

namespace platform::character {
namespace {

using Cam = ThirdPersonCamera<engine::Behaviour>;

// The framing the camera starts in.
const ThirdPersonCameraState kDefault = *ThirdPersonCameraStateList::Default().Find("Default");

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        engine::Logger::ClearCapture();
        engine::Physics::ResetSettings();
        player = engine::GameObject::Create("Player");
        player->set_tag("Player");
        player->set_layer(kPlayerLayer);
        engine::GameObject* camObject = engine::GameObject::Create("Camera");
        camObject->set_tag("MainCamera");
        lens = camObject->AddComponent<engine::Camera>();
        cam = camObject->AddComponent<Cam>();
        cam->SetMainTarget(&player->transform());
    }
    ~CameraTest() override {
        engine::Physics::ResetSettings();
        engine::Time::Reset();
    }

    static engine::GameObject* Wall(const engine::Vector3& centre, const engine::Vector3& size, int layer = 0) {
        engine::GameObject* go = engine::GameObject::Create("Wall");
        go->transform().set_position(centre);
        go->set_layer(layer);
        go->AddComponent<engine::BoxCollider>()->set_size(size);
        return go;
    }
    static int Warnings(const std::string& text) {
        int n = 0;
        for (const engine::LogLine& line : engine::Logger::Captured())
            if (line.level == engine::LogLevel::Warning && line.text.find(text) != std::string::npos) ++n;
        return n;
    }
    void Frames(int n) { runtime->RunFrames(n); }
    engine::Vector3 LensAt() const { return cam->transform().position(); }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
    engine::GameObject* player = nullptr;
    engine::Camera* lens = nullptr;
    Cam* cam = nullptr;
};

TEST_F(CameraTest, SitsBehindTheTargetAtTheStateHeightOverTheChosenShoulder) {
    // Behind and over the shoulder, tilted down by the state's pitch offset: the lens at the head
    // height plus the lean and the distance along that tilted orbit.
    auto expected = [](float yaw, bool right, const engine::Vector3& at) {
        const engine::Quaternion orbit = engine::Quaternion::Euler(kDefault.rotationOffSet.x, yaw, 0);
        const float side = right ? kDefault.right : -kDefault.right;
        return at + engine::Vector3::up() * kDefault.height +
               orbit * engine::Vector3(side, kDefault.up, -kDefault.Distance());
    };
    struct Case {
        float yaw;
        bool right;
    };
    const Case cases[] = {{0, true}, {0, false}, {90, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " right " << c.right);
        player->transform().set_eulerAngles({0, c.yaw, 0});
        cam->SwitchRight(c.right);
        cam->Init();
        Frames(1);
        const engine::Vector3 want = expected(c.yaw, c.right, engine::Vector3::zero());
        EXPECT_NEAR(LensAt().x, want.x, 1e-3f);
        EXPECT_NEAR(LensAt().y, want.y, 1e-3f);
        EXPECT_NEAR(LensAt().z, want.z, 1e-3f);
        EXPECT_GT(LensAt().y, kDefault.height) << "above her head";
        const engine::Vector3 flat{cam->transform().forward().x, 0, cam->transform().forward().z};
        EXPECT_NEAR(engine::Vector3::Angle(flat, player->transform().forward()), 0.0f, 0.1f);
    }
    // It follows the target as it moves.
    player->transform().set_position({10, 0, 5});
    Frames(1);
    EXPECT_NEAR(LensAt().x, expected(90, true, {10, 0, 5}).x, 1e-3f);
}

TEST_F(CameraTest, InstantChangeAppliesAtOnce) {
    Frames(1);
    cam->ChangeState("Aiming", false);
    Frames(1);
    EXPECT_EQ(cam->CurrentStateName(), "Aiming");
    EXPECT_FLOAT_EQ(cam->currentState.fov, 45.0f);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 45.0f);
    EXPECT_NEAR(cam->currentDistance, 2.0f, 1e-4f);
}

TEST_F(CameraTest, SmoothChangeConvergesAndEndsExactly) {
    Frames(1);
    cam->ChangeState("Aiming", true);
    Frames(1);
    EXPECT_EQ(cam->CurrentStateName(), "Aiming");
    EXPECT_LT(cam->currentState.fov, 60.0f);
    EXPECT_GT(cam->currentState.fov, 40.0f);

    float lastGap = 1e9f;
    for (int i = 0; i < 25; ++i) {
        Frames(1);
        const float gap = cam->currentState.fov - 40.0f;
        EXPECT_LT(gap, lastGap) << "frame " << i;
        lastGap = gap;
    }
    Frames(150);  // three seconds: well past the blend
    const ThirdPersonCameraState& aim = *cam->CameraStateList.Find("Aiming");
    EXPECT_EQ(cam->currentState.fov, aim.fov);
    EXPECT_EQ(cam->currentState.right, aim.right);
    EXPECT_EQ(cam->currentState.forward, aim.forward);  // the -1 sentinel is back, not a blended number
    EXPECT_EQ(cam->currentState.height, aim.height);
    EXPECT_EQ(lens->fieldOfView, aim.fov);
}

TEST_F(CameraTest, UnknownStateKeepsTheCurrentOneAndWarnsOncePerName) {
    Frames(1);
    cam->ChangeState("Crouch", false);
    cam->ChangeState("Hovering", true);
    cam->ChangeState("Hovering", false);
    cam->ChangeState("Hovering", engine::Vector3{0, 1, 0}, true);
    cam->ChangeState("Swimming", true);
    Frames(2);
    EXPECT_EQ(cam->CurrentStateName(), "Crouch");
    EXPECT_FLOAT_EQ(cam->currentState.height, cam->CameraStateList.Find("Crouch")->height);
    EXPECT_EQ(Warnings("'Hovering'"), 1);
    EXPECT_EQ(Warnings("'Swimming'"), 1);
}

TEST_F(CameraTest, PitchStaysWithinTheStateLimits) {
    Frames(1);
    cam->RotateCamera(0, 1000);  // looking far up
    EXPECT_FLOAT_EQ(cam->mouseY, -40.0f);
    cam->RotateCamera(0, -1000);
    EXPECT_FLOAT_EQ(cam->mouseY, 80.0f);
    cam->RotateCamera(0, 10);  // within limits: sensitivity 3 degrees per unit
    EXPECT_FLOAT_EQ(cam->mouseY, 50.0f);
    Frames(1);  // pitched down: the lens is above the head, looking down at it
    EXPECT_LT(cam->transform().forward().y, -0.5f);
    EXPECT_GT(LensAt().y, 1.6f + 1.0f);

    // A state with tighter limits pulls the pitch in as it takes over.
    cam->ChangeState("Climb", false);
    Frames(1);
    EXPECT_FLOAT_EQ(cam->mouseY, 40.0f);

    cam->lockCamera = true;
    cam->RotateCamera(30, -5);
    EXPECT_FLOAT_EQ(cam->mouseY, 40.0f);
    cam->lockCamera = false;
    cam->RotateCamera(std::numeric_limits<float>::quiet_NaN(), 1);
    EXPECT_FLOAT_EQ(cam->mouseY, 40.0f);
}

TEST_F(CameraTest, WallsPullTheCameraInButCharactersDoNot) {
    struct Case {
        const char* what;
        float wallFrontZ;  // the face towards the player
        int layer;
        bool pulls;
    };
    const Case cases[] = {
        {"a wall behind", -1.5f, 0, true},
        {"a wall nearer than the minimum distance", -0.3f, 0, true},
        {"an enemy's body behind", -1.5f, kEnemyLayer, false},
        {"a trigger volume behind", -1.5f, kTriggersLayer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* wall = Wall({0, 1.5f, c.wallFrontZ - 0.25f}, {6, 3, 0.5f}, c.layer);
        cam->Init();
        Frames(1);
        if (c.pulls) {
            EXPECT_GT(LensAt().z, c.wallFrontZ) << "the lens went through the wall";
            EXPECT_LT(cam->currentDistance, kDefault.Distance());
        } else {
            EXPECT_NEAR(cam->currentDistance, kDefault.Distance(), 1e-3f);
        }
        runtime->Destroy(wall);
        Frames(1);
    }
    // Away from the wall again, the camera goes back out.
    Frames(100);
    EXPECT_NEAR(cam->currentDistance, kDefault.Distance(), 1e-4f);
}

// A wall behind the character: walking back towards it the lens stays on the near side at every
// frame, however fast the wall closes in; once the wall is gone the camera eases back out over
// a second or so instead of jumping, and never overshoots.
TEST_F(CameraTest, PullsInAtOnceAtAWallAndEasesBackOutWhenItIsGone) {
    const float full = kDefault.Distance();
    const float face = -(full + 0.5f);  // the wall's near face, just out of the camera's reach
    engine::GameObject* wall = Wall({0, 1.5f, face - 0.25f}, {6, 3, 0.5f});
    cam->Init();
    Frames(1);
    EXPECT_NEAR(cam->currentDistance, full, 1e-3f);
    for (int i = 0; i < 40; ++i) {
        player->transform().set_position({0, 0, face * static_cast<float>(i) / 45.0f});
        Frames(1);
        EXPECT_GT(LensAt().z, face + cam->clipSphereRadius * 0.9f) << "frame " << i << ": the lens is in the wall";
    }
    const float pulled = cam->currentDistance;
    EXPECT_LT(pulled, 1.0f);

    runtime->Destroy(wall);
    Frames(1);
    Frames(1);
    const float afterOne = cam->currentDistance;
    EXPECT_GT(afterOne, pulled);
    EXPECT_LT(afterOne, pulled + 0.5f * (full - pulled)) << "it jumped back out";
    float last = afterOne;
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        EXPECT_GE(cam->currentDistance, last - 1e-5f);
        EXPECT_LE(cam->currentDistance, full + 1e-5f);
        last = cam->currentDistance;
    }
    EXPECT_NEAR(cam->currentDistance, full, 1e-3f) << "back at the state's distance after two seconds";
}

TEST_F(CameraTest, AimPointIsOnTheWallInFrontOrOutAtTheRange) {
    Frames(1);
    const int mask = CameraCullingLayers();
    const engine::Vector3 open = cam->AimPoint(50, mask);
    EXPECT_NEAR(engine::Vector3::Distance(open, LensAt()), 50.0f, 0.5f);

    Wall({0, 1.5f, 10.25f}, {20, 6, 0.5f});
    const engine::Vector3 hit = cam->AimPoint(50, mask);
    EXPECT_NEAR(hit.z, 10.0f, 0.01f);
    // On the line through the screen centre.
    const engine::Vector3 fwd = cam->transform().forward();
    EXPECT_NEAR(hit.y, LensAt().y + fwd.y * (hit.z - LensAt().z) / fwd.z, 0.05f);
    // Too short to reach the wall: the far end of the range, counted from the near plane.
    EXPECT_NEAR(engine::Vector3::Distance(cam->AimPoint(5, mask), LensAt()), lens->nearClipPlane + 5, 1e-3f);
}

}  // namespace
}  // namespace platform::character
