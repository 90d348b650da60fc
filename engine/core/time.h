#pragma once
// Time as the game code reads it, and the clock that drives it. The runtime writes these fields
// once per frame (and around each fixed step); game code reads them and may set timeScale,
// fixedDeltaTime and targetFrameRate. Nothing in the game reads the wall clock directly: the clock
// is pluggable, real for play, simulated for tests, scenarios and the headless demo, where every
// frame advances a fixed real-time step as fast as the machine allows.

#include <chrono>
#include <memory>

namespace engine {

struct Time {
    static inline float timeScale = 1.0f;
    static inline float deltaTime = 0.0f;  // scaled; fixedDeltaTime inside FixedUpdate
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedUnscaledDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline float smoothDeltaTime = 0.0f;
    static inline double time = 0.0;  // scaled seconds since start
    static inline double fixedTime = 0.0;
    static inline double unscaledTime = 0.0;
    static inline double realtimeSinceStartup = 0.0;
    static inline int frameCount = 0;
    static inline int targetFrameRate = -1;  // -1: as fast as the platform allows
    static inline bool inFixedTimeStep = false;

    static void Reset();
};

class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds since the previous call (the first call answers 0).
    virtual double Advance() = 0;
    virtual bool simulated() const = 0;
};

class RealClock final : public Clock {
public:
    double Advance() override;
    bool simulated() const override { return false; }

private:
    bool started_ = false;
    std::chrono::steady_clock::time_point last_{};
};

class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(double step = 1.0 / 60.0) : step_(step) {}
    double Advance() override {
        if (!started_) return started_ = true, 0.0;
        return step_;
    }
    bool simulated() const override { return true; }
    double step() const { return step_; }

private:
    double step_;
    bool started_ = false;
};

}  // namespace engine
