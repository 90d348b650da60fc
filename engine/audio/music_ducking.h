#pragma once
// MusicDucking: gunfire and blasts push the music down so the fight is heard over it, and the
// music comes back once the shooting stops. Every trigger dips the music within kAttack seconds
// to 1 - depth, holds it there for kHold seconds after the last trigger, then lets it back up over
// kRelease seconds. The envelope is a function of the unscaled clock, so a frame-rate hitch never
// changes its shape; a trigger while the music is still coming back starts the next dip from the
// level it has reached, never from full volume (that jump would be heard as a click).
//
// Sources with ducksUnderGunfire (the music and the radio) are multiplied by Gain() when the
// frame's snapshot is taken. Main thread only. Reset() brings it back to full volume (a new scene).

namespace engine {

class MusicDucking {
public:
    static constexpr double kAttack = 0.04;
    static constexpr double kHold = 0.35;
    static constexpr double kRelease = 0.9;
    static constexpr float kDefaultDepth = 0.6f;

    // DEPTH is clamped to 0..0.95; a deeper trigger while ducked deepens the dip.
    static void Trigger(double now, float depth = kDefaultDepth);
    static float Gain(double now);
    static void Reset();

private:
    static inline double start_ = -1e9;
    static inline float depth_ = 0.0f;
};

}  // namespace engine
