#include <cmath>
#include <vector>

#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

using Joints = PhysicsTest;

// A kinematic beam at 2 m and a 1 m rod hanging from it by a joint at the rod's top.
struct Pendulum {
    GameObject* beam;
    GameObject* rod;
    Joint* joint;
};

Pendulum HangRod(JointKind kind, float x = 0) {
    Pendulum p;
    p.beam = GameObject::Create("Beam");
    p.beam->transform().set_position({x, 2, 0});
    p.beam->AddComponent<BoxCollider>()->set_size({0.2f, 0.2f, 0.2f});
    p.beam->AddComponent<Rigidbody>()->set_isKinematic(true);
    p.rod = GameObject::Create("Rod");
    p.rod->transform().set_position({x, 1.4f, 0});  // its centre; the top is at 1.9 m
    p.rod->AddComponent<BoxCollider>()->set_size({0.1f, 1.0f, 0.1f});
    auto* body = p.rod->AddComponent<Rigidbody>();
    body->set_angularDrag(0);
    p.joint = p.rod->AddComponent<Joint>();
    p.joint->kind = kind;
    p.joint->connectedBody = p.beam->GetComponent<Rigidbody>();
    p.joint->anchor = {0, 0.5f, 0};
    return p;
}

// The rod's turn about the beam's x axis, degrees, signed as Quaternion::AngleAxis turns.
float TurnAboutX(const Pendulum& p) {
    const Quaternion rel = Quaternion::Inverse(p.beam->transform().rotation()) * p.rod->transform().rotation();
    float angle = 0;
    Vector3 axis;
    rel.ToAngleAxis(angle, axis);
    if (angle > 180) angle -= 360;
    return axis.x < 0 ? -angle : angle;
}

Vector3 AnchorOnRod(const Pendulum& p) { return p.rod->transform().TransformPoint(p.joint->anchor); }

// A hinge holds its range both ways: kicked hard either way, the rod stops at the limit on that
// side (and reaches it), and its top never leaves the beam.
TEST_F(Joints, HingeStopsAtEachLimit) {
    struct Case {
        float kick;  // angular velocity about x, rad/s
        float stopsAt;
    };
    const Case cases[] = {{+12.0f, 60.0f}, {-12.0f, -20.0f}};
    Physics::set_gravity({0, 0, 0});
    std::vector<Pendulum> rods;
    for (int k = 0; k < 2; ++k) {
        rods.push_back(HangRod(JointKind::Hinge, 3.0f * static_cast<float>(k)));
        rods.back().joint->axis = {1, 0, 0};
        rods.back().joint->SetHingeLimits(-20, 60);
    }
    Steps(1);
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(rods[k].joint->isBuilt());
        rods[k].rod->GetComponent<Rigidbody>()->set_angularVelocity({cases[k].kick, 0, 0});
    }
    float furthest[2] = {0, 0};
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        for (int k = 0; k < 2; ++k) {
            const float turn = TurnAboutX(rods[k]);
            if (std::fabs(turn) > std::fabs(furthest[k])) furthest[k] = turn;
            EXPECT_LT(Vector3::Distance(AnchorOnRod(rods[k]), {3.0f * static_cast<float>(k), 1.9f, 0}), 0.03f);
        }
    }
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(furthest[k], cases[k].stopsAt, 6.0f) << "kick " << cases[k].kick;
}

// A cone keeps the rod's axis within its swing, whichever way it is thrown.
TEST_F(Joints, ConeKeepsTheSwingWithinItsLimit) {
    Pendulum p = HangRod(JointKind::ConeTwist);
    p.joint->axis = {0, -1, 0};
    p.joint->SetConeLimits(30, 30, 10);
    Physics::set_gravity({0, 0, 0});
    Steps(1);
    p.rod->GetComponent<Rigidbody>()->set_angularVelocity({6, 0, 6});
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        widest = std::max(widest, Vector3::Angle(Vector3::down(), p.rod->transform().up() * -1.0f));
        EXPECT_LT(Vector3::Distance(AnchorOnRod(p), {0, 1.9f, 0}), 0.03f);
    }
    EXPECT_GT(widest, 20.0f);
    EXPECT_LT(widest, 36.0f);
}

// The joint lives as long as both bodies are in the world: switching the beam's body off drops
// it (the rod falls free), switching it on again builds it anew.
TEST_F(Joints, FollowsItsBodiesInAndOutOfTheWorld) {
    Pendulum p = HangRod(JointKind::ConeTwist);
    Steps(1);
    ASSERT_TRUE(p.joint->isBuilt());
    p.beam->GetComponent<Rigidbody>()->set_enabled(false);
    Steps(25);
    EXPECT_FALSE(p.joint->isBuilt());
    EXPECT_LT(p.rod->transform().position().y, 1.0f);
    p.rod->transform().set_position({0, 1.4f, 0});
    p.rod->GetComponent<Rigidbody>()->set_velocity(Vector3::zero());
    p.beam->GetComponent<Rigidbody>()->set_enabled(true);
    Steps(50);
    EXPECT_TRUE(p.joint->isBuilt());
    EXPECT_NEAR(p.rod->transform().position().y, 1.4f, 0.05f);
    // Destroying the rod takes its joint out of the world with it.
    auto world = PhysicsWorld::Current();
    Destroy(p.rod);
    Steps(1);
    EXPECT_EQ(world->jointCount(), 0);
}

// Two bodies told to ignore each other pass through; others still meet.
TEST_F(Joints, IgnoredBodiesPassThroughEachOther) {
    GameObject* floor = Box("Floor", {0, 0, 0}, {4, 0.2f, 4});
    floor->AddComponent<Rigidbody>()->set_isKinematic(true);
    GameObject* ghost = Box("Ghost", {-1, 1, 0}, {0.3f, 0.3f, 0.3f});
    GameObject* solid = Box("Solid", {1, 1, 0}, {0.3f, 0.3f, 0.3f});
    ghost->AddComponent<Rigidbody>();
    solid->AddComponent<Rigidbody>();
    Steps(1);
    PhysicsWorld::Current()->IgnoreCollision(*ghost->GetComponent<Rigidbody>(), *floor->GetComponent<Rigidbody>());
    Steps(50);
    EXPECT_LT(ghost->transform().position().y, -1.0f);
    EXPECT_NEAR(solid->transform().position().y, 0.25f, 0.05f);
    // Told while already resting on the floor, it falls through too: the contact it had goes.
    PhysicsWorld::Current()->IgnoreCollision(*solid->GetComponent<Rigidbody>(), *floor->GetComponent<Rigidbody>());
    solid->GetComponent<Rigidbody>()->WakeUp();
    Steps(50);
    EXPECT_LT(solid->transform().position().y, -1.0f);
}

}  // namespace
}  // namespace engine::testing
