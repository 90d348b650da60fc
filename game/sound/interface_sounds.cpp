/*
 * Listens to two program-wide events, any button pressed and any explosion, and turns them into
 * sound. Awake subscribes and keeps the ids that OnDestroy needs to unsubscribe. A press goes to
 * Pressed, which sends phone buttons to this object's own key source and the rest to the
 * SoundManager.
 */
#include "game/sound/interface_sounds.h"

#include <cctype>

#include "engine/audio/music_ducking.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/flow/sound_manager.h"
#include "game/sound/action_sound_bank.h"
#include "game/sound/effects_volume.h"
#include "game/sound/world_sound.h"
#include "platform/character/projectile.h"

namespace game {

// Only the last character counts, so a name ending in 12 plays key 2. Other names are hashed and
// reduced to 0..11; an empty name gives key 1. The cast matters because isdigit is undefined for
// negative char values.
int InterfaceSounds::PhoneKeyFor(std::string_view name) {
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) return name.back() - '0';
    if (!name.empty() && name.back() == '*') return 10;
    if (!name.empty() && name.back() == '#') return 11;
    std::uint32_t hash = 2166136261u;  // FNV-1a: stable across runs and builds
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(hash % 12u);
}

// The walk starts at the parent, so a button that is itself named "Phone" does not count.
bool InterfaceSounds::InPhone(const engine::Button& button) {
    for (const engine::Transform* t = button.transform().parent(); t; t = t->parent())
        if (t->gameObject().name() == "Phone") return true;
    return false;
}

void InterfaceSounds::Awake() {
    engine::GameObject* go = engine::GameObject::Create("PhoneKeySource", &transform());
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    keys_ = source;
    engine::Ref<InterfaceSounds> self(this);
    pressed_ = engine::Button::AnyPressed().Add([self](engine::Button& b) {
        if (auto* s = self.Get(); s && s->isActiveAndEnabled()) s->Pressed(b);
    });
    // Unlike the button handler, this one does not ask whether the component is enabled, so blasts
    // are heard while it is disabled.
    explosion_ = platform::character::ExplosionEvents().Add([self](const engine::Vector3& at) {
        if (!self) return;
        PlaySoundAt(ActionSoundBank::Get().explosion, at, EffectsVolume(), {6.0f, 250.0f});
        engine::MusicDucking::Trigger(engine::Time::unscaledTime, 0.8f);
    });
}

void InterfaceSounds::OnDestroy() {
    engine::Button::AnyPressed().Remove(pressed_);
    platform::character::ExplosionEvents().Remove(explosion_);
}

void InterfaceSounds::Pressed(engine::Button& button) {
    if (InPhone(button)) {
        const auto& keys = ActionSoundBank::Get().phoneKeys;
        if (engine::AudioSource* s = keys_.Get())
            s->PlayOneShot(keys[static_cast<std::size_t>(PhoneKeyFor(button.gameObject().name()))], EffectsVolume());
        // Stops here even if the key source is gone, so a phone key never adds the ordinary click.
        return;
    }
    if (SoundManager* manager = SoundManager::SoundManager_.Get(); manager && manager->sfxSource)
        manager->playButtonClickSound();
}

void InterfaceSounds::Reflect(engine::TypeBuilder<InterfaceSounds>& t) { t.Base<engine::Behaviour>(); }

}  // namespace game
