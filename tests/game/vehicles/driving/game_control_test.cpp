// GameControl: the view cycle's wrap (and an empty list), the camera return's timing and slide,
// and a get-in before the return has run, which keeps the view in the car.

#include "game/vehicles/driving/game_control.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/audio/listener_point.h"
#include "engine/render/camera.h"
#include "platform/vehicles/driver_input.h"
#include "platform/vehicles/vehicle_camera.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Plays GameControl's get-in, get-out and view switch against a small scene: a rig with a child
// camera for walking, and a separate vehicle view whose lens and listener start switched off. The
// tests call the control directly, then let simulated time pass in steps of a sixtieth of a second
// and read which of the two views is live. The camera return is delayed, so each check depends on
// how much time has run since the last get-out. Time and DriverInput are shared beyond one
// fixture, which is why they are reset around it.
class GameControls : public ::testing::Test {
protected:
    // The runtime is a member with its own initializer, so it already exists when this body
    // creates objects. The tick comes last so that the first frame finds the control's fields
    // filled in.
    GameControls() {
        platform::vehicles::DriverInput::Reset();
        rig = GameObject::Create("Rig");
        rig->transform().set_position({0, 2, -5});
        tps = GameObject::Create("TpsCamera", &rig->transform());
        view = GameObject::Create("VehicleCamera");
        view->transform().set_position({10, 3, 10});
        lens = view->AddComponent<engine::Camera>();
        lens->set_enabled(false);
        ear = view->AddComponent<engine::ListenerPoint>();
        ear->set_enabled(false);
        camera = view->AddComponent<platform::vehicles::VehicleCamera>();
        control = GameObject::Create("GameControl")->AddComponent<GameControl>();
        control->playerTPSCamera = rig;
        control->cameraVehicle = view;
        control->vehicleCamera = camera;
        runtime->Tick();
    }
    // The runtime is dropped by hand because members are otherwise destroyed only after this body,
    // which would put the clock's reset before the runtime's end.
    ~GameControls() override {
        runtime.reset();
        engine::Time::Reset();
        platform::vehicles::DriverInput::Reset();
    }
    // Ticks until the time has passed, to the next whole frame. The 1e-4 slack absorbs float
    // rounding in the summed time, so 0.95 s is 57 frames and not 58.
    void RunFor(float seconds) {
        const float until = engine::Time::time + seconds;
        while (engine::Time::time < until - 1e-4f) runtime->Tick();
    }
    // Replaces the camera's view list with n new objects and goes back to the first index. View
    // objects from an earlier call stay in the scene; only the list forgets them.
    void Views(int n) {
        camera->switchViews.clear();
        for (int i = 0; i < n; ++i)
            camera->switchViews.emplace_back(&GameObject::Create("View" + std::to_string(i))->transform());
        camera->switchIndex = 0;
    }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    GameObject *rig = nullptr, *tps = nullptr, *view = nullptr;
    engine::Camera* lens = nullptr;
    engine::ListenerPoint* ear = nullptr;
    platform::vehicles::VehicleCamera* camera = nullptr;
    GameControl* control = nullptr;
};

TEST_F(GameControls, CameraSwitchRunsThroughEveryViewAndOneMoreThenWraps) {
    struct Case {
        int views;
        std::vector<int> indices;  // after each press
    } cases[] = {{3, {1, 2, 3, 0, 1}}, {0, {0, 0}}, {1, {1, 0}}};
    // The index has one stop more than there are views. With three views it runs 1, 2, 3 and then
    // 0, where 3 is one past the last view; with one view it alternates between 1 and 0, and with
    // none it stays at 0.
    for (const Case& c : cases) {
        Views(c.views);
        for (int expected : c.indices) {
            control->CameraSwitch();
            EXPECT_EQ(camera->switchIndex, expected) << c.views << " views";
        }
    }
    control->vehicleCamera = {};
    control->CameraSwitch();  // no camera: nothing to switch, nothing breaks
}

TEST_F(GameControls, GettingOutHandsTheViewBackAfterASecondAndSlidesTheRigOverHalfOfOne) {
    control->GetInVehicle();
    EXPECT_TRUE(lens->enabled());
    EXPECT_TRUE(ear->enabled()) << "she hears the city from the car's camera while she drives";
    EXPECT_FALSE(tps->activeSelf());
    // Taken before the get-out, because the slide moves the rig away from this place and back.
    const Vector3 home = rig->transform().position();
    control->GetOutVehicle();
    // Just short of the one-second delay: the car's view must still be live.
    RunFor(0.95f);
    EXPECT_TRUE(lens->enabled());
    EXPECT_FALSE(tps->activeSelf());
    // Now 1.05 s after the get-out, so the views have swapped and the slide of half a second has
    // only begun.
    RunFor(0.1f);
    EXPECT_FALSE(lens->enabled());
    EXPECT_FALSE(ear->enabled()) << "on foot the parked car's camera still heard the street";
    EXPECT_TRUE(tps->activeSelf());
    // The slide starts at the vehicle camera and ends at the rig's own place.
    const float fromStart = Vector3::Distance(rig->transform().position(), view->transform().position());
    // Home lies about 18 units from the vehicle camera, so early in the slide the rig must be
    // within about 9 of it.
    EXPECT_LT(fromStart, Vector3::Distance(home, view->transform().position()) * 0.5f);
    // At 1.55 s the slide, due to end at 1.5 s, is over.
    RunFor(0.5f);
    EXPECT_NEAR(Vector3::Distance(rig->transform().position(), home), 0.0f, 1e-3f);
    EXPECT_EQ(control->pendingCameraReturns(), 0);
}

TEST_F(GameControls, BackInBeforeTheReturnKeepsTheViewInTheCar) {
    control->GetInVehicle();
    RunFor(1.1f);
    control->GetOutVehicle();
    RunFor(0.5f);
    control->GetInVehicle();  // back in before the view went back
    // This reaches 1.5 s after the get-out, well past the moment the old return was due, so a
    // return that ignored the new get-in would show here.
    RunFor(1.0f);
    EXPECT_TRUE(lens->enabled()) << "the old return switched the car's view off under her";
    EXPECT_FALSE(tps->activeSelf());
    EXPECT_EQ(control->pendingCameraReturns(), 0);

    // Two get-outs within the second: both returns run, and the view is back once.
    control->GetOutVehicle();
    control->GetOutVehicle();
    EXPECT_EQ(control->pendingCameraReturns(), 2);
    // Covers the one-second delay and the half-second slide, with 0.2 s to spare.
    RunFor(1.7f);
    EXPECT_EQ(control->pendingCameraReturns(), 0);
    EXPECT_FALSE(lens->enabled());
    EXPECT_TRUE(tps->activeSelf());
}

}  // namespace
}  // namespace game
