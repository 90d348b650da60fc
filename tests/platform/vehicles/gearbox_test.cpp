// The automatic gearbox: changes up and down with the speed, later while gears are held, reverse,
// and settings it cannot use.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "platform/vehicles/gearbox.h"

namespace platform::vehicles {
namespace {

constexpr float kDt = 0.02f;

// The speed (m/s) at which the box first leaves GEAR, accelerating steadily at full throttle.
float SpeedLeaving(Gearbox& box, int gear, bool hold) {
    for (float v = 0; v < 80; v += 0.05f) {
        box.Update(v, 1.0f, false, hold, kDt);
        if (box.gear() > gear) return v;
    }
    return -1;
}

TEST(Gearbox, ChangesUpWithSpeedAndLaterWhileGearsAreHeld) {
    Gearbox box;
    box.Configure({}, 40.0f, 0.34f, "test");
    std::vector<float> plain, held;
    for (int g = 1; g < box.forwardGears(); ++g) plain.push_back(SpeedLeaving(box, g, false));
    box.Reset();
    for (int g = 1; g < box.forwardGears(); ++g) held.push_back(SpeedLeaving(box, g, true));
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_GT(plain[i], 0) << "gear " << i + 1 << " never changed up";
        EXPECT_GT(held[i], plain[i]) << "holding keeps gear " << i + 1 << " to the rev limit";
        if (i > 0) {
            EXPECT_GT(plain[i], plain[i - 1]);
        }
    }
    EXPECT_EQ(box.gear(), box.forwardGears());
    // Top gear at the red line is just above the top speed: the limiter, not the revs, caps the car.
    EXPECT_GT(box.Update(39.0f, 1.0f, false, false, kDt), 0.0f);
    EXPECT_LE(box.rpm(), box.settings().redlineRpm);
}

TEST(Gearbox, ChangesDownAsTheCarSlowsAndIdlesAtRest) {
    Gearbox box;
    box.Configure({}, 40.0f, 0.34f, "test");
    for (float v = 0; v < 38; v += 0.1f) box.Update(v, 1.0f, false, false, kDt);
    const int top = box.gear();
    ASSERT_GE(top, 4);
    for (float v = 38; v > 0; v -= 0.05f) box.Update(v, 0.0f, false, false, kDt);
    for (int i = 0; i < 50; ++i) box.Update(0, 0, false, false, kDt);
    EXPECT_EQ(box.gear(), 1);
    EXPECT_NEAR(box.rpm(), box.settings().idleRpm, 1.0f);
    EXPECT_EQ(box.Update(0, 0, false, false, kDt), 0.0f) << "no throttle, no push";
}

TEST(Gearbox, ReverseIsGearZeroAndPushesUntilItsLimit) {
    Gearbox box;
    box.Configure({}, 40.0f, 0.34f, "test");
    const float push = box.Update(0, 1.0f, true, false, kDt);
    EXPECT_EQ(box.gear(), 0);
    EXPECT_GT(push, 0.0f);
    box.Update(0, 1.0f, false, false, kDt);
    EXPECT_EQ(box.gear(), 1);
}

TEST(Gearbox, SettingsItCannotUseAreRepairedWithAnErrorLine) {
    engine::Logger::ClearCapture();
    GearboxSettings bad;
    bad.forwardRatios = {3.0f, -1.0f, 0.0f, 1.2f};
    bad.maxTorque = -5;
    bad.redlineRpm = 1000;  // below twice idle
    Gearbox box;
    box.Configure(bad, -3.0f, 0.0f, "Wreck");
    EXPECT_EQ(box.forwardGears(), 2);
    EXPECT_GT(box.settings().maxTorque, 0);
    EXPECT_GT(box.settings().redlineRpm, box.settings().idleRpm * 2);
    EXPECT_GT(box.finalDrive(), 0);
    int errors = 0;
    for (const auto& line : engine::Logger::Captured())
        errors += line.text.find("Gearbox of 'Wreck'") != std::string::npos;
    EXPECT_GE(errors, 3);
    // Garbage in the controls drives nothing and keeps the revs in range.
    EXPECT_EQ(box.Update(NAN, NAN, false, false, kDt), 0.0f);
    EXPECT_GE(box.rpm(), box.settings().idleRpm);
}

}  // namespace
}  // namespace platform::vehicles
