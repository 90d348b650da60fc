// Cars driving: pedals, gears, reverse, steering, hand brake and a fast turn that stays on its wheels.

#include <algorithm>
#include <cmath>

#include "driving_fixture.h"
#include "platform/vehicles/car_controller.h"

namespace platform::vehicles::testing {
namespace {

using CarDriving = DrivingTest;

// Turning speed about the vertical axis, without its sign, so left and right turns compare alike.
float YawRate(const VehicleController& car) { return std::fabs(car.body()->angularVelocity().y); }

TEST_F(CarDriving, APlayerDrivenSedanSettlesThenDrivesAndTurnsRight) {
    Ground();
    // Dropped from 0.3 m, so the suspension has to catch the car and come to rest before the
    // checks.
    VehicleController* car = Spawn(kSedanCar, {0, 0.3f, 0});
    ASSERT_NE(car, nullptr);
    Run(1.5);
    // At rest on its wheels, near the ground.
    EXPECT_EQ(car->wheels()->wheelsInContact(), 4);
    EXPECT_NEAR(car->transform().position().y, 0.0f, 0.08f);
    EXPECT_NEAR(car->transform().position().z, 0.0f, 0.05f) << "the hand brake holds a car nobody drives";

    car->driver = Driver::Player;
    // The player's controls are static and shared, unlike SetInput, which belongs to one car; the
    // fixture resets them around each test.
    DriverInput::driving = true;
    DriverInput::accelFwd = 1;
    Run(4);
    EXPECT_GT(car->speed(), 15.0f);
    EXPECT_GT(car->transform().position().z, 25.0f);
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.5f) << "straight ahead";
    EXPECT_GE(car->currentGear(), 2);

