#include <cmath>
#include <limits>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

using Simulation = PhysicsTest;

// Where a body dropped from rest is after one simulated second, at FPS frames per second.
float HeightAfterOneSecond(double fps) {
    Physics::ResetSettings();
    Runtime runtime(std::make_unique<SimulatedClock>(1.0 / fps));
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().set_position({0, 100, 0});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>()->set_angularDrag(0);
    while (Time::fixedTime < 1.0 - 1e-6) runtime.Tick();
    return ball->transform().position().y;
}

TEST_F(Simulation, FallsUnderGravityTheSameAtAnyFrameRate) {
    const float at30 = HeightAfterOneSecond(30);
    const float at144 = HeightAfterOneSecond(144);
    EXPECT_EQ(at30, at144);
    // 50 steps of 0.02 s, velocity first then position: drop = g dt^2 n(n+1)/2.
    const float expected = 100.0f - 9.81f * 0.02f * 0.02f * 50 * 51 / 2;
    EXPECT_NEAR(at30, expected, 0.01f);
}

TEST_F(Simulation, GravityAndUseGravityAreHonoured) {
    Physics::set_gravity({0, 0, 0});
    GameObject* floating = Ball("Floating", {0, 10, 0}, 0.5f);
    floating->AddComponent<Rigidbody>();
    Physics::set_gravity({0, -9.81f, 0});
    GameObject* noGravity = Ball("NoGravity", {5, 10, 0}, 0.5f);
    noGravity->AddComponent<Rigidbody>()->set_useGravity(false);
    Physics::set_gravity({0, 0, 0});
    Steps(10);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 10);
    EXPECT_FLOAT_EQ(noGravity->transform().position().y, 10);
}

// A second runtime (a loading preview, a test inside a session) brings its own world: changing its
// gravity must not reach the first world's bodies, nor the first's reach it.
TEST_F(Simulation, EachWorldKeepsItsOwnGravity) {
    Physics::set_gravity({0, 0, 0});
    GameObject* floating = Ball("Floating", {0, 10, 0}, 0.5f);
    floating->AddComponent<Rigidbody>();
    {
        Runtime other(std::make_unique<SimulatedClock>(1.0 / 50.0));
        EXPECT_EQ(Physics::gravity(), Physics::kDefaultGravity);
        Physics::set_gravity({0, -20, 0});
        GameObject* falling = Ball("Falling", {0, 10, 0}, 0.5f);
        falling->AddComponent<Rigidbody>();
        for (int i = 0; i < 10; ++i) other.Tick();
        EXPECT_LT(falling->transform().position().y, 9.7f);  // the default pull would leave it near 9.8
    }
    EXPECT_EQ(Physics::gravity(), Vector3::zero());
    Steps(10);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 10);
    // A value the solver cannot use changes nothing.
    Physics::set_gravity({0, std::numeric_limits<float>::quiet_NaN(), 0});
    EXPECT_EQ(Physics::gravity(), Vector3::zero());
    EXPECT_TRUE(Logged("Physics.gravity must be finite"));
}

TEST_F(Simulation, ForceModesChangeVelocityByTheirRules) {
    Physics::set_gravity({0, 0, 0});
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step of a 2 kg body pushed with 10 along x
    } cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                 {ForceMode::Acceleration, 10.0f * 0.02f},
                 {ForceMode::Impulse, 10.0f / 2},
                 {ForceMode::VelocityChange, 10.0f}};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 4; ++i) {
        Rigidbody* rb = Ball("B" + std::to_string(i), {i * 10.0f, 0, 0}, 0.5f)->AddComponent<Rigidbody>();
        rb->set_mass(2);
        rb->AddForce({10, 0, 0}, cases[i].mode);
        bodies.push_back(rb);
    }
    Steps(1);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(bodies[i]->velocity().x, cases[i].expected, 1e-4f) << "case " << i;
}

// Drag keeps e^(-drag dt) of the speed a step starts with, light or heavy. A heavy drag (past 10,
// applied by the engine: Bullet's damping rounds to 1 there and once stopped the body dead) damps
// this step's pull of gravity too, as it does the forces, so a lift of m g holds a body still;
// under a light drag Bullet adds gravity undamped.
TEST_F(Simulation, DragDampsByItsExponentLightOrHeavy) {
    struct Case {
        float drag;
        bool gravity;
        bool gravityDamped;
    } cases[] = {{2, false, false}, {8, true, false}, {12, false, true}, {50, false, true}, {50, true, true}};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 5; ++i) {
        Rigidbody* rb = Ball("D" + std::to_string(i), {i * 10.0f, 50, 0}, 0.5f)->AddComponent<Rigidbody>();
        rb->set_useGravity(cases[i].gravity);
        rb->set_drag(cases[i].drag);
        rb->set_velocity({10, 0, 0});
        bodies.push_back(rb);
    }
    Steps(1);
    for (int i = 0; i < 5; ++i) {
        const float keep = std::exp(-cases[i].drag * 0.02f);
        const Vector3 v = bodies[i]->velocity();
        EXPECT_NEAR(v.x, 10 * keep, 10 * keep * 0.01f) << "drag " << cases[i].drag;
        const float fall = cases[i].gravity ? -9.81f * 0.02f * (cases[i].gravityDamped ? keep : 1.0f) : 0.0f;
        EXPECT_NEAR(v.y, fall, 1e-3f) << "drag " << cases[i].drag;
    }
}

