/*
 * Models the engine and automatic gearbox as one calculation per physics step. Configure repairs
 * the settings, derives the final drive and resets the state; Update then picks the gear, moves
 * the revs towards their target and returns the push at the tyres. Gear, revs and the time since
 * the last change carry over between steps. Two rev figures are in play: the exact one from wheel
 * speed, which decides gear changes and the limiter, and the smoothed rpm_, which sets the torque.
 */
#include "platform/vehicles/gearbox.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace platform::vehicles {

namespace {
constexpr float kGearTwoPi = 6.28318530718f;
bool PositiveSetting(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

void Gearbox::Configure(const GearboxSettings& settings, float topSpeed, float wheelRadius, const char* name) {
    const GearboxSettings defaults;
    settings_ = settings;
    const std::string who = name ? name : "vehicle";
    std::erase_if(settings_.forwardRatios, [](float r) { return !PositiveSetting(r); });
    if (settings_.forwardRatios.size() != settings.forwardRatios.size() || settings_.forwardRatios.empty()) {
        engine::Debug::LogError("Gearbox of '" + who + "': gear ratios must be positive; bad ones dropped");
        if (settings_.forwardRatios.empty()) settings_.forwardRatios = defaults.forwardRatios;
    }
    // Descending order makes index 0 first gear and the last entry top gear, which Ratio and the
    // final drive below rely on.
    std::sort(settings_.forwardRatios.begin(), settings_.forwardRatios.end(), std::greater<>());
    auto repair = [&](float& value, float fallback, const char* what) {
        if (PositiveSetting(value)) return;
        engine::Debug::LogError("Gearbox of '" + who + "': " + what + " must be positive; using the default");
        value = fallback;
    };
    repair(settings_.reverseRatio, defaults.reverseRatio, "the reverse ratio");
    repair(settings_.maxTorque, defaults.maxTorque, "the torque");
    repair(settings_.idleRpm, defaults.idleRpm, "the idle revs");
    repair(settings_.redlineRpm, defaults.redlineRpm, "the red line");
    repair(settings_.efficiency, defaults.efficiency, "the efficiency");
    // TorqueShare divides by the distance from idle to 60 % of the red line; a red line above
    // twice idle keeps that positive.
    if (settings_.redlineRpm <= settings_.idleRpm * 2) {
        engine::Debug::LogError("Gearbox of '" + who + "': the red line must be well above idle; using the defaults");
        settings_.idleRpm = defaults.idleRpm;
        settings_.redlineRpm = defaults.redlineRpm;
    }
    // Written as a negated comparison so that NaN is caught too; a delay of zero is allowed.
    if (!(settings_.shiftDelay >= 0) || !std::isfinite(settings_.shiftDelay))
        settings_.shiftDelay = defaults.shiftDelay;
    settings_.upshiftShare = std::clamp(std::isfinite(settings_.upshiftShare) ? settings_.upshiftShare : 0.86f, 0.5f,
                                        1.0f);
    // Keeping the downshift point at or below 0.6 of the upshift point separates the two. With an
    // upshift share of 0.86 the cap is 0.516, so the default 0.42 passes unchanged.
    settings_.downshiftShare = std::clamp(std::isfinite(settings_.downshiftShare) ? settings_.downshiftShare : 0.42f,
                                          0.2f, settings_.upshiftShare * 0.6f);
    wheelRadius_ = PositiveSetting(wheelRadius) ? wheelRadius : 0.35f;
    const float top = PositiveSetting(topSpeed) ? topSpeed : 30.0f;
    // Top gear at the red line runs a tenth above the top speed, so the limiter, not the revs, caps it.
    const float wheelRpmAtTop = top * 1.1f / (kGearTwoPi * wheelRadius_) * 60.0f;
    // For a top speed of 30 m/s on 0.35 m wheels, the wheels turn at about 900 rpm at 33 m/s; with
    // a 6800 red line and a top ratio of 0.87 the final drive is about 8.68.
    finalDrive_ = settings_.redlineRpm / (wheelRpmAtTop * settings_.forwardRatios.back());
    Reset();
}

void Gearbox::Reset() {
    gear_ = 1;
    rpm_ = settings_.idleRpm;
    // A huge elapsed time lets the first change happen without waiting for shiftDelay.
    sinceShift_ = 1e9f;
}

float Gearbox::Ratio(int gear) const {
    if (gear <= 0) return settings_.reverseRatio;
    // Gears above the highest are treated as top gear, so the index stays in range.
    return settings_.forwardRatios[static_cast<std::size_t>(std::min(gear, forwardGears()) - 1)];
}

float Gearbox::WheelRpm(float speed) const { return std::fabs(speed) / (kGearTwoPi * wheelRadius_) * 60.0f; }

float Gearbox::TorqueShare(float rpm) const {
    // A broad hump: 70 % off idle, all of it at 60 % of the red line, 80 % at the limit.
    const float peak = settings_.redlineRpm * 0.6f;
    // Distance from the peak, 0 at the peak and 1 at either end of the band. With the default revs
    // the peak is 4080, so 5440 gives 0.5 and a torque share of 0.95.
    const float x = rpm < peak ? (peak - rpm) / (peak - settings_.idleRpm)
                               : (rpm - peak) / (settings_.redlineRpm - peak);
    const float fall = rpm < peak ? 0.3f : 0.2f;
    return std::clamp(1.0f - fall * x * x, 0.5f, 1.0f);
}

float Gearbox::Update(float speed, float throttle, bool reverse, bool holdGears, float dt) {
    throttle = std::isfinite(throttle) ? std::clamp(throttle, 0.0f, 1.0f) : 0.0f;
    if (!std::isfinite(speed)) speed = 0;
    sinceShift_ += std::max(dt, 0.0f);
    const float redline = settings_.redlineRpm;
    if (reverse) {
        // Reverse engages at once, whatever the shift delay; coming out of it restarts the delay,
        // so first gear is held for a while.
        gear_ = 0;
    } else if (gear_ == 0) {
        gear_ = 1;
        sinceShift_ = 0;
    } else if (sinceShift_ >= settings_.shiftDelay) {
        // When holding gears the change comes just below the red line, because at the red line
        // itself the push is cut to zero.
        const float up = holdGears ? redline * 0.995f : redline * settings_.upshiftShare;
        const float down = redline * settings_.downshiftShare;
        // Uses the wheels' revs rather than rpm_, which lags behind and includes clutch slip.
        const float engineRpm = WheelRpm(speed) * Ratio(gear_) * finalDrive_;
        if (engineRpm >= up && gear_ < forwardGears() && throttle > 0) {
            ++gear_;
            sinceShift_ = 0;
        } else if (gear_ > 1 && engineRpm * Ratio(gear_ - 1) / Ratio(gear_) < up * 0.9f &&
                   (engineRpm < down || (throttle == 0 && engineRpm < down * 1.2f))) {
            // The lower gear must land under 90 % of the upshift point, or the box would soon
            // change up again. By default, 2800 rpm in second becomes about 4533 in first, under
            // the limit of 5263. Off the throttle it changes down 20 % earlier.
            --gear_;
            sinceShift_ = 0;
        }
    }
    const float ratio = Ratio(gear_) * finalDrive_;
    const float driven = WheelRpm(speed) * ratio;
    // Off the line the clutch slips: the engine revs with the pedal, not with the wheels.
    const float slipping = settings_.idleRpm + throttle * (redline * 0.45f - settings_.idleRpm);
    // Only reverse and first can slip the clutch: at full throttle from rest the default engine
    // aims for 3060 rpm. Higher gears follow the wheels, but not below idle.
    const float target = std::clamp(std::max(driven, gear_ <= 1 ? slipping : settings_.idleRpm), settings_.idleRpm,
                                    redline);
    // The needle follows quickly but not at once, as a real rev counter does.
    const float follow = std::clamp(dt * 12.0f, 0.0f, 1.0f);
    // A 0.02 s step closes 24 % of the difference; the clamp on follow stops a long step from
    // overshooting.
    rpm_ = std::clamp(rpm_ + (target - rpm_) * follow, settings_.idleRpm, redline);
    if (throttle <= 0 || driven >= redline) return 0.0f;  // the rev limiter cuts in
    const float torque = settings_.maxTorque * TorqueShare(rpm_) * throttle;
    // Torque times overall ratio and efficiency, divided by wheel radius, gives newtons: 200 Nm
    // through a ratio of 10 at 0.85 on 0.35 m wheels is about 4857 N. The result is positive in
    // reverse too, so the caller must apply the direction.
    return torque * ratio * settings_.efficiency / wheelRadius_;
}

}  // namespace platform::vehicles
