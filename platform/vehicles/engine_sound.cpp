/*
 * Sets an audio source's pitch from the engine's revs and its volume from the throttle on each
 * update, then decides whether the source should be playing. Awake finds the controller and the
 * source and hands over the looping clip; without a controller the sound stays silent. Pitch and
 * volume are worked out from the controller on every call and not stored here.
 */
#include "platform/vehicles/engine_sound.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/audio/listener_point.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "platform/vehicles/vehicle_controller.h"

namespace platform::vehicles {

void EngineSound::Awake() {
    controller_ = gameObject().GetComponent<VehicleController>();
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (!source) source = gameObject().AddComponent<engine::AudioSource>();
    // One clip for every engine: synthesised once, shared by all the cars in the street while any lives.
    static std::weak_ptr<engine::AudioClip> shared;
    // The static pointer is weak, so it does not keep the clip alive: once the last owner lets go,
    // the next engine to wake synthesises a new one.
    std::shared_ptr<engine::AudioClip> hum = shared.lock();
    if (!hum) {
        hum = engine::ClipSynth::EngineHum("EngineHum");
        shared = hum;
    }
    source->clip = std::move(hum);
    source->loop = true;
    source->spatialBlend = 1.0f;
    source->playOnAwake = false;
    source_ = source;
    // Sets pitch and volume, and starts the hum if it is due, without waiting for the first frame.
    Update();
}

float EngineSound::pitch() const {
    const VehicleController* c = controller_.Get();
    if (!c) return idlePitch;
    const GearboxSettings& g = c->gearbox().settings();
    // The revs' place between idle and red line: 3850 between 900 and 6800 is 0.5, which the
    // default pitches turn into 1.3. The floor of 1 keeps the divisor above zero.
    const float share = std::clamp((c->engineRpm() - g.idleRpm) / std::max(g.redlineRpm - g.idleRpm, 1.0f), 0.0f, 1.0f);
    return idlePitch + (redlinePitch - idlePitch) * share;
}

float EngineSound::volume() const {
    const VehicleController* c = controller_.Get();
    if (!c || c->driver == Driver::None) return idleVolume;
    return idleVolume + (fullVolume - idleVolume) * std::clamp(c->throttleShare(), 0.0f, 1.0f);
}

bool EngineSound::silent() const { return !source_ || !source_->isPlaying(); }

void EngineSound::Update() {
    engine::AudioSource* source = source_.Get();
    if (!source) return;
    source->pitch = pitch();
    source->volume = volume();
    const VehicleController* c = controller_.Get();
    bool audible = engine::Time::timeScale != 0.0f && c && c->engineRunning();
    if (audible) {
        const engine::ListenerPose ear = engine::CurrentListenerPose();
        // With no listener present the distance test is skipped and the hum counts as audible.
        audible = !ear.present ||
                  engine::Vector3::Distance(ear.position, transform().position()) <= source->maxDistance;
    }
    if (!audible) {
        if (source->isPlaying()) source->Pause();
        return;
    }
    if (!source->isPlaying()) {
        // A paused source resumes where it stopped; one that has never played is still silent
        // after this and needs Play.
        source->UnPause();
        if (!source->isPlaying()) source->Play();
    }
}

void EngineSound::Reflect(engine::TypeBuilder<EngineSound>& t) {
    t.Base<engine::Behaviour>()
        .Field("idlePitch", &EngineSound::idlePitch)
        .Field("redlinePitch", &EngineSound::redlinePitch)
        .Property("pitch", [](EngineSound& s) { return s.pitch(); })
        .Property("volume", [](EngineSound& s) { return s.volume(); })
        .Property("silent", [](EngineSound& s) { return s.silent(); });
}

}  // namespace platform::vehicles
