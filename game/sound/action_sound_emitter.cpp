/*
 * Turns a character's events and movement into sound. Start makes the two placed sources and
 * subscribes to whichever parts the character has, keeping with each subscription the call that
 * undoes it, and OnDestroy runs those calls. Footsteps take no event: Update measures the ground
 * covered each frame and calls Step once a stride is full. Shots, steps, punches and hits pick a
 * random take from the shared bank, and what goes through PlayVoice or PlayGun is scaled by the
 * saved effects volume there.
 */
#include "game/sound/action_sound_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/listener_point.h"
#include "engine/audio/music_ducking.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "game/combat/ai/ai_chains.h"
#include "game/combat/player/player_chains.h"
#include "game/sound/action_sound_bank.h"
#include "game/sound/effects_volume.h"
#include "game/sound/world_sound.h"
#include "platform/character/ai_shooter_manager.h"
#include "platform/character/melee_manager.h"
#include "platform/character/shooter_manager.h"

namespace game {
namespace {

namespace pc = platform::character;

// Returns a reference into the bank, or to a static empty clip so the reference stays valid when
// there are no takes. The size itself is passed as the upper bound, so the index relies on Range
// leaving that bound out.
const std::shared_ptr<engine::AudioClip>& Pick(const ActionSoundBank::Takes& takes) {
    static const std::shared_ptr<engine::AudioClip> none;
    if (takes.empty()) return none;
    return takes[static_cast<std::size_t>(SoundVariety().Range(0, static_cast<int>(takes.size())))];
}

// The source sits on a child object, so it moves with the character and each one can have its own
// distances. A spatialBlend of 1 makes it fully positional.
engine::AudioSource* PlacedSource(engine::GameObject& owner, const char* name, float minDistance, float maxDistance) {
    engine::GameObject* go = engine::GameObject::Create(name, &owner.transform());
    go->transform().localPosition = {0, 1.0f, 0};  // about chest height: where a voice or a gun is
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 1.0f;
    source->minDistance = minDistance;
    source->maxDistance = maxDistance;
    return source;
}

}  // namespace

// The stride meets its limits at about 0.94 m/s (0.6 m) and 5.9 m/s (1.4 m); at 3 m/s it is 0.45 +
// 0.48 = 0.93 m. A speed that is not finite is caught first, because clamp passes NaN through and
// no distance would ever reach a NaN stride.
float ActionSoundEmitter::StrideAt(float speed) {
    if (!std::isfinite(speed)) return 0.7f;
    return std::clamp(0.45f + 0.16f * speed, 0.6f, 1.4f);
}

void ActionSoundEmitter::Start() {
    engine::GameObject& go = gameObject();
    voice_ = PlacedSource(go, "VoiceSound", 2.0f, kVoiceRange);
    gun_ = PlacedSource(go, "GunSound", 3.0f, kGunRange);
    const ActionSoundBank& bank = ActionSoundBank::Get();
    // The handlers hold this weak reference rather than a bare pointer and test it on each call,
    // so an event raised once the emitter is gone does nothing.
    engine::Ref<ActionSoundEmitter> self(this);
    auto bind = [&](engine::Object* owner, std::function<void()> remove) {
        bindings_.push_back({owner, std::move(remove)});
    };

    if (auto* shooter = go.GetComponent<pc::ShooterManager>()) {
        auto shot = shooter->onShot.Add([self](pc::IShooterWeapon& w) {
            if (auto* s = self.Get()) s->Shot(w.Category());
        });
        auto empty = shooter->onEmptyClip.Add([self, &bank](pc::IShooterWeapon&) {
            if (auto* s = self.Get()) s->PlayGun(bank.emptyClick, 0.8f);
        });
        auto reload = shooter->onReloadStart.Add([self, &bank](pc::IShooterWeapon& w) {
            if (auto* s = self.Get()) s->PlayGun(bank.ReloadFor(w.Category()), 0.7f);
        });
        // The part is captured as a bare pointer, which is sound only because OnDestroy tests the
        // binding's owner before running this.
        bind(shooter, [shooter, shot, empty, reload] {
            shooter->onShot.Remove(shot);
            shooter->onEmptyClip.Remove(empty);
            shooter->onReloadStart.Remove(reload);
        });
    }
    if (auto* shooter = go.GetComponent<pc::AIShooterManager>()) {
        auto shot = shooter->onShot.Add([self](pc::IShooterWeapon& w) {
            if (auto* s = self.Get()) s->Shot(w.Category());
        });
        auto reload = shooter->onReloadStart.Add([self, &bank](pc::IShooterWeapon& w) {
            if (auto* s = self.Get()) s->PlayGun(bank.ReloadFor(w.Category()), 0.7f);
        });
        bind(shooter, [shooter, shot, reload] {
            shooter->onShot.Remove(shot);
            shooter->onReloadStart.Remove(reload);
        });
    }
    if (auto* melee = go.GetComponent<pc::MeleeManager>()) {
        auto hit = melee->onHit.Add([self, &bank](pc::IDamageReceiver&, const pc::Damage&) {
            if (auto* s = self.Get()) s->PlayVoice(Pick(bank.punches), 1.0f);
        });
        bind(melee, [melee, hit] { melee->onHit.Remove(hit); });
    }
    if (auto* health = go.GetComponent<krHealthController>()) {
        auto hurt = health->onReceiveDamage.Add([self, &bank](const pc::Damage& damage) {
            if (damage.damageType == "Fall") return;  // the landing is heard already
            if (auto* s = self.Get()) s->PlayVoice(Pick(bank.bodyHits), 0.8f);
        });
        // PlaySoundAt does not apply the effects volume itself, so it is multiplied in here. The
        // 0.45 s delay lets the body reach the ground first.
        auto dead = health->onDead.Add([self, &bank](engine::GameObject*) {
            // Placed in the world, as the body may be cleared away before it is heard landing.
            if (auto* s = self.Get())
                PlaySoundAt(bank.bodyFall, s->transform().position(), 0.9f * EffectsVolume(), {2.0f, kVoiceRange},
                            0.45f);
        });
        bind(health, [health, hurt, dead] {
            health->onReceiveDamage.Remove(hurt);
            health->onDead.Remove(dead);
        });
    }
    if (auto* motor = go.GetComponent<krThirdPersonMotor>()) {
        auto landed = motor->onLanded.Add([self, &bank] {
            if (auto* s = self.Get()) s->PlayVoice(bank.landing, 0.9f);
        });
        bind(motor, [motor, landed] { motor->onLanded.Remove(landed); });
    }
    // The tag is read once, here, so a character tagged later gets no yelp. The yelp uses the gun
    // source to carry to kGunRange instead of the voice's shorter reach.
    if (go.CompareTag("Police"))
        if (auto* ai = go.GetComponent<krControlAI>()) {
            auto detect = ai->onDetect.Add([self, &bank](engine::Transform*) {
                if (auto* s = self.Get()) s->PlayGun(bank.sirenYelp, 0.5f);
            });
            bind(ai, [ai, detect] { ai->onDetect.Remove(detect); });
        }
}

void ActionSoundEmitter::OnDestroy() {
    // A part may be destroyed before the emitter; its remove call would then use a dead pointer,
    // so it is skipped.
    for (Binding& b : bindings_)
        if (b.owner) b.remove();
    bindings_.clear();
}

// The player's motor is asked first, then the AI's. A ragdolled body counts as off the ground, so
// being thrown or sliding makes no footsteps, while a character with neither motor is taken as
// grounded.
bool ActionSoundEmitter::Grounded() const {
    const engine::GameObject& go = gameObject();
    if (auto* motor = go.GetComponent<krThirdPersonMotor>()) return motor->isGrounded;
    if (auto* motor = go.GetComponent<krAIMotor>()) return motor->isGrounded && !motor->ragdolled;
    return true;
}

bool ActionSoundEmitter::Dead() const {
    auto* health = gameObject().GetComponent<krHealthController>();
    return health && health->isDead;
}

void ActionSoundEmitter::Update() {
    const engine::Vector3 here = transform().position();
    const float dt = engine::Time::deltaTime;
    // The first frame has no earlier position to measure from, and a paused frame would divide by
    // zero. Recording the position anyway keeps movement made during a pause from counting as
    // walking later.
    if (!havePosition_ || !(dt > 0.0f)) {
        lastPosition_ = here;
        havePosition_ = true;
        return;
    }
    engine::Vector3 moved = here - lastPosition_;
    lastPosition_ = here;
    // Only level movement counts, so rising or dropping adds nothing to the stride.
    moved.y = 0;
    const float metres = moved.magnitude();
    // Distance gathered so far is dropped, but walking_ stays set, so a runner who lands from a
    // jump takes the next step a full stride later, not half.
    if (!std::isfinite(metres) || metres > kTeleportMetres || !Grounded() || Dead()) {
        travelled_ = 0;
        return;
    }
    // Physics moves the body at its own rate, so some frames see no movement at all: only a
    // character still for a while has stopped (its next step then starts a fresh stride).
    if (metres / dt < 0.5f) {
        stillSeconds_ += dt;
        // Clearing walking_ is what gives the next walk its early first step, and clearing
        // recentSpeed_ keeps the old pace out of the new average.
        if (stillSeconds_ > kStopSeconds) travelled_ = 0, recentSpeed_ = 0, walking_ = false;
        return;
    }
    stillSeconds_ = 0;
    // Speed over the last moments, not the last frame, for the same reason.
    recentSpeed_ += (metres / dt - recentSpeed_) * std::min(1.0f, dt / 0.15f);
    // The average closes dt / 0.15 of the gap each frame: at a steady 3 m/s and 60 frames a second
    // it goes 0.33, 0.63 and so on upwards. The floor of 0.5 covers those first frames.
    const float speed = std::max(recentSpeed_, 0.5f);
    // The first step of a walk lands half a stride in, as a foot goes down soon after starting.
    travelled_ += metres;
    const float stride = StrideAt(speed);
    if (!walking_) {
        walking_ = true;
        travelled_ = 0.5f * stride;
    }
    // At most one step sounds per frame. The remainder carries over to keep the rhythm even, but
    // is capped at one stride: with a 0.6 m stride and 2 m travelled, 1.4 m is left and cut to
    // 0.6, so a long frame cannot queue a run of late steps.
    if (travelled_ >= stride) {
        travelled_ = std::min(travelled_ - stride, stride);
        Step(speed);
    }
}

// The ray starts half a metre above the root, so it does not begin inside the floor, and reaches
// 1.5 m below it. If it meets nothing, or meets the character's own body first, ground stays null
// and SurfaceOf picks the default.
void ActionSoundEmitter::Step(float speed) {
    ++steps_;
    engine::RaycastHit hit;
    const engine::GameObject* ground = nullptr;
    if (engine::Physics::Raycast(transform().position() + engine::Vector3{0, 0.5f, 0}, engine::Vector3::down(), hit,
                                 2.0f) &&
        hit.transform && !hit.transform->IsChildOf(transform()))
        ground = &hit.transform->gameObject();
    // The surface's enum value is the index, so the order of GroundSurface and of the footsteps
    // array must stay the same.
    const auto& takes = ActionSoundBank::Get().footsteps[static_cast<std::size_t>(SurfaceOf(ground))];
    PlayVoice(Pick(takes), std::clamp(0.3f + 0.1f * speed, 0.35f, 0.9f));  // running lands harder
}

void ActionSoundEmitter::Shot(const std::string& category) {
    PlayGun(Pick(ActionSoundBank::Get().ShotsFor(category)), 1.0f);
    // A shot is heard well beyond the distance at which it ducks the music, so distant gunfights
    // leave the music alone. With no listener there is no distance to measure and the music ducks
    // anyway.
    const engine::ListenerPose ear = engine::CurrentListenerPose();
    if (!ear.present || (ear.position - transform().position()).magnitude() <= kDuckDistance)
        engine::MusicDucking::Trigger(engine::Time::unscaledTime);
}

void ActionSoundEmitter::PlayVoice(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (engine::AudioSource* s = voice_.Get()) s->PlayOneShot(clip, volume * EffectsVolume());
}

void ActionSoundEmitter::PlayGun(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (engine::AudioSource* s = gun_.Get()) s->PlayOneShot(clip, volume * EffectsVolume());
}

void ActionSoundEmitter::Reflect(engine::TypeBuilder<ActionSoundEmitter>& t) {
    t.Base<engine::Behaviour>().Property("stepsPlayed", [](ActionSoundEmitter& e) { return e.stepsPlayed(); });
}

}  // namespace game
