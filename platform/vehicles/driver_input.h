#pragma once
// DriverInput: the player's pedals and wheel for the car or bike she drives. The game's
// on-screen, keyboard and pad controls write them (the game's GameControl statics are these very
// variables); the controller whose driver is Driver::Player reads them every physics step.

namespace platform::vehicles {

struct DriverInput {
    static inline float accelFwd = 0;     // 0..1 forward pedal
    static inline float accelBack = 0;    // 0..1 brake, then reverse once stopped
    static inline float steerAmount = 0;  // -1..1, positive steers right
    static inline bool shift = false;     // held: the gearbox holds each gear to the rev limit
    static inline bool brake = false;     // hand brake held (rear wheels lock and slide)
    static inline bool driving = false;   // the player is driving a car or bike
    static inline bool jump = false;      // one-shot hop request; the controller consumes it (sets false)
    static void Reset();                  // everything back to rest (new scene, player gets out)
};

}  // namespace platform::vehicles
