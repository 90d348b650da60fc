#pragma once
// ActionSoundBank: every sound of the action, synthesised once on first use and shared — the
// footsteps of each ground, each weapon's shot and reload, the empty click, fists, bodies hit and
// falling, blasts, sirens and the phone's keys. Takes come in a few variants where the same sound
// repeats quickly (steps, shots, punches), so a burst of fire does not sound like a loop.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/math/random.h"

namespace engine {
class GameObject;
}

namespace game {

enum class GroundSurface { Concrete, Asphalt, Grass, Metal };

// The ground an object is made of, from its tag and name: the city's roads are tagged "Road";
// sidewalks and plazas are concrete; anything named for grass, a park or a lawn is grass; roofs,
// containers, ladders and anything named metal ring. Unknown ground sounds like concrete.
GroundSurface SurfaceOf(const engine::GameObject* ground);

struct ActionSoundBank {
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Takes = std::vector<Clip>;

    std::array<Takes, 4> footsteps;  // by GroundSurface
    Clip landing;
    Takes pistolShots, rifleShots, sniperShots, rocketLaunches;
    Clip pistolReload, rifleReload, sniperReload, rocketReload;
    Clip emptyClick;
    Takes punches;
    Takes bodyHits;
    Clip bodyFall;
    Clip explosion;
    Clip sirenWail, sirenYelp;
    std::array<Clip, 12> phoneKeys;  // 0..9, then * and #
    Clip uiClick;

    // The shot and reload of a weapon category ("Pistol", "Rifle", "Sniper", "RocketLauncher");
    // an unknown category sounds like a pistol.
    const Takes& ShotsFor(std::string_view category) const;
    const Clip& ReloadFor(std::string_view category) const;

    static const ActionSoundBank& Get();
};

// The generator that picks takes and siren pitches: a sound's variety never draws on the game's
// seeded generator, so what the player hears cannot change how a seeded run plays.
engine::Random& SoundVariety();

}  // namespace game
