// Car bodies: what the prefab helper builds, that a car stays where it is put, and bad sizes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "platform/vehicles/vehicle_body.h"

namespace platform::vehicles {
namespace {

// Builds vehicle bodies in two ways, from a registered prefab and directly on an object, and
// inspects the parts that result. The fixture empties the log capture and prefab table before each
// test and clears the prefabs again afterwards, since both are shared between tests. No ground is
// created, so a car that could fall would have nothing to stop it.
class VehicleBodies : public ::testing::Test {
protected:
    VehicleBodies() {
        engine::Logger::ClearCapture();
        engine::Prefabs::Clear();
    }
    ~VehicleBodies() override {
        // Ends the scene before the prefab table and the clock are reset.
        runtime.reset();
        engine::Prefabs::Clear();
        engine::Time::Reset();
    }
    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
};

TEST_F(VehicleBodies, APrefabCarIsASolidBoxThatStaysWhereItIsPut) {
    RegisterVehicleBodyPrefab("PoliceCar", {.size = {2, 1.6f, 5}, .color = {0, 0, 1, 1}, .tag = "Police"},
                              {"Officer", "Officer"});
    // The car is placed 3 up with nothing beneath it, so any pull of gravity would show as a
    // change in y.
    const engine::Vector3 at{12, 3, -7};
    const engine::Quaternion facing = engine::Quaternion::Euler(0, 30, 0);
    engine::GameObject* car = engine::Instantiate("PoliceCar", at, facing);
    ASSERT_NE(car, nullptr);

    auto* body = car->GetComponent<VehicleBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->crewTemplates, (std::vector<std::string>{"Officer", "Officer"}));
    EXPECT_EQ(car->tag(), "Police");
    // Without a Rigidbody the physics step has nothing to move, which is why the car holds its
    // place.
    EXPECT_EQ(car->GetComponent<engine::Rigidbody>(), nullptr);
    auto* collider = car->GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->isTrigger());
    // The body rests on its base: the collider's bottom is at the root's height.
    EXPECT_NEAR(collider->bounds().min().y, at.y, 1e-3f);
    engine::Transform* shell = car->transform().Find("Body");
    ASSERT_NE(shell, nullptr);
    auto* renderer = shell->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->color().b, 1.0f);

    // At 1/50 s a tick this is 2 s, long enough for a falling body to drop far.
    for (int i = 0; i < 100; ++i) runtime->Tick();
    EXPECT_EQ(car->transform().position(), at);
    EXPECT_NEAR(engine::Quaternion::Angle(car->transform().rotation(), facing), 0.0f, 1e-3f);
}

TEST_F(VehicleBodies, SizesThatAreNotPositiveFallBackToTheDefault) {
    engine::GameObject* root = engine::GameObject::Create("Car");
    // One bad component discards the whole size: x is compared with the default below, not with
    // the 2 passed in.
    BuildVehicleBody(*root, {.size = {2, -1, std::nanf("")}});
    const engine::Vector3 size = root->GetComponent<engine::BoxCollider>()->bounds().size();
    // Read from a default-made look, so the test follows if the default changes.
    const engine::Vector3 expected = VehicleBodyLook{}.size;
    EXPECT_NEAR(size.x, expected.x, 1e-4f);
    EXPECT_NEAR(size.y, expected.y, 1e-4f);
    EXPECT_NEAR(size.z, expected.z, 1e-4f);
    bool reported = false;
    // The error has to name the object, so that whoever reads the log can find the bad data.
    for (const engine::LogLine& line : engine::Logger::Captured())
        reported |= line.level == engine::LogLevel::Error && line.text.find("'Car'") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace platform::vehicles
