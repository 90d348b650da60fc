#pragma once
// ActionSoundEmitter: put on a character's root to make what it does heard where it does it —
// footsteps by the ground under it, its gun's shots, reloads and empty clicks, its fists landing,
// the rounds and blows it takes, its body falling when it dies and, for an officer, the siren's
// yelp when it spots its target. It listens to the events the character's parts already raise
// (shooter managers, melee manager, health, motor, AI controller), so no part knows about sound.
//
// Two placed sources on a child each: the voice (steps, fists, hits; heard to kVoiceRange) and the
// gun (heard across blocks, to kGunRange). Footsteps come from the distance the character covers
// on the ground: one step per stride, the stride lengthening with speed, so walking and running
// both sound right whatever the animation does. A jump of more than kTeleportMetres in a frame is
// a teleport, not a run. Shots near the listener duck the music. Volumes follow the saved effects
// volume ("SFXVol").

#include <functional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/math/vector3.h"

namespace game {

class ActionSoundEmitter final : public engine::Behaviour {
public:
    static constexpr float kVoiceRange = 40.0f;
    static constexpr float kGunRange = 150.0f;
    static constexpr float kDuckDistance = 50.0f;
    static constexpr float kTeleportMetres = 3.0f;
    static constexpr float kStopSeconds = 0.2f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The stride at SPEED metres per second: about 0.7 m walking, 1.3 m sprinting.
    static float StrideAt(float speed);
    int stepsPlayed() const { return steps_; }

    static void Reflect(engine::TypeBuilder<ActionSoundEmitter>& t);

private:
    void Step(float speed);
    void Shot(const std::string& category);
    void PlayVoice(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    void PlayGun(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    bool Grounded() const;
    bool Dead() const;

    struct Binding {
        engine::Ref<engine::Object> owner;
        std::function<void()> remove;
    };
    std::vector<Binding> bindings_;
    engine::Ref<engine::AudioSource> voice_;
    engine::Ref<engine::AudioSource> gun_;
    engine::Vector3 lastPosition_;
    bool havePosition_ = false;
    float travelled_ = 0.0f;
    float stillSeconds_ = 0.0f;
    float recentSpeed_ = 0.0f;
    bool walking_ = false;
    int steps_ = 0;
};

}  // namespace game
