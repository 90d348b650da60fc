#include "platform/vehicles/engine_sound.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/audio/listener_point.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "platform/vehicles/vehicle_controller.h"

namespace platform::vehicles {

namespace {

// Finding the listener walks every object; the engines of a street full of cars share one look a
// frame. The point itself is kept (not its pose), so a frame number met again under a later
// runtime finds the old point gone rather than hearing from where it stood.
engine::ListenerPose ListenerThisFrame() {
    static const engine::Runtime* runtime = nullptr;
    static int frame = -1;
    static engine::Ref<engine::ListenerPoint> point;
    const engine::Runtime* now = engine::Runtime::TryCurrent();
    if (now != runtime || engine::Time::frameCount != frame) {
        runtime = now;
        frame = engine::Time::frameCount;
        point = nullptr;
        for (engine::ListenerPoint* candidate : engine::FindObjectsOfType<engine::ListenerPoint>())
            if (candidate->isActiveAndEnabled()) {
                point = candidate;
                break;
            }
    }
    engine::ListenerPose pose;
    if (const engine::ListenerPoint* found = point.Get()) {
        pose.present = true;
        pose.position = found->transform().position();
        pose.right = found->transform().right();
    }
    return pose;
}

}  // namespace

void EngineSound::Awake() {
    controller_ = gameObject().GetComponent<VehicleController>();
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (!source) source = gameObject().AddComponent<engine::AudioSource>();
    // One clip for every engine: synthesised once, shared by all the cars in the street while any lives.
    static std::weak_ptr<engine::AudioClip> shared;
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
    Update();
}

float EngineSound::pitch() const {
    const VehicleController* c = controller_.Get();
    if (!c) return idlePitch;
    const GearboxSettings& g = c->gearbox().settings();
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
        const engine::ListenerPose ear = ListenerThisFrame();
        audible = !ear.present ||
                  engine::Vector3::Distance(ear.position, transform().position()) <= source->maxDistance;
    }
    if (!audible) {
        if (source->isPlaying()) source->Pause();
        return;
    }
    if (!source->isPlaying()) {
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
