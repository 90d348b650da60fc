#pragma once
// GyroSource: where Gyro reads the device's rotation rate. The desktop has no gyroscope, so the
// engine's reads a zero rate unless a scenario sets one; tests hand Gyro a fake.

#include "engine/input/input.h"

namespace game {

class IGyroSource {
public:
    virtual ~IGyroSource() = default;
    virtual void Enable() = 0;
    // Radians per second about the device's y axis, without the sensor's drift.
    virtual float UnbiasedRateY() const = 0;
};

class EngineGyroSource final : public IGyroSource {
public:
    void Enable() override { enabled_ = true; }
    float UnbiasedRateY() const override { return enabled_ ? engine::Input::gyro().rotationRate.y : 0.0f; }

private:
    bool enabled_ = false;
};

}  // namespace game
