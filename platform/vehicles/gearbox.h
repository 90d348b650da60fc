#pragma once
// Gearbox: the automatic gearbox and engine of a car or bike, worked out from the driven wheels'
// speed. It picks the gear (0 is reverse, 1.. the forward gears; there is no neutral: a car at
// rest idles in first with the clutch slipping), turns the engine's revs into the push at the
// tyres through the gear and final drive, and changes up near the top of the revs (at the rev
// limit itself while `holdGears` is asked for) and down when the revs sag. The final drive is
// chosen from the vehicle's top speed, so top gear at the rev limit is a little above it.
//
// Invariants: ratios are positive and at least one forward gear exists (bad settings are
// repaired with an error line at Configure); rpm stays between idleRpm and redlineRpm; a change
// of gear waits shiftDelay seconds after the last one so the box does not hunt.

#include <vector>

namespace platform::vehicles {

struct GearboxSettings {
    std::vector<float> forwardRatios{3.4f, 2.1f, 1.45f, 1.1f, 0.87f};
    float reverseRatio = 3.2f;
    float maxTorque = 320.0f;  // newton metres at the engine, at its best revs
    float idleRpm = 900.0f;
    float redlineRpm = 6800.0f;
    float upshiftShare = 0.86f;    // of the red line, when not holding gears
    float downshiftShare = 0.42f;  // of the red line
    float shiftDelay = 0.35f;      // seconds between changes
    float efficiency = 0.85f;
};

class Gearbox {
public:
    // Takes SETTINGS for a vehicle of TOP SPEED (m/s) on wheels of WHEEL RADIUS (m). NAME is for
    // the error lines.
    void Configure(const GearboxSettings& settings, float topSpeed, float wheelRadius, const char* name);

    // One physics step: the vehicle moves at SPEED m/s along its forward axis (signed), the driver
    // presses THROTTLE 0..1 in the direction of REVERSE (true: backwards). Answers the push at the
    // tyres in newtons, along the direction of travel asked for (positive means that direction).
    float Update(float speed, float throttle, bool reverse, bool holdGears, float dt);
    // Puts it back in first at idle (a vehicle put back on its wheels, or left alone).
    void Reset();

    int gear() const { return gear_; }
    float rpm() const { return rpm_; }
    float finalDrive() const { return finalDrive_; }
    int forwardGears() const { return static_cast<int>(settings_.forwardRatios.size()); }
    const GearboxSettings& settings() const { return settings_; }
    // The engine's torque at RPM, as a share of maxTorque: full in the middle of the band.
    float TorqueShare(float rpm) const;

private:
    float Ratio(int gear) const;
    float WheelRpm(float speed) const;

    GearboxSettings settings_;
    float finalDrive_ = 3.9f;
    float wheelRadius_ = 0.35f;
    int gear_ = 1;
    float rpm_ = 900.0f;
    float sinceShift_ = 1e9f;
};

}  // namespace platform::vehicles
