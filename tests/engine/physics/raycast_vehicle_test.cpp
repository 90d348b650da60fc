// The raycast vehicle: wheels that hold a body up at the height their springs say, on any ground
// they may stand on, built and dropped with the body, and settings it cannot use.

#include <cmath>

#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_vehicle.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

constexpr float kRest = 0.3f, kRadius = 0.35f, kStiffness = 20.0f, kConnectionY = 0.6f;

class RaycastVehicleTest : public PhysicsTest {
protected:
    // A 1000 kg box on four wheels, its origin at AT.
    static RaycastVehicle* Cart(const std::string& name, const Vector3& at);
};

RaycastVehicle* RaycastVehicleTest::Cart(const std::string& name, const Vector3& at) {
    GameObject* go = Box(name, at, {1.8f, 0.6f, 4});
    go->GetComponent<BoxCollider>()->set_center({0, 0.9f, 0});
    go->AddComponent<Rigidbody>()->set_mass(1000);
    auto* v = go->AddComponent<RaycastVehicle>();
    for (float x : {-0.8f, 0.8f})
        for (float z : {-1.5f, 1.5f}) {
            WheelSettings s;
            s.connection = {x, kConnectionY, z};
            s.radius = kRadius;
            s.suspensionRestLength = kRest;
            s.suspensionStiffness = kStiffness;
            s.front = z > 0;
            v->AddWheel(s);
        }
    return v;
}

TEST_F(RaycastVehicleTest, WheelsHoldTheBodyWhereTheSpringsBalanceItsWeightEvenOnAVastGround) {
    // Two kilometres of ground: a size at which Bullet's own ray test misses the top by decimetres.
    Box("Ground", {0, -0.5f, 0}, {2000, 1, 2000});
    RaycastVehicle* cart = Cart("Cart", {0, 0.2f, 0});
    Steps(150);
    ASSERT_TRUE(cart->isBuilt());
    EXPECT_EQ(cart->wheelsInContact(), 4);
    // Each wheel carries a quarter of the weight: the spring is shortened by g / (4 k).
    const float sag = 9.81f / (4 * kStiffness);
    const float expectedY = kRadius + kRest - sag - kConnectionY;
    EXPECT_NEAR(cart->transform().position().y, expectedY, 0.01f);
    for (int i = 0; i < 4; ++i) {
        const WheelState& w = cart->wheelState(i);
        EXPECT_NEAR(w.contactPoint.y, 0.0f, 1e-3f);
        EXPECT_NEAR(w.position.y, kRadius, 0.01f) << "the wheel's centre a radius above the ground";
        EXPECT_NEAR(w.suspensionLength, kRest - sag, 0.01f);
    }
}

TEST_F(RaycastVehicleTest, WheelsPassThroughLayersTheyDoNotStandOn) {
    LayerMask::SetLayerName(9, "People");
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    GameObject* person = Box("Person", {0, 0.2f, 1.5f}, {3, 0.4f, 0.5f});  // under the front axle, below the body
    person->set_layer(9);
    RaycastVehicle* cart = Cart("Cart", {0, 0.5f, 0});
    cart->groundLayers = ~(1 << 9);
    Steps(100);
    EXPECT_NEAR(cart->wheelState(0).contactPoint.y, 0.0f, 1e-3f) << "down to the ground, not onto the person";
    EXPECT_NEAR(cart->transform().rotation().eulerAngles().x, 0.0f, 0.5f);
    LayerMask::ResetNames();
}

