#pragma once
// TrackManager: a race track whose children are its gates, in order. The gate to pass next is
// lit in the active colour and its Detector armed; the one after it shows the next colour; every
// other gate is dark (the inactive colour) with its Detector off, so exactly one gate is armed at
// a time. A lap runs from passing gate 0 to passing the last gate: the lap timer (an engine
// routine that adds each frame's time at the end of the frame) starts at gate 0, and the last
// gate raises `onTrackManagerFinished`, stops it and keeps the best lap of the scene. The stretch
// back from the last gate to gate 0 is not timed.
//
// A gate is an object with "Detector" (a trigger with the track package's WaypointTrigger),
// "NeonPipes" (a mesh whose first material is tinted, colour and glow), "lights" (children each
// with a light) and optionally "sound" (an audio source). Missing parts are skipped.
//
// A track of one gate arms that gate after every pass (each pass is a lap of 0.00 sec); a track
// without children switches itself off when created.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
}

namespace game {

// The track's finished-lap notice: no arguments.
using TrackManagerStatus = engine::Event<>;

class TrackManager : public engine::Behaviour {
public:
    int waypointCounter = 0;
    std::vector<engine::Ref<engine::Transform>> waypointArray;
    engine::Color inactiveWaypointColor{0.08f, 0.08f, 0.12f, 1};
    engine::Color nextWaypointColor{1.0f, 0.55f, 0.1f, 1};
    engine::Color activeWaypointColor{0.1f, 1.0f, 0.9f, 1};
    float lightRange = 10.0f;
    float waypointSound = 0.2f;
    float bestLapTime = 999.0f;
    float lapTime = 0.0f;
    engine::Coroutine myMethod;
    engine::Ref<engine::Text> bestLapTime_UI;
    engine::Ref<engine::Text> lapTime_UI;
    std::string waypointTemplate;  // prefab name, for CreateWaypoint

    static inline TrackManagerStatus onTrackManagerFinished;

    void Awake() override;
    void Start() override;
    // Routines stop with the object; the handle goes with them.
    void OnDisable() override { myMethod = {}; }

    void FindWayPoints();
    void DisableTriggers();
    void PassedThroughThisPoint(engine::Transform* _waypoint);
    void ActivateNextWayPoint();
    void ActivateSecondNextWayPoint();
    void DeactivateCurrentWayPoint();
    void LapTimerMethod();
    void LightRangeUpdate();
    void WaypointSoundLevel();
    engine::GameObject* CreateWaypoint();

    bool lapTimerRunning() const { return static_cast<bool>(myMethod); }
    // "12.34 sec": a time as the HUD shows it.
    static std::string FormatLapTime(float seconds);

    static void Reflect(engine::TypeBuilder<TrackManager>& t);

private:
    engine::Routine LapTimer();
    engine::Transform* Waypoint(int index) const;
    void SetDetector(engine::Transform& waypoint, bool active);
    void Tint(engine::Transform& waypoint, const engine::Color& color);
};

}  // namespace game
