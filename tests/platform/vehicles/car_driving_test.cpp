// Cars driving: pedals, gears, reverse, steering, hand brake and a fast turn that stays on its wheels.

#include <cmath>

#include "driving_fixture.h"
#include "platform/vehicles/car_controller.h"

namespace platform::vehicles::testing {
namespace {

using CarDriving = DrivingTest;

TEST_F(CarDriving, APlayerDrivenSedanSettlesThenDrivesAndTurnsRight) {
    Ground();
    VehicleController* car = Spawn(kSedanCar, {0, 0.3f, 0});
    ASSERT_NE(car, nullptr);
    Run(1.5);
    // At rest on its wheels, near the ground.
    EXPECT_EQ(car->wheels()->wheelsInContact(), 4);
    EXPECT_NEAR(car->transform().position().y, 0.0f, 0.08f);
    EXPECT_NEAR(car->transform().position().z, 0.0f, 0.05f) << "the hand brake holds a car nobody drives";

    car->driver = Driver::Player;
    DriverInput::driving = true;
    DriverInput::accelFwd = 1;
    Run(4);
    EXPECT_GT(car->speed(), 15.0f);
    EXPECT_GT(car->transform().position().z, 25.0f);
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.5f) << "straight ahead";
    EXPECT_GE(car->currentGear(), 2);

    DriverInput::steerAmount = 1;
    Run(1.5);
    EXPECT_GT(car->transform().position().x, 3.0f) << "positive steering turns right";
    EXPECT_FALSE(car->IsUpsideDown());
}

}  // namespace
}  // namespace platform::vehicles::testing