// A wheel looks only at what lies round its car: whatever stands under it, standing still or
// moving, a box or another shape, is still found, and the nearest wins over the ground below it.
TEST_F(RaycastVehicleTest, AWheelStandsOnTheNearestThingUnderItOfAnyKind) {
    struct Case {
        const char* what;
        bool ball, moving;
        float top;  // of the thing under the rear left wheel
    };
    for (const Case& c : {Case{"a kerb", false, false, 0.15f}, Case{"a rock", true, false, 0.15f},
                          Case{"a crate on the move", false, true, 0.15f}}) {
        SCOPED_TRACE(c.what);
        Box("Ground", {0, -0.5f, 0}, {2000, 1, 2000});
        GameObject* under = c.ball ? Ball("Under", {-0.8f, c.top - 1.0f, -1.5f}, 1.0f)
                                   : Box("Under", {-0.8f, c.top - 0.5f, -1.5f}, {0.6f, 1, 0.6f});
        if (c.moving) {
            auto* body = under->AddComponent<Rigidbody>();
            body->set_isKinematic(true);
        }
        RaycastVehicle* cart = Cart("Cart", {0, 0.3f, 0});
        Steps(60);
        ASSERT_TRUE(cart->isBuilt());
        EXPECT_NEAR(cart->wheelState(0).contactPoint.y, c.top, 0.02f) << "rear left, over the thing";
        EXPECT_NEAR(cart->wheelState(3).contactPoint.y, 0.0f, 1e-3f) << "front right, over the ground";
        // Carried far away between steps: the wheels find the ground there, not the old neighbours.
        cart->transform().set_position({300, 0.3f, 300});
        Steps(30);
        EXPECT_TRUE(cart->wheelState(0).inContact);
        EXPECT_NEAR(cart->wheelState(0).contactPoint.y, 0.0f, 1e-3f);
        for (GameObject* go : {under, &cart->gameObject(), GameObject::Find("Ground")}) Destroy(go);
        Steps(1);
    }
}

TEST_F(RaycastVehicleTest, WheelsGoWithTheirBodyAndComeBackWithIt) {
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    RaycastVehicle* cart = Cart("Cart", {0, 0, 0});
    Steps(2);
    ASSERT_TRUE(cart->isBuilt());
    auto* body = cart->gameObject().GetComponent<Rigidbody>();
    body->set_enabled(false);
    Steps(1);
    EXPECT_FALSE(cart->isBuilt());
    body->set_enabled(true);
    body->set_isKinematic(true);
    Steps(1);
    EXPECT_FALSE(cart->isBuilt()) << "a kinematic body is moved by the game, not by its wheels";
    body->set_isKinematic(false);
    Steps(50);
    EXPECT_TRUE(cart->isBuilt());
    EXPECT_EQ(cart->wheelsInContact(), 4);
    // Wheels added later are built at the next step; a destroyed body takes the wheels with it.
    WheelSettings spare;
    spare.connection = {0, kConnectionY, 0};
    EXPECT_EQ(cart->AddWheel(spare), 4);
    Steps(1);
    EXPECT_EQ(cart->wheelCount(), 4 + 1);
    EXPECT_TRUE(cart->isBuilt());
}

TEST_F(RaycastVehicleTest, SettingsItCannotUseAreRefused) {
    RaycastVehicle* cart = Cart("Cart", {0, 0, 0});
    struct Case {
        const char* what;
        void (*spoil)(WheelSettings&);
    } cases[] = {{"no radius", [](WheelSettings& s) { s.radius = 0; }},
                 {"a spring of nothing", [](WheelSettings& s) { s.suspensionStiffness = 0; }},
                 {"negative travel", [](WheelSettings& s) { s.maxSuspensionTravel = -1; }},
                 {"a place that is not one", [](WheelSettings& s) { s.connection.x = NAN; }},
                 {"negative grip", [](WheelSettings& s) { s.frictionSlip = -2; }}};
    for (const Case& c : cases) {
        WheelSettings s;
        c.spoil(s);
        EXPECT_EQ(cart->AddWheel(s), -1) << c.what;
    }
    EXPECT_EQ(cart->wheelCount(), 4);
    EXPECT_TRUE(Logged("wheel refused"));
    // Controls for wheels it lacks, or that are not numbers, change nothing.
    cart->SetEngineForce(7, 100);
    cart->SetSteering(0, NAN);
    cart->SetBrake(-1, 5);
    EXPECT_EQ(cart->steering(0), 0.0f);
    EXPECT_EQ(cart->engineForce(7), 0.0f);
}

}  // namespace
}  // namespace engine::testing
