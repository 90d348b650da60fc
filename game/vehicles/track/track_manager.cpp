/*
 * Steps a counter round a ring of child gates and times the run between them. Start gathers the
 * gates, hooks up their detectors and arms the current one. From there each detector hit leads to
 * PassedThroughThisPoint, which darkens the passed gate, advances waypointCounter, lets
 * LapTimerMethod start or end the timing, and lights the next two gates. These steps share
 * waypointCounter, so their order matters: the first needs the old index and the later ones the
 * new.
 */
#include "game/vehicles/track/track_manager.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "platform/track/waypoint_trigger.h"

namespace game {

// NaN or infinity reads as "0.00 sec". snprintf cuts text that does not fit the 32 bytes and still
// terminates it, so a huge value is shortened rather than overrunning the buffer.
std::string TrackManager::FormatLapTime(float seconds) {
    if (!std::isfinite(seconds)) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f sec", static_cast<double>(seconds));
    return text;
}

void TrackManager::Awake() {
    if (transform().childCount() == 0) gameObject().SetActive(false);
}

void TrackManager::Start() {
    // The gates must be gathered first, as DisableTriggers walks waypointArray.
    FindWayPoints();
    DisableTriggers();
}

// Rebuilds the list from the children in their order, so it can be called again after gates are
// added or removed. A child without a Detector still takes its place in the order.
void TrackManager::FindWayPoints() {
    waypointArray.clear();
    // The callback holds a Ref and tests it before use, so a pass reported after this manager is
    // gone is dropped.
    engine::Ref<TrackManager> self = this;
    for (engine::Transform* child : transform().children()) {
        waypointArray.emplace_back(child);
        engine::Transform* detector = child->Find("Detector");
        if (!detector) continue;
        if (auto* trigger = detector->gameObject().GetComponent<platform::track::WaypointTrigger>())
            trigger->onPassed = [self](engine::Transform& waypoint) {
                if (self) self->PassedThroughThisPoint(&waypoint);
            };
    }
    // A counter set beforehand may not fit the track: 7 on a track of 5 gates goes back to 0,
    // while 3 is kept.
    if (waypointCounter < 0 || waypointCounter >= static_cast<int>(waypointArray.size())) waypointCounter = 0;
}

// Disarms the whole track before arming the current gate, so no other detector keeps an active
// state it had in the scene.
void TrackManager::DisableTriggers() {
    for (const auto& waypoint : waypointArray)
        if (waypoint) SetDetector(*waypoint, false);
    ActivateNextWayPoint();
}

// Gives null for an index outside the list or a gate that no longer resolves, so callers check the
// result before use.
engine::Transform* TrackManager::Waypoint(int index) const {
    if (index < 0 || index >= static_cast<int>(waypointArray.size())) return nullptr;
    return waypointArray[static_cast<std::size_t>(index)].Get();
}

void TrackManager::SetDetector(engine::Transform& waypoint, bool active) {
    if (engine::Transform* detector = waypoint.Find("Detector")) detector->gameObject().SetActive(active);
}

// Sets the base and the emission colour together so the pipes glow in the same tint. The true
// passed to the light search takes in lights on inactive objects too.
void TrackManager::Tint(engine::Transform& waypoint, const engine::Color& color) {
    if (engine::Transform* pipes = waypoint.Find("NeonPipes"))
        if (auto* renderer = pipes->gameObject().GetComponent<engine::MeshRenderer>())
            if (engine::Material* material = renderer->material()) {
                material->SetColor("_Color", color);
                material->SetColor("_EmissionColor", color);
            }
    if (engine::Transform* lights = waypoint.Find("lights"))
        for (engine::Light* light : lights->gameObject().GetComponentsInChildren<engine::Light>(true))
            light->color = color;
}

// The argument is ignored: the pass counts for the gate at waypointCounter, which relies on that
// gate being the armed one. With 3 gates, passing gate 2 moves the counter to (2 + 1) % 3 = 0,
// which ends the lap.
void TrackManager::PassedThroughThisPoint(engine::Transform* /*_waypoint*/) {
    if (waypointArray.empty()) return;
    // Runs before the counter moves, while it still names the passed gate; the timer and the
    // activation below need the new value.
    DeactivateCurrentWayPoint();
    waypointCounter = (waypointCounter + 1) % static_cast<int>(waypointArray.size());
    LapTimerMethod();
    ActivateNextWayPoint();
}

void TrackManager::ActivateNextWayPoint() {
    engine::Transform* waypoint = Waypoint(waypointCounter);
    if (!waypoint) return;
    SetDetector(*waypoint, true);
    Tint(*waypoint, activeWaypointColor);
    ActivateSecondNextWayPoint();
}

void TrackManager::ActivateSecondNextWayPoint() {
    const int count = static_cast<int>(waypointArray.size());
    // On a one-gate track the gate after the active one is the active one itself: it stays armed.
    if (count < 2) return;
    // Wraps at the end of the list: with 5 gates and gate 4 active, gate 0 shows the next colour.
    engine::Transform* waypoint = Waypoint((waypointCounter + 1) % count);
    if (!waypoint) return;
    SetDetector(*waypoint, false);
    Tint(*waypoint, nextWaypointColor);
}

void TrackManager::DeactivateCurrentWayPoint() {
    engine::Transform* waypoint = Waypoint(waypointCounter);
    if (!waypoint) return;
    SetDetector(*waypoint, false);
    Tint(*waypoint, inactiveWaypointColor);
}

// Reads the counter after it has advanced, so on a track of two or more gates 1 means gate 0 was
// just passed and 0 means the last gate was.
void TrackManager::LapTimerMethod() {
    if (waypointCounter == 0) {
        // Listeners run before the best time is updated, so they can still compare lapTime with
        // the old record. The event is static, so it is shared by all tracks.
        onTrackManagerFinished.Invoke();
        if (myMethod) StopCoroutine(myMethod);
        myMethod = {};
        // An equal time keeps the old record. The starting best of 999 gives way to a first lap
        // of, say, 45.20.
        if (lapTime < bestLapTime) {
            bestLapTime = lapTime;
            if (bestLapTime_UI) bestLapTime_UI->text = FormatLapTime(bestLapTime);
        }
    } else if (waypointCounter == 1) {
        // A timer still running is stopped first, or two routines would both add to lapTime.
        if (myMethod) StopCoroutine(myMethod);
        myMethod = StartCoroutine(LapTimer());
    }
}

engine::Routine TrackManager::LapTimer() {
    lapTime = 0;
    // The loop has no end of its own: LapTimerMethod stops it, or the object being disabled does.
    // lapTime keeps its last value afterwards, and the best-time check reads it then.
    for (;;) {
        co_await engine::WaitForEndOfFrame{};
        lapTime += engine::Time::deltaTime;
        if (lapTime_UI) lapTime_UI->text = FormatLapTime(lapTime);
    }
}

// A new lightRange reaches the gates' lights when this is called, not when the field changes; it
// covers all gates, not just the lit ones.
void TrackManager::LightRangeUpdate() {
    for (const auto& waypoint : waypointArray)
        if (waypoint)
            if (engine::Transform* lights = waypoint->Find("lights"))
                for (engine::Light* light : lights->gameObject().GetComponentsInChildren<engine::Light>(true))
                    light->range = lightRange;
}

// Applies waypointSound in the same way, so call it after changing the field.
void TrackManager::WaypointSoundLevel() {
    for (const auto& waypoint : waypointArray)
        if (waypoint)
            if (engine::Transform* sound = waypoint->Find("sound"))
                if (auto* source = sound->gameObject().GetComponent<engine::AudioSource>())
                    source->volume = waypointSound;
}

// Adds a gate object under the track, at the track's own origin. It joins the gate order and gets
// its detector callback once FindWayPoints runs again.
engine::GameObject* TrackManager::CreateWaypoint() {
    if (waypointTemplate.empty()) {
        engine::Debug::LogWarning("TrackManager: no waypointTemplate set; no waypoint created");
        return nullptr;
    }
    engine::GameObject* waypoint = engine::Instantiate(waypointTemplate, {}, {}, &transform());
    if (!waypoint) return nullptr;
    waypoint->transform().localPosition = engine::Vector3::zero();
    waypoint->transform().localRotation = engine::Quaternion::identity();
    waypoint->transform().localScale = engine::Vector3::one();
    return waypoint;
}

namespace {
std::string ColorText(const engine::Color& c) {
    return engine::Value(std::vector<engine::Value>{c.r, c.g, c.b, c.a}).ToDisplay();
}
}  // namespace

// A running lap timer shows up as a true myMethod, and onTrackManagerFinished as its number of
// listeners.
void TrackManager::Reflect(engine::TypeBuilder<TrackManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("waypointCounter", &TrackManager::waypointCounter)
        .Field("waypointArray", &TrackManager::waypointArray)
        // Colours read as "r,g,b,a", as a script writes one.
        .Property("inactiveWaypointColor", [](TrackManager& m) { return ColorText(m.inactiveWaypointColor); })
        .Property("nextWaypointColor", [](TrackManager& m) { return ColorText(m.nextWaypointColor); })
        .Property("activeWaypointColor", [](TrackManager& m) { return ColorText(m.activeWaypointColor); })
        .Field("lightRange", &TrackManager::lightRange)
        .Field("waypointSound", &TrackManager::waypointSound)
        .Field("bestLapTime", &TrackManager::bestLapTime)
        .Field("lapTime", &TrackManager::lapTime)
        .Property("myMethod", [](TrackManager& m) { return m.lapTimerRunning(); })
        .Field("bestLapTime_UI", &TrackManager::bestLapTime_UI)
        .Field("lapTime_UI", &TrackManager::lapTime_UI)
        .Field("waypointTemplate", &TrackManager::waypointTemplate)
        .Static("onTrackManagerFinished", [] { return static_cast<int>(onTrackManagerFinished.Count()); })
        .Operation("FindWayPoints", &TrackManager::FindWayPoints)
        .Operation("DisableTriggers", &TrackManager::DisableTriggers)
        .Operation("PassedThroughThisPoint", &TrackManager::PassedThroughThisPoint)
        .Operation("ActivateNextWayPoint", &TrackManager::ActivateNextWayPoint)
        .Operation("ActivateSecondNextWayPoint", &TrackManager::ActivateSecondNextWayPoint)
        .Operation("DeactivateCurrentWayPoint", &TrackManager::DeactivateCurrentWayPoint)
        .Operation("LapTimerMethod", &TrackManager::LapTimerMethod)
        .Operation("LightRangeUpdate", &TrackManager::LightRangeUpdate)
        .Operation("WaypointSoundLevel", &TrackManager::WaypointSoundLevel)
        .Operation("CreateWaypoint", &TrackManager::CreateWaypoint);
}

}  // namespace game