TEST_F(Simulation, AHeavyDragAndALiftOfItsWeightHoldABodyStill) {
    Rigidbody* rb = Ball("Hover", {0, 50, 0}, 0.5f)->AddComponent<Rigidbody>();
    rb->set_drag(50);
    for (int i = 0; i < 100; ++i) {
        rb->AddForce(Vector3{0, 9.81f, 0} * rb->mass());
        Steps(1);
    }
    EXPECT_NEAR(rb->transform().position().y, 50, 0.01f);
}

TEST_F(Simulation, RestsOnTheGroundAndFrozenRotationStaysPut) {
    Ground();
    GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    auto* rb = crate->AddComponent<Rigidbody>();
    rb->set_constraints(RigidbodyConstraints::FreezeRotation);
    rb->AddTorque({0, 50, 0}, ForceMode::Impulse);
    Steps(150);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(crate->transform().rotation(), Quaternion::identity()), 0.0f, 0.1f);
}

TEST_F(Simulation, KinematicMovePushesDynamicBodies) {
    Physics::set_gravity({0, 0, 0});
    GameObject* pusher = Box("Pusher", {-2, 0, 0}, {1, 1, 1});
    auto* kinematic = pusher->AddComponent<Rigidbody>();
    kinematic->set_isKinematic(true);
    GameObject* crate = Box("Crate", {0, 0, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>();
    for (int i = 1; i <= 50; ++i) {
        kinematic->MovePosition({-2 + i * 0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 0.5f, 1e-4f);  // the kinematic body goes where it is told
    EXPECT_GT(crate->transform().position().x, 1.0f);            // and the crate got out of its way
}

TEST_F(Simulation, TeleportingADynamicBodyThroughItsTransformIsKept) {
    GameObject* ball = Ball("Ball", {0, 10, 0}, 0.5f);
    ball->AddComponent<Rigidbody>();
    Steps(2);
    ball->transform().set_position({50, 20, 0});
    Steps(1);
    EXPECT_NEAR(ball->transform().position().x, 50, 1e-4f);
    EXPECT_LT(ball->transform().position().y, 20);
    EXPECT_GT(ball->transform().position().y, 19.9f);
}

TEST_F(Simulation, IgnoredLayerPairsPassThrough) {
    for (bool ignore : {false, true}) {
        Runtime rt(std::make_unique<SimulatedClock>(1.0 / 50));
        Physics::ResetSettings();
        Physics::IgnoreLayerCollision(8, 9, ignore);
        Ground()->set_layer(9);
        GameObject* crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
        crate->set_layer(8);
        crate->AddComponent<Rigidbody>();
        while (Time::fixedTime < 2.0) rt.Tick();
        if (ignore) EXPECT_LT(crate->transform().position().y, -5) << "ignored pair";
        else EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "colliding pair";
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(9, 8), ignore);
    }
}

TEST_F(Simulation, ChildCollidersJoinTheBodyCompound) {
    Ground();
    GameObject* car = GameObject::Create("Car");
    car->transform().set_position({0, 3, 0});
    car->AddComponent<Rigidbody>();
    GameObject* wheel = Ball("Wheel", {0, 2.5f, 0}, 0.5f);  // below the body's origin, no own collider there
    wheel->transform().SetParent(&car->transform());
    Steps(150);
    // The body rests on its child sphere: origin half a unit above its bottom, one above the ground.
    EXPECT_NEAR(car->transform().position().y, 1.0f, 0.05f);
    EXPECT_EQ(wheel->GetComponent<SphereCollider>()->attachedRigidbody(), car->GetComponent<Rigidbody>());
}

TEST_F(Simulation, BadValuesAreRefusedWithAnErrorLine) {
    GameObject* go = Box("Crate", {0, 0, 0}, {1, 1, 1});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->set_mass(-1);
    EXPECT_FLOAT_EQ(rb->mass(), 1);
    go->GetComponent<BoxCollider>()->set_size({-1, 1, 1});
    EXPECT_EQ(go->GetComponent<BoxCollider>()->size(), Vector3::one());
    EXPECT_TRUE(Logged("Rigidbody.mass"));
    EXPECT_TRUE(Logged("BoxCollider.size"));
}

TEST_F(Simulation, FieldsAreReflected) {
    const TypeInfo& type = TypeOf<Rigidbody>();
    ASSERT_NE(type.FindField("mass"), nullptr);
    ASSERT_NE(type.FindField("isKinematic"), nullptr);
    ASSERT_NE(type.FindField("useGravity"), nullptr);
    EXPECT_NE(TypeOf<BoxCollider>().FindField("isTrigger"), nullptr);
    EXPECT_NE(TypeOf<SphereCollider>().FindField("radius"), nullptr);
}

TEST(LayerMaskNames, DefaultsLookupsAndMasks) {
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    LayerMask::SetLayerName(9, "Vehicles");
    EXPECT_EQ(LayerMask::GetMask({"Default", "Vehicles", "Nope"}), (1 << 0) | (1 << 9));
    LayerMask::SetLayerName(32, "Bad");
    EXPECT_EQ(LayerMask::NameToLayer("Bad"), -1);
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Vehicles"), -1);
}

}  // namespace
}  // namespace engine::testing
