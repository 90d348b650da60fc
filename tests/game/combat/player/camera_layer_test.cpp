// The game's camera layers: which camera state the shooter input asks for, the scene camera's
// stored instance, and the top-down follower.

#include <ostream>
#include <string>

#include "engine/render/camera.h"
#include "game/combat/player/kr_simple_follow_top_down.h"
#include "platform/character/camera_state.h"
#include "tests/game/combat/player/player_fixture.h"

namespace game::testing {
namespace {

// The Camera goes on first, so it is already on the object when krThirdPersonCamera is added.
// Callers get only the component; the object is reached through its gameObject().
krThirdPersonCamera* MakeCamera(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Camera>();
    return go->AddComponent<krThirdPersonCamera>();
}

// ---- camera states ---------------------------------------------------------------------------

struct CameraStateCase {
    const char* what;
    const char* gun;  // held drawn, or nullptr for none
    // Each flag reaches the scene by its own route: aim sets the shooter manager's alwaysAiming
    // instead of holding a button, crouch and strafe call the controller, scope taps the Scope
    // button halfway through, and gunAimState gives the gun its own camera state name.
    bool aim, crouch, strafe, scope, gunAimState;
    const char* request;  // asked for on the input, or nullptr
    const char* expected;
};
void PrintTo(const CameraStateCase& c, std::ostream* os) { *os << c.what; }

class CameraScene : public PlayerScene {
protected:
    // The camera is made after the player, and two steps pass before the input must hold it in
    // tpCamera. The assertion is fatal because a test that reads the camera's state means nothing
    // if the input drives no camera; a fatal failure in SetUp skips the test body.
    void SetUp() override {
        player = MakePlayer();
        camera = MakeCamera("MainCamera");
        // Adds a state named PistolAim to the camera's own list, so that the gun with its own aim
        // state asks for a state that exists here.
        pc::ThirdPersonCameraState own;
        own.Name = "PistolAim";
        camera->CameraStateList.Add(own);
        Steps(2);
        ASSERT_EQ(input->tpCamera, static_cast<pc::IThirdPersonCamera*>(camera));
    }
    krThirdPersonController* player = nullptr;
    krThirdPersonCamera* camera = nullptr;
};

class CameraStates : public CameraScene, public ::testing::WithParamInterface<CameraStateCase> {};

TEST_P(CameraStates, FollowWhatTheCharacterDoes) {
    const CameraStateCase& c = GetParam();
    if (c.gun) {
        krShooterWeapon* gun = GiveGun(c.gun);
        ASSERT_NE(gun, nullptr);
        if (c.gunAimState) gun->customAimCameraState = "PistolAim";
    }
    shooter->alwaysAiming = c.aim;
    if (c.crouch) player->Crouch();
    if (c.strafe) player->Strafe();
    if (c.request) {
        input->changeCameraState = true;
        input->customCameraState = c.request;
    }
    // Aim, crouch and strafe get three steps before Scope is tapped, so the tap meets a character
    // who is already aiming. Three more steps pass before the state name is read.
    Steps(3);
    if (c.scope) Tap("Scope");
    Steps(3);
    EXPECT_EQ(camera->currentStateName, c.expected);
}

// Rows that differ in one flag show what that flag does. RequestedStateWins aims and crouches with
// a Pistol, which without a request gives CrouchingAiming, so Climb can only come from the
// request. The what strings become test names, so they must be distinct and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Player, CameraStates,
    ::testing::Values(
        CameraStateCase{"Standing", nullptr, false, false, false, false, false, nullptr, "Default"},
        CameraStateCase{"Crouching", nullptr, false, true, false, false, false, nullptr, "Crouch"},
        CameraStateCase{"Strafing", nullptr, false, false, true, false, false, nullptr, "Strafing"},
        CameraStateCase{"CrouchingWithAGunNotAiming", "Pistol", false, true, false, false, false, nullptr, "Crouch"},
        CameraStateCase{"Aiming", "Pistol", true, false, false, false, false, nullptr, "Aiming"},
        CameraStateCase{"CrouchingAndAiming", "Pistol", true, true, false, false, false, nullptr, "CrouchingAiming"},
        CameraStateCase{"SniperScope", "Sniper", true, false, false, true, false, nullptr, "Scope"},
        CameraStateCase{"GunWithItsOwnAimState", "Pistol", true, false, false, false, true, nullptr, "PistolAim"},
        CameraStateCase{"AimingWithNoGunInHand", nullptr, true, false, false, false, false, nullptr, "Default"},
        CameraStateCase{"RequestedStateWins", "Pistol", true, true, false, false, false, "Climb", "Climb"}),
    [](const ::testing::TestParamInfo<CameraStateCase>& info) { return std::string(info.param.what); });

TEST_F(CameraScene, TheWheelZoomStaysZoomed) {
    ASSERT_EQ(camera->currentStateName, "Default");
    ASSERT_TRUE(camera->currentState.useZoom);
    // The wheel turns for one step only. The five steps after the override is cleared give the
    // camera state time to be asked for again, which is when a zoom could be lost.
    ASSERT_TRUE(engine::InputSystem::SetAxisOverride("Mouse ScrollWheel", 1));
    Steps(1);
    engine::InputSystem::ClearAxisOverride("Mouse ScrollWheel");
    Steps(5);
    EXPECT_GE(camera->zoomDistance, 0.0f) << "the state asked for every frame must not undo the player's zoom";
    // A zoom distance of 0 or more would not prove that the camera moved. Ending up nearer than
    // the state's own distance does.
    EXPECT_LT(camera->currentDistance, camera->currentState.Distance());
}

// ---- the stored camera -----------------------------------------------------------------------

TEST_F(PlayerScene, ThirdPersonCameraInstanceIsFoundStoredAndReplacedWhenDestroyed) {
    // _instance is static and outlives a single test, so it is emptied before the first lookup.
    // With no camera made yet, that lookup has to answer null.
    krThirdPersonCamera::_instance.Reset();
    EXPECT_EQ(krThirdPersonCamera::Instance(), nullptr);

    krThirdPersonCamera* first = MakeCamera("First");
    krThirdPersonCamera* second = MakeCamera("Second");
    EXPECT_EQ(krThirdPersonCamera::Instance(), first);
    first->gameObject().SetActive(false);  // a fresh search would now answer the second one
    EXPECT_EQ(krThirdPersonCamera::Instance(), first) << "the stored camera is kept";

    // One step passes so that the destruction has taken effect. The lookup must then see that the
    // stored camera is gone and search again, and the last check makes sure the new answer is
    // stored and not merely returned.
    engine::Destroy(&first->gameObject());
    Steps(1);
    EXPECT_EQ(krThirdPersonCamera::Instance(), second);
    EXPECT_EQ(krThirdPersonCamera::_instance.Get(), second);
}

// ---- top-down follower -----------------------------------------------------------------------

class TopDownFollow : public PlayerScene {
protected:
    // The marker starts away from the target on all three axes, so a follow shows on each of them.
    // The target is made but not handed to the follower; a test that wants following sets
    // follow->target itself.
    TopDownFollow() {
        engine::GameObject* go = engine::GameObject::Create("Marker");
        go->transform().set_position({7, 7, 7});
        follow = go->AddComponent<krSimpleFollowTopDown>();
        target = engine::GameObject::Create("Target");
        target->transform().set_position({3, 1, -2});
    }
    engine::Vector3 Position() const { return follow->transform().position(); }
    krSimpleFollowTopDown* follow = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(TopDownFollow, StaysPutWithoutATarget) {
    // The wheel stays turned for all three steps, so a follower that read the zoom before looking
    // for its target would change height.current.
    ASSERT_TRUE(engine::InputSystem::SetAxisOverride("Mouse ScrollWheel", 1));
    Steps(3);
    const engine::Vector3 p = Position();
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 7);
    EXPECT_EQ(p.z, 7);
    EXPECT_EQ(follow->height.current, 0) << "no zoom is read without a target";
}

TEST_F(TopDownFollow, HoversAboveTheTargetAtTheZoomedHeight) {
    follow->target = &target->transform();
    struct Case {
        float scroll;  // one frame of wheel
        float height;  // from 50
    };
    // The expected heights fit 100 units of height per unit of wheel, held between 10 and 300.
    // From 50, a scroll of 0.1 gives 40 and -0.1 gives 60; 1 would give -50 and stops at 10, and
    // -5 would give 550 and stops at 300.
    for (const Case& c : {Case{0, 50}, Case{0.1f, 40}, Case{-0.1f, 60}, Case{1, 10}, Case{-5, 300}}) {
        SCOPED_TRACE(::testing::Message() << "scroll " << c.scroll);
        // Each case starts again from 50, so a result does not carry over from the case before.
        follow->height.current = 50;
        if (c.scroll != 0) {
            ASSERT_TRUE(engine::InputSystem::SetAxisOverride("Mouse ScrollWheel", c.scroll));
        }
        Steps(1);
        // The second step runs with the wheel at rest. The height must not drift, and the position
        // has had a frame to reach it.
        engine::InputSystem::ClearAxisOverride("Mouse ScrollWheel");
        Steps(1);
        EXPECT_NEAR(follow->height.current, c.height, 1e-3f);
        const engine::Vector3 p = Position();
        EXPECT_NEAR(p.x, 3, 1e-4f);
        // The height counts from the target and not from the world's zero: the target stands at y
        // 1, so a height of 40 puts the follower at 41.
        EXPECT_NEAR(p.y, 1 + c.height, 1e-3f);
        EXPECT_NEAR(p.z, -2, 1e-4f);
    }
    // It follows a target that moves.
    target->transform().set_position({-4, 2, 6});
    // One step is enough to arrive, so a follower that eased towards its target would fail here.
    Steps(1);
    EXPECT_NEAR(Position().x, -4, 1e-4f);
    EXPECT_NEAR(Position().z, 6, 1e-4f);
}

}  // namespace
}  // namespace game::testing