    DriverInput::steerAmount = 1;
    // The throttle is still fully down from the phase before, so this is a turn under power.
    Run(1.5);
    EXPECT_GT(car->transform().position().x, 3.0f) << "positive steering turns right";
    EXPECT_FALSE(car->IsUpsideDown());
}

TEST_F(CarDriving, NobodyAtTheWheelKeepsItParkedWhateverTheInput) {
    Ground();
    VehicleController* car = Spawn(kSedanCar);
    car->SetInput(1, 1, 0, false);  // only read for AI drivers
    DriverInput::accelFwd = 1;      // only read for the player
    Run(3);
    EXPECT_LT(car->transform().position().magnitude(), 0.1f);
    EXPECT_NEAR(car->engineRpm(), car->gearbox().settings().idleRpm, 1.0f);
    EXPECT_TRUE(car->controls().handbrake);
}

TEST_F(CarDriving, BackPedalBrakesFirstThenReversesOnceStopped) {
    Ground();
    VehicleController* car = Spawn(kSedanCar);
    car->driver = Driver::AI;
    car->SetInput(1, 0, 0, false);
    Run(3);
    // Kept as a baseline so that the braking check measures speed lost, whatever speed the car had
    // reached.
    const float cruising = car->speed();
    ASSERT_GT(cruising, 8.0f);

    car->SetInput(-1, 0, 0, false);
    // Short enough that a car doing over 8 m/s is still rolling forward when the gear is checked.
    Run(0.3);
    EXPECT_TRUE(car->braking());
    EXPECT_GE(car->currentGear(), 1) << "still rolling forward: no reverse yet";
    EXPECT_LT(car->speed(), cruising - 2.0f);
    ASSERT_TRUE(RunUntil(4, [&] { return car->currentGear() == 0; })) << "never went into reverse";
    // Taken when reverse (gear 0) engages, so the distance covered while braking doesn't count
    // against the backward travel.
    const float stoppedAt = car->transform().position().z;
    Run(2);
    // Speed is signed along the car's heading; negative means rolling backwards.
    EXPECT_LT(car->speed(), -2.0f);
    EXPECT_LT(car->transform().position().z, stoppedAt - 2.0f);
    EXPECT_TRUE(car->reversing());
    EXPECT_GE(car->speed(), -car->maxReverseSpeed - 0.5f);

    // Forward pedal while rolling back brakes, then first gear again.
    car->SetInput(1, 0, 0, false);
    ASSERT_TRUE(RunUntil(4, [&] { return car->speed() > 1.0f; }));
    EXPECT_EQ(car->currentGear(), 1);
}

TEST_F(CarDriving, HandBrakeInATurnSwingsTheTailOut) {
    Ground();
    // Two cars side by side, the same turn; only one pulls the hand brake.
    VehicleController* plain = Spawn(kSedanCar, {-30, 0, 0});
    VehicleController* sliding = Spawn(kSedanCar, {30, 0, 0});
    for (VehicleController* car : {plain, sliding}) {
        car->driver = Driver::AI;
        car->SetInput(1, 0, 0, false);
    }
    // Both cars get the same controls up to here, so the hand brake is the only difference in the
    // turn that follows.
    Run(3.5);
    ASSERT_GT(plain->speed(), 12.0f);
    plain->SetInput(0, 0.5f, 0, false);
    sliding->SetInput(0, 0.5f, 0, true);
    // The skid value falls as a tyre slides, so it starts at 1 and the lowest reading is kept,
    // while the yaw rates keep their highest.
    float plainPeak = 0, slidingPeak = 0, rearSkid = 1;
    Run(1.2, [&] {
        plainPeak = std::max(plainPeak, YawRate(*plain));
        slidingPeak = std::max(slidingPeak, YawRate(*sliding));
        rearSkid = std::min(rearSkid, sliding->wheels()->wheelState(2).skid);
    });
    // Peaks are compared because a slide can come and go within the 1.2 s. If the plain car peaked
    // at 0.5, the sliding one would have to pass 0.65.
    EXPECT_GT(slidingPeak, plainPeak * 1.3f);
    EXPECT_LT(rearSkid, 0.9f) << "the rear tyres slide";
    EXPECT_FALSE(sliding->IsUpsideDown());
}

TEST_F(CarDriving, SteeringLockShrinksWithSpeedAndEasesIn) {
    Ground();
    VehicleController* car = Spawn(kSedanCar);
    car->driver = Driver::AI;
    car->SetInput(0, 1, 0, false);
    Run(0.02);  // one physics step
    EXPECT_GT(car->steerAngle(), 0.0f);
    EXPECT_LT(car->steerAngle(), car->maxSteerAngle * 0.5f) << "the wheel turns in, not at once";
    Run(1);
    EXPECT_NEAR(car->steerAngle(), car->maxSteerAngle, 0.5f);
    car->SetInput(0, 0, 0, false);
    Run(0.5);
    EXPECT_NEAR(car->steerAngle(), 0.0f, 0.01f) << "and comes back when let go";

    // Sets top speed directly instead of waiting for the car to reach it; the throttle below helps
    // to hold it while the steering eases in.
    car->body()->set_velocity(car->transform().forward() * car->maxSpeed);
    car->SetInput(1, 1, 0, false);
    Run(0.5);
    // The 4 degrees of slack leave room for the lock widening again as the car loses speed in the
    // turn.
    EXPECT_LT(car->steerAngle(), car->highSpeedSteerAngle + 4.0f);
}

// Every car, flat out at its top speed, then full lock for three seconds: it slides or turns
// but stays on its wheels.
TEST_F(CarDriving, FullLockAtTopSpeedDoesNotFlipAnyCar) {
    Ground(4000);
    int lane = 0;
    std::vector<VehicleController*> cars;
    for (const VehicleModel& model : VehicleModels()) {
        if (model.bike) continue;
        // The lane number moves on only for cars, since bikes are skipped above: the first three
        // stand at x = -400, -250 and -100, too far apart to meet.
        VehicleController* car = Spawn(model.name, {lane++ * 150.0f - 400.0f, 0, 0});
        car->driver = Driver::AI;
        cars.push_back(car);
    }
    // Lets every car settle on its wheels first, so the launch doesn't start from a suspension
    // still moving.
    Run(1);
    for (VehicleController* car : cars) {
        car->body()->set_velocity(car->transform().forward() * car->maxSpeed);
        car->SetInput(1, 1, 0, false);
    }
    float lowestUp = 1;
    // The lowest value over all cars and frames catches a car that tips far over and drops back.
    // An up.y of 0.7 is a tilt of about 45 degrees, 0.9 about 26.
    Run(3, [&] {
        for (VehicleController* car : cars) lowestUp = std::min(lowestUp, car->transform().up().y);
    });
    for (VehicleController* car : cars) {
        EXPECT_GT(car->transform().up().y, 0.9f) << car->gameObject().name();
        // A car that had flipped and been put back would pass the upright check, so the recovery
        // count must be zero too.
        EXPECT_EQ(car->recoveries(), 0) << car->gameObject().name();
        // The cars start facing along z with a value of 1; below 0.7 the heading has swung by more
        // than about 45 degrees, which proves the steering took effect.
        EXPECT_LT(car->transform().forward().z, 0.7f) << car->gameObject().name() << " turned";
    }
    EXPECT_GT(lowestUp, 0.7f);
}

TEST_F(CarDriving, AJumpIsConsumedAndLiftsTheCar) {
    Ground();
    VehicleController* car = Spawn(kCompactCar);
    car->driver = Driver::Player;
    Run(1);
    DriverInput::jump = true;
    // A single frame must be enough to take the jump; the flag is cleared by the code that reads
    // it, not by the test.
    runtime->Tick();
    EXPECT_FALSE(DriverInput::jump);
    float highest = 0;
    Run(0.6, [&] { highest = std::max(highest, car->transform().position().y); });
    EXPECT_GT(highest, 0.6f);
    // A car in the air cannot jump again.
    car->jumpRequested = true;
    runtime->Tick();
    // The request is dropped, not saved up, so it can't launch the car later when it lands.
    EXPECT_FALSE(car->jumpRequested);
}

}  // namespace
}  // namespace platform::vehicles::testing
