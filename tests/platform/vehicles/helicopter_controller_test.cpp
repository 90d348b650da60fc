// The helicopter's flight model: no lift before the rotors are up to speed, never through the
// ground or a wall, a sink to the ground with the engine off, and bad input read as none.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "platform/vehicles/helicopter_controller.h"

namespace platform::vehicles {
namespace {

using engine::GameObject;
using engine::Vector3;

// Flies a helicopter through its touch controls on simulated time and checks where it ends up. The
// fixture lays a ground slab, builds the aircraft on an empty object and ticks once. Each test
// then sets controls, lets RunFor tick the runtime and reads the position through where(). A
// control keeps its value across ticks, so the tests change them only between runs.
class Helicopters : public ::testing::Test {
protected:
    Helicopters() {
        GameObject* ground = GameObject::Create("Ground");
        // The slab is 1 thick and centred at -0.5, so its top face lies at y = 0, the height the
        // tests compare against.
        ground->transform().set_position({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->set_size({400, 1, 400});
        GameObject* root = GameObject::Create("Helicopter");
        heli = BuildHelicopter(*root);
        runtime->Tick();
    }
    ~Helicopters() override {
        // Released by hand so that the scene is gone before the clock is reset; left to the
        // member's own destruction, it would go after the reset.
        runtime.reset();
        engine::Time::Reset();
    }
    void RunFor(float seconds) {
        const float until = engine::Time::time + seconds;
        while (engine::Time::time < until) runtime->Tick();
    }
    Vector3 where() const { return heli->transform().position(); }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    HelicopterController* heli = nullptr;
};

TEST_F(Helicopters, LiftsOnlyOnceTheRotorsAreUpAndNeverSinksThroughTheGround) {
    heli->TouchCollective(1);
    RunFor(1.0f);
    EXPECT_NEAR(where().y, 0.0f, 1e-3f);  // engine off: the collective does nothing
    heli->StartEngine();
    // The collective is still held at full from before the start, so only the unfinished spin-up
    // keeps the aircraft down here.
    RunFor(heli->spinUpTime * 0.9f);
    EXPECT_NEAR(where().y, 0.0f, 1e-3f);
    RunFor(3.0f);
    EXPECT_GT(where().y, 5.0f);
    EXPECT_TRUE(heli->airborne());

    heli->TouchCollective(-1);
    RunFor(10.0f);
    EXPECT_GE(where().y, -1e-3f);
    EXPECT_FALSE(heli->airborne());
}

TEST_F(Helicopters, FliesAlongItsNoseAndStopsShortOfAWall) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().set_position({0, 10, 40});
    wall->AddComponent<engine::BoxCollider>()->set_size({60, 20, 2});
    heli->StartEngine();
    heli->TouchCollective(1);
    // The climb has to come first but stay moderate: the wall spans y = 0 to 20 and must still be
    // in the way.
    RunFor(heli->spinUpTime + 1.5f);
    heli->TouchCollective(0);
    heli->TouchPitch(1);
    RunFor(8.0f);
    EXPECT_GT(where().z, 20.0f);
    // The wall is 2 deep around z = 40, so its near face is at 39. The rotor's edge must stop
    // there, not just the root, with 0.1 allowed for contact.
    EXPECT_LT(where().z + heli->rotorRadius, 39.0f + 0.1f);
    EXPECT_NEAR(where().x, 0.0f, 0.05f);
}

TEST_F(Helicopters, WithTheEngineOffItSinksToTheGroundAndBadInputIsNone) {
    heli->StartEngine();
    heli->TouchCollective(1);
    RunFor(heli->spinUpTime + 2.0f);
    const float high = where().y;
    ASSERT_GT(high, 3.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    heli->SetInput(nan, std::numeric_limits<float>::infinity(), nan, nan);
    heli->TouchCollective(nan);
    EXPECT_EQ(heli->collective(), 0.0f);
    EXPECT_EQ(heli->pitch(), 0.0f);
    heli->TouchPitch(0.5f);
    heli->StopEngine();  // lets go of every control
    EXPECT_EQ(heli->pitch(), 0.0f);
    // Falling at sinkSpeed takes high / sinkSpeed seconds; the extra 3 s is slack for settling.
    RunFor(high / heli->sinkSpeed + 3.0f);
    EXPECT_NEAR(where().y, 0.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(where().x) && std::isfinite(where().z));
}

}  // namespace
}  // namespace platform::vehicles
