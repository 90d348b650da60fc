// Bikes upright while ridden and over when left; vehicles on their roof or below the world put
// back on their wheels.

#include <algorithm>
#include <cmath>

#include "driving_fixture.h"
#include "platform/vehicles/bike_controller.h"

namespace platform::vehicles::testing {
namespace {

using BikeRiding = DrivingTest;
using Recovery = DrivingTest;

// The whole ride uses one spawned bike, so each phase starts from the speed and lean the phase
// before left behind.
TEST_F(BikeRiding, RiddenItStaysUprightAndLeansIntoTheTurn) {
    Ground();
    auto* bike = static_cast<BikeController*>(Spawn(kStreetBike));
    ASSERT_NE(bike, nullptr);
    bike->driver = Driver::AI;
    bike->SetInput(1, 0, 0, false);
    float worstLean = 0;
    // Sampled every frame and taken without its sign, so a short wobble to either side counts, not
    // just the final pose.
    Run(3, [&] { worstLean = std::max(worstLean, std::fabs(bike->leanAngle())); });
    EXPECT_GT(bike->speed(), 10.0f);
    EXPECT_LT(worstLean, 5.0f) << "straight ahead, upright";

    bike->SetInput(0.5f, 0.6f, 0, false);
    float deepest = 0;
    // The sign is kept here: lean to the right is positive, so leaning left can't raise the
    // maximum above zero.
    Run(2, [&] { deepest = std::max(deepest, bike->leanAngle()); });
    EXPECT_GT(deepest, 8.0f) << "a right turn leans it right";
    EXPECT_LE(deepest, bike->maxLeanAngle + 3.0f);
    EXPECT_GT(bike->transform().position().x, 2.0f);

    // Stopped and still ridden, it stands.
    bike->SetInput(0, 0, 1, false);
    Run(4);
    EXPECT_LT(std::fabs(bike->speed()), 0.5f);
    EXPECT_LT(std::fabs(bike->leanAngle()), 5.0f);
    EXPECT_EQ(bike->recoveries(), 0);
}

TEST_F(BikeRiding, LeftWithoutARiderItFallsOverAndStaysDown) {
    Ground();
    auto* bike = static_cast<BikeController*>(Spawn(kSportBike));
    // A rider first holds the bike up, so the fall below comes from losing the rider and not from
    // how it was spawned.
    bike->driver = Driver::AI;
    Run(1);
    EXPECT_LT(std::fabs(bike->leanAngle()), 3.0f);
    bike->driver = Driver::None;
    ASSERT_TRUE(RunUntil(3, [&] { return std::fabs(bike->leanAngle()) > 45.0f; })) << "still standing";
    EXPECT_LT(bike->leanAngle(), 0.0f) << "towards its stand, on the left";
    // Five more seconds outlast the three-second wait before an overturned vehicle is righted, so
    // an unwanted recovery would show up here.
    Run(5);
    EXPECT_GT(std::fabs(bike->leanAngle()), 45.0f);
    EXPECT_EQ(bike->recoveries(), 0) << "a parked bike on its side is not righted";
    EXPECT_FALSE(Logged("put back on its wheels"));
}

TEST_F(Recovery, UpsideDownForThreeSecondsIsPutBackOnItsWheelsWhereItLies) {
    Ground();
    VehicleController* car = Spawn(kSedanCar, {10, 2, 5});
    // The roll of 180 degrees puts it on its roof; the 40 degree yaw makes it lie at an angle to
    // the axes.
    car->body()->set_rotation(engine::Quaternion::Euler(0, 40, 180));
    Run(1);
    ASSERT_TRUE(car->IsUpsideDown());
    // The time is now 2.5 s, still short of three; the next second brings it to 3.5 s, past the
    // limit.
    Run(1.5);
    EXPECT_TRUE(car->IsUpsideDown()) << "not before three seconds";
    EXPECT_EQ(car->recoveries(), 0);
    Run(1);
    EXPECT_EQ(car->recoveries(), 1);
    Run(1.5);
    EXPECT_FALSE(car->IsUpsideDown());
    EXPECT_GT(car->transform().up().y, 0.95f);
    EXPECT_NEAR(car->transform().position().x, 10.0f, 1.0f);
    EXPECT_NEAR(car->transform().position().z, 5.0f, 1.0f);
    EXPECT_EQ(car->wheels()->wheelsInContact(), 4);
    // Counted before the bike is spawned, since the bike's own recovery would add to the total.
    EXPECT_EQ(CountLogged("put back on its wheels"), 1);

    // A ridden bike on its back is righted too.
    auto* bike = Spawn(kStreetBike, {-10, 1.5f, 0});
    bike->driver = Driver::Player;
    bike->body()->set_rotation(engine::Quaternion::Euler(0, 0, 180));
    Run(4);
    EXPECT_EQ(bike->recoveries(), 1);
    EXPECT_GT(bike->transform().up().y, 0.9f);
}

TEST_F(Recovery, FallingBelowTheWorldPutsItBackWhereItLastStood) {
    // The ground is centred on the origin, so a size of 100 ends at z = 50, 20 m ahead of the
    // car's start at z = 30.
    Ground(100);
    VehicleController* car = Spawn(kCompactCar, {0, 0, 30});
    car->driver = Driver::AI;
    car->SetInput(1, 0, 0, false);
    // It drives off the edge of the ground at z = 50 and falls.
    ASSERT_TRUE(RunUntil(12, [&] { return car->recoveries() > 0; })) << "never put back";
    EXPECT_EQ(CountLogged("fell below the world"), 1);
    // Input stays in force until replaced, so without this the full throttle would drive the car
    // towards the edge again.
    car->SetInput(0, 0, 1, false);
    Run(1);
    const engine::Vector3 at = car->transform().position();
    EXPECT_GT(at.y, -0.3f);
    EXPECT_LT(at.z, 50.0f) << "back on the ground, where it last stood on its wheels";
    // The lower bound rules out a return to the spawn point at z = 30.
    EXPECT_GT(at.z, 40.0f);
    EXPECT_EQ(car->wheels()->wheelsInContact(), 4);
    EXPECT_EQ(car->recoveries(), 1);
}

TEST_F(Recovery, PlaceUprightRefusesAPlaceThatIsNotANumber) {
    Ground();
    VehicleController* car = Spawn(kSedanCar, {3, 0, 3});
    car->PlaceUpright({NAN, 0, 0}, 0);
    car->PlaceUpright({0, 0, 0}, INFINITY);
    EXPECT_TRUE(Logged("PlaceUpright needs a finite place"));
    Run(0.5);
    // One call has a bad position, the other a bad heading. Had either been applied, x would be
    // NaN or 0, and both fail this check.
    EXPECT_NEAR(car->transform().position().x, 3.0f, 0.05f);
}

}  // namespace
}  // namespace platform::vehicles::testing
