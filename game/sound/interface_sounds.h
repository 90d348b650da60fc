#pragma once
// InterfaceSounds: the click of every interface button and the phone's key tones, and the blasts
// of explosions wherever they go off. It sits beside the SoundManager, so it lives exactly where
// the registered manager does (a second manager removes its object, and this with it).
//
// A button inside the in-game phone (any ancestor named "Phone") beeps a key tone: its digit when
// its name ends in one, else a tone of its own picked from its name, so each key always sounds the
// same. Every other button plays the manager's click through its effects source. Explosions play
// at their point and duck the music.

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"

namespace engine {
class Button;
}

namespace game {

class InterfaceSounds final : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    // Which of the twelve phone keys (0..9, * as 10, # as 11) a phone button named NAME plays.
    static int PhoneKeyFor(std::string_view name);
    static bool InPhone(const engine::Button& button);

    static void Reflect(engine::TypeBuilder<InterfaceSounds>& t);

private:
    void Pressed(engine::Button& button);
    engine::Ref<engine::AudioSource> keys_;
    engine::SubscriptionId pressed_ = 0;
    engine::SubscriptionId explosion_ = 0;
};

}  // namespace game
