#pragma once
// EngineSound: the hum of a car's or bike's engine. It loops the synthesised engine clip on an
// AudioSource of its own object (added when missing), placed in the world, with the pitch
// following the engine's revs and the volume the throttle. It falls silent while the game is
// paused (time scale 0), as the world's other sounds do, and plays again when play resumes.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

namespace platform::vehicles {

class VehicleController;

class EngineSound : public engine::Behaviour {
public:
    float idlePitch = 0.6f;     // at idle revs
    float redlinePitch = 2.0f;  // at the rev limit
    float idleVolume = 0.25f;
    float fullVolume = 0.7f;  // at full throttle

    float pitch() const;
    float volume() const;
    bool silent() const;

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<EngineSound>& t);

private:
    engine::Ref<VehicleController> controller_;
    engine::Ref<engine::AudioSource> source_;
};

}  // namespace platform::vehicles
